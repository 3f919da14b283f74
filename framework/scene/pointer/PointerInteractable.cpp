/*
 * Filters raw pointer calls through Answers() and passes on what remains as events. Enter and exit
 * only change a count of pointers; UpdateHover weighs that count and Answers() against the last
 * state it told, and raises an event only when the two differ. The setters, OnUpdate, OnDisabled
 * and the group callback go through the same method, so enter and exit strictly alternate. Down,
 * up and click are each checked on their own.
 */
#include "framework/scene/pointer/PointerInteractable.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

namespace {

constexpr float RangeTolerance = 0.001f;

}  // namespace

void PointerInteractable::Describe(TypeBuilder<PointerInteractable>& type) {
    type.Base<Component>()
        .Field("groupName", &PointerInteractable::groupName)
        .Field("isInteractable", &PointerInteractable::isInteractable, &PointerInteractable::SetIsInteractable)
        .Field("interactionRange", &PointerInteractable::interactionRange, &PointerInteractable::SetInteractionRange)
        .Field("debugLevel", &PointerInteractable::debugLevel)
        .Field("onPointerEnter", &PointerInteractable::onPointerEnter)
        .Field("onPointerExit", &PointerInteractable::onPointerExit)
        .Field("onPointerDown", &PointerInteractable::onPointerDown)
        .Field("onPointerUp", &PointerInteractable::onPointerUp)
        .Field("onPointerClick", &PointerInteractable::onPointerClick);
}

void PointerInteractable::SetIsInteractable(bool value) {
    isInteractable = value;
    UpdateHover({});
}

void PointerInteractable::SetInteractionRange(float value) {
    if (std::abs(value - interactionRange) <= RangeTolerance) return;
    interactionRange = value;
    UpdateHover({});
}

bool PointerInteractable::InteractionRangeCheck() const {
    if (interactionRange < RangeTolerance) return true;
    const auto camera = Camera::Main();
    return camera && glm::distance(camera->GetTransform().Position(), GetTransform().Position()) <= interactionRange;
}

void PointerInteractable::OnUpdate() {
    // Camera and object can move without any pointer call, so a limited range is checked anew each
    // frame.
    if (interactionRange >= RangeTolerance) UpdateHover({});
}

void PointerInteractable::OnDisabled() {
    // Zeroed first, so that UpdateHover finds no pointer inside and raises the exit that is still
    // owed.
    pointersInside = 0;
    UpdateHover({});
}

void PointerInteractable::OnPointerEnter(const PointerData& pointer) {
    ++pointersInside;
    UpdateHover(pointer);
}

void PointerInteractable::OnPointerExit(const PointerData& pointer) {
    // An exit that arrives after OnDisabled cleared the count would take it to -1, and the next
    // enter would only reach 0 and go unnoticed.
    pointersInside = std::max(pointersInside - 1, 0);
    UpdateHover(pointer);
}

void PointerInteractable::UpdateHover(const PointerData& pointer) {
    const bool inside = pointersInside > 0 && Answers();
    // Two fingers in and one out count 1, 2, 1: the first raises the enter, and the exit waits for
    // 0. The new state is stored before the event goes out, so a listener that calls a setter is
    // compared with it.
    if (std::exchange(isPointerLogicallyInside, inside) == inside) return;
    Raise(inside ? onPointerEnter : onPointerExit, inside ? "OnPointerEnter" : "OnPointerExit", pointer);
}

void PointerInteractable::OnPointerDown(const PointerData& pointer) {
    if (Answers()) Raise(onPointerDown, "OnPointerDown", pointer);
}

void PointerInteractable::OnPointerUp(const PointerData& pointer) {
    if (Answers()) Raise(onPointerUp, "OnPointerUp", pointer);
}

void PointerInteractable::OnPointerClick(const PointerData& pointer) {
    if (Answers() && !pointer.IsDragging) Raise(onPointerClick, "OnPointerClick", pointer);
}

void PointerInteractable::Raise(const PointerEvent& event, std::string_view name, const PointerData& pointer) const {
    if (Allow(debugLevel, DebugLevel::Verbose)) Logger::Info(Log::Method(this, name), this);
    event.Invoke(pointer);
}

}  // namespace Praxim
