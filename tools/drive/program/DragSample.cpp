/*
 * Lets a crate be dragged over a floor and dropped on a target, and counts how that went.
 * `OnStartDrag` makes a new `DragObject` and hands it to the drag manager; while that is the
 * current one, `OnUpdate` moves the crate. The `DragEnded` event then brings control to `Dropped`,
 * which settles where the crate ends up. The shared `carried` pointer ties these together and is
 * null between drags.
 */
#include "tools/drive/program/DragSample.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/physics3d/Colliders.h"
#include "engine/physics3d/Physics.h"
#include "engine/platform/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/events/bus/EventBus.h"

namespace Praxim {

void DragSample::Describe(TypeBuilder<DragSample>& type) {
    type.Base<Component>().Field("target", &DragSample::target).Field("report", &DragSample::report);
}

void DragSample::OnFirstFrame() {
    home = GetTransform().Position();
    EventBus::Subscribe<InputEvent::DragEvent::DragEnded>({this, &DragSample::Dropped});
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !target) {
        Logger::Error(fmt::format("The crate \"{}\" needs a main camera and a target.", Object().Name()), this);
        return;
    }
    // Screen points count y from the bottom, while the log counts it from the top: in a window 960
    // high, a point at y 700 is logged as 260.
    const float height = CanvasSystem::Current().ScreenSize().y;
    const auto onTheWindow = [&](Vector3 world) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return fmt::format("{:.0f} {:.0f}", screen.x, height - screen.y);
    };
    Logger::Info(
        fmt::format("The crate is at {}, the pallet at {}.", onTheWindow(home), onTheWindow(target->Bounds().Center)));
    Report();
}

bool DragSample::OnStartDrag() {
    carried = std::make_shared<DragObject>(DragObject{.type = "crate", .name = Object().Name()});
    standing = GetTransform().Position();
    DragManager::StartDrag(carried);
    return true;
}

void DragSample::OnUpdate() {
    // Another object's drag may be the current one, and the crate must not follow that.
    if (!carried || DragManager::Current() != carried) return;
    // The finger that carries it is the one still on the screen.
    for (const Touch& touch : Input::Current().Touches()) {
        if (touch.State == Touch::Phase::Ended || touch.State == Touch::Phase::Cancelled) continue;
        if (const auto point = OnTheFloor(touch.Position)) GetTransform().SetPosition(*point);
        return;
    }
}

void DragSample::Dropped(InputEvent::DragEvent::DragEnded& ended) {
    if (!carried || ended.DragObject != carried) return;
    carried = nullptr;
    const Ref<Camera> camera = Camera::Main();
    const Vector2 at(ended.DragObject->screenPosition);
    bool overTarget = false;
    if (camera && target) {
        for (const RaycastHit& hit : Physics::RaycastAll(camera->ScreenPointToRay(at), 1000))
            overTarget = overTarget || hit.Collider == target;
    }
    if (overTarget) {
        const Bounds pallet = target->Bounds();
        // The centre plus the upward extent is the pallet's upper face, and `home.y` keeps the
        // crate's origin as far above it as it was above a floor at 0: a face at 0.2 and a
        // `home.y` of 0.5 give 0.7.
        const Vector3 place = pallet.Center + Vector3(0, pallet.Extents.y, 0);
        GetTransform().SetPosition(place + Vector3(0, home.y, 0));
        ++drops;
    } else {
        GetTransform().SetPosition(standing);
        ++returns;
    }
    Report();
}

void DragSample::OnPointerClick(const PointerData& pointer) {
    // What a finger does to it is the touch input's to tell.
    if (pointer.Id != MousePointer) return;
    ++clicks;
    Report();
}

std::optional<Vector3> DragSample::OnTheFloor(Vector2 screen) const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screen);
    // The plane goes through `home`, not through the crate's present place, so a crate dragged off
    // the pallet comes back down to its first height.
    const auto distance = Plane::Through(home, {0, 1, 0}).Raycast(ray);
    if (!distance) return std::nullopt;
    return ray.PointAt(*distance);
}

void DragSample::Report() {
    if (report)
        report->SetText(
            fmt::format("Dropped on the pallet: {} · Back in place: {} · Clicked: {}", drops, returns, clicks));
}

}  // namespace Praxim
