/*
 * Builds arrows from head and body templates and keeps them hovering over a point. ArrowNav makes
 * the main arrow when it starts and forwards points and hiding to it. From then on the arrow works
 * out its height, scale and visibility anew in each update, from the stored point, the player's
 * position and whether the player is talking.
 */
#include "framework/player/map/ArrowNav.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/world/Renderers.h"
#include "framework/player/Player.h"
#include "framework/player/control/PlayerControl.h"

namespace Praxim {
namespace {

// Switches the renderer and not the object, so a hidden arrow still follows its point. A missing
// part or renderer is skipped.
void SetRendererShown(const Ref<SceneObject>& part, bool shown) {
    if (!part) return;
    if (const Ref<WorldRenderer> renderer = part->GetComponent<WorldRenderer>()) renderer->SetEnabled(shown);
}

bool PlayerIsTalking() {
    const Ref<Player> player = Player::Instance();
    return player && player->CameraControl() && player->CameraControl()->IsTalking();
}

}  // namespace

void NavigationArrow::Describe(TypeBuilder<NavigationArrow>& type) {
    type.Base<Component>().Method("Hide", &NavigationArrow::Hide);
}

void NavigationArrow::CreateArrow(const Ref<SceneObject>& head, const Ref<SceneObject>& body) {
    if (head) arrowHead = Instantiate(head, Ref<SceneObject>(&Object()));
    if (body) arrowBody = Instantiate(body, Ref<SceneObject>(&Object()));
}

void NavigationArrow::OnFirstFrame() {
    yOffset = 2;
}

// Judged by the body alone, since SetVisible and SetPoint switch both parts together.
bool NavigationArrow::IsShown() const {
    const Ref<WorldRenderer> renderer = arrowBody ? arrowBody->GetComponent<WorldRenderer>() : nullptr;
    return renderer && renderer->Enabled();
}

void NavigationArrow::SetPoint(Vector3 position) {
    point = position;
    GetTransform().SetPosition(point + Vector3(0, yOffset, 0));
    SetRendererShown(arrowHead, true);
    SetRendererShown(arrowBody, true);
}

void NavigationArrow::Hide() {
    SetVisible(false);
}

// Clears the conversation flag, so an arrow hidden by Hide during a talk stays hidden when the
// talk ends.
void NavigationArrow::SetVisible(bool visible) {
    SetRendererShown(arrowHead, visible);
    SetRendererShown(arrowBody, visible);
    hiddenForConversation = false;
}

// The height climbs from 2 to 3, then swings between 2.5 and 3 at half a unit per second; between
// those limits the last direction holds.
void NavigationArrow::OnUpdate() {
    yOffset += tickChangeY * Time::DeltaTime();
    if (yOffset > 3) {
        tickChangeY = -0.5f;
    } else if (yOffset < 2.5f) {
        tickChangeY = 0.5f;
    }
    const bool talking = PlayerIsTalking();
    if (IsShown() && talking) {
        SetVisible(false);
        // Must follow SetVisible, which resets the flag; in the other order the arrow would not
        // return after the talk.
        hiddenForConversation = true;
    } else if (hiddenForConversation && !IsShown() && !talking) {
        SetVisible(true);
    }
    const Ref<Player> player = Player::Instance();
    const float distance = player ? glm::distance(GetTransform().Position(), player->GetTransform().Position()) : 0;
    // Full size up to 15 units away, then proportional: at 30 units the scale is 2, and the body's
    // z scale is 1.
    const float scale = distance > scaleDistance ? distance / scaleDistance : 1;
    if (arrowBody) arrowBody->GetTransform().SetLocalScale({scale, scale, scale / 2});
    if (arrowHead) arrowHead->GetTransform().SetLocalScale({scale, scale, scale});
    GetTransform().SetPosition(point + Vector3(0, yOffset, 0));
}

void ArrowNav::Describe(TypeBuilder<ArrowNav>& type) {
    type.Base<Component>()
        .Field("arrowHead", &ArrowNav::arrowHead)
        .Field("arrowBody", &ArrowNav::arrowBody)
        .Method("Hide", &ArrowNav::Hide)
        .Method("DestroyArrows", &ArrowNav::DestroyArrows);
}

// AddArrow copies the templates, so both must be assigned before this runs.
void ArrowNav::OnStart() {
    allArrows.clear();
    mainArrow = AddArrow();
    mainArrow->Object().KeepAcrossLoads();
    Object().KeepAcrossLoads();
}

Ref<NavigationArrow> ArrowNav::AddArrow() {
    const Ref<SceneObject> object = SceneObject::Create("NavigationArrow");
    const Ref<NavigationArrow> arrow = object->AddComponent<NavigationArrow>();
    arrow->CreateArrow(arrowHead, arrowBody);
    object->GetTransform().SetLocalScale({20, 20, 20});
    allArrows.push_back(arrow);
    return arrow;
}

void ArrowNav::SetPoint(Vector3 position) {
    if (mainArrow) mainArrow->SetPoint(position);
}

void ArrowNav::Hide() {
    if (mainArrow) mainArrow->Hide();
}

void ArrowNav::DestroyArrows() {
    for (const Ref<NavigationArrow>& arrow : allArrows) {
        if (arrow) arrow->Object().Destroy();
    }
}

}  // namespace Praxim
