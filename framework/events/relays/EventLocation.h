#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"

namespace Praxim {

class RectTransform;
class Transform;

/// Where something happened: a point in the world or on the screen, fixed or following an object. One whose object
/// is gone is at zero.
class EventLocation {
public:
    enum class LocationType { World, Screen };

    EventLocation() = default;

    static EventLocation World(Vector3 point) { return {LocationType::World, point}; }
    static EventLocation World(const Ref<Transform>& origin, Vector3 offset = {});
    /// Follows the middle of a rectangle.
    static EventLocation Screen(const Ref<RectTransform>& rect, Vector3 localOffset = {});
    static EventLocation Screen(Vector2 point) { return {LocationType::Screen, Vector3(point, 0)}; }
    static EventLocation Screen(float x, float y) { return Screen(Vector2(x, y)); }
    static EventLocation ScreenNormalized(float x, float y);
    static EventLocation ScreenCenter() { return ScreenNormalized(0.5f, 0.5f); }
    /// Where the pointer is now.
    static EventLocation ScreenClick();

    LocationType Type() const { return type; }
    Vector3 Position() const { return IsDynamic() ? deferredPosition() : position; }
    bool IsDynamic() const { return deferredPosition.IsSet(); }

private:
    EventLocation(LocationType type, Vector3 position, Delegate<Vector3()> deferredPosition = nullptr)
        : type(type), position(position), deferredPosition(std::move(deferredPosition)) {}

    LocationType type = LocationType::World;
    Vector3 position{};
    Delegate<Vector3()> deferredPosition;
};

}  // namespace Praxim
