/*
 * Builds locations that are either fixed points or functions asked anew at each Position call. The
 * function holds a reference to its object and checks it every time, giving zero once the object
 * is gone.
 */
#include "framework/events/relays/EventLocation.h"

#include "engine/platform/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/CanvasSystem.h"

namespace Praxim {

EventLocation EventLocation::World(const Ref<Transform>& origin, Vector3 offset) {
    // A null origin is refused here, whereas a null rectangle below simply gives zero.
    if (!origin) throw ArgumentNullException("origin");
    return {LocationType::World, {}, Detached([=] { return origin ? origin->Position() + offset : Vector3(0); })};
}

EventLocation EventLocation::Screen(const Ref<RectTransform>& rect, Vector3 localOffset) {
    return {LocationType::Screen, {}, Detached([=] {
                if (!rect) return Vector3(0);
                // In screen pixels, which a scaled canvas's units are not.
                return Vector3(rect->WorldRect().Center(), rect->Position().z) + localOffset;
            })};
}

EventLocation EventLocation::ScreenNormalized(float x, float y) {
    // The size is read once: 0.5, 0.5 on a 1920 by 1080 screen stays at 960, 540 after a resize.
    return Screen(CanvasSystem::Current().ScreenSize() * Vector2(x, y));
}

EventLocation EventLocation::ScreenClick() {
    return Screen(Input::Current().PointerPosition());
}

}  // namespace Praxim
