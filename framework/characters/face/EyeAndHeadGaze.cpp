/*
 * Steers a HeadController during a dialog by placing look requests on top of its own glancing. A
 * timed look comes first: OnUpdate aims at the main camera again every frame until the time is up,
 * then falls back to random glances, which go either to the camera or back to the head
 * controller's own choice. Until a style or look request sets `active`, OnUpdate does nothing, and
 * the end of a dialog clears it again.
 */
#include "framework/characters/face/EyeAndHeadGaze.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "framework/characters/face/HeadController.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/events/bus/EventBus.h"

namespace Praxim {
namespace {

/// How long a glance at the player lasts in the turn time of a calm character.
constexpr float GlanceTurnTime = 0.4f;

Random& Generator() {
    return Engine::Current().State<Random>();
}

}  // namespace

void EyeAndHeadGaze::Describe(TypeBuilder<EyeAndHeadGaze>& type) {
    type.Base<Component>()
        .Field("lookAtPlayerRatio", &EyeAndHeadGaze::lookAtPlayerRatio)
        .Field("nervousness", &EyeAndHeadGaze::nervousness)
        .Field("headWeight", &EyeAndHeadGaze::headWeight)
        .Method("LookAtPlayer", &EyeAndHeadGaze::LookAtPlayer)
        .Method("LookAround", &EyeAndHeadGaze::LookAround);
}

Ref<HeadController> EyeAndHeadGaze::Head() {
    if (!head) head = GetComponent<HeadController>();
    return head;
}

void EyeAndHeadGaze::OnFirstFrame() {
    EventBus::Subscribe<DialogEvent::End>({this, &EyeAndHeadGaze::Release});
}

void EyeAndHeadGaze::Release() {
    // A dialog's end also reaches characters that took no part; they leave here with their head
    // controller untouched, even if its glancing was switched off.
    if (!active) return;
    active = false;
    lookingAtPlayerUntil = 0;
    if (const Ref<HeadController> controller = Head()) {
        controller->SetHeadWeight(-1);
        controller->LookAround(true);
    }
}

void EyeAndHeadGaze::SetStyle(float ratio, float restlessness, float weight) {
    lookAtPlayerRatio = std::clamp(ratio, 0.0f, 1.0f);
    nervousness = std::max(restlessness, 0.0f);
    headWeight = std::clamp(weight, 0.0f, 1.0f);
    active = true;
    if (const Ref<HeadController> controller = Head()) controller->SetHeadWeight(headWeight);
}

void EyeAndHeadGaze::LookAtPlayer(float seconds, float headLatency) {
    active = true;
    if (const Ref<HeadController> controller = Head()) controller->SetHeadWeight(headWeight);
    lookingAtPlayerUntil = Time::SinceSceneLoad() + std::max(seconds, 0.0f);
    // The latency becomes the smoothing time of the head's turn, so it is kept above zero.
    latency = std::max(headLatency, 0.01f);
}

void EyeAndHeadGaze::LookAround() {
    active = true;
    lookingAtPlayerUntil = 0;
    atPlayer = false;
    // Makes a glance due at the next OnUpdate, or in the same one when a timed look has just run
    // out.
    nextGlance = 0;
    if (const Ref<HeadController> controller = Head()) controller->LookAround(true);
}

void EyeAndHeadGaze::Glance(float now) {
    const Ref<HeadController> controller = Head();
    const Ref<Camera> camera = Camera::Main();
    atPlayer = camera && Generator().Value() < lookAtPlayerRatio;
    if (atPlayer) {
        // The camera's position is taken once, so a moving player is not followed until the next
        // glance. Being unseeded, the call also suspends the head controller's own glances until
        // LookAround(true).
        controller->LookAt(camera->GetTransform().Position(), false, GlanceTurnTime / (1 + nervousness));
    } else {
        controller->LookAround(true);
    }
    // With nervousness 0.3 the wait of 1 to 4 seconds shrinks to about 0.77 to 3.08; at 1 it is
    // halved.
    nextGlance = now + Generator().Range(1.0f, 4.0f) / (1 + nervousness);
}

void EyeAndHeadGaze::OnUpdate() {
    const Ref<HeadController> controller = Head();
    if (!active || !controller) return;
    const double now = Time::SinceSceneLoad();
    if (lookingAtPlayerUntil > 0) {
        if (now < lookingAtPlayerUntil) {
            if (const Ref<Camera> camera = Camera::Main()) {
                controller->LookAt(camera->GetTransform().Position(), false, latency);
            }
            return;
        }
        LookAround();
    }
    if (now >= nextGlance) Glance(static_cast<float>(now));
}

}  // namespace Praxim
