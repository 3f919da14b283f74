#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/ui/events/Handlers.h"
#include "framework/foundation/log/DebugLevel.h"
#include "framework/scene/pointer/InteractionGroups.h"
#include "framework/scene/pointer/PointerEvents.h"

namespace Praxim {

/// Turns the pointer's doings on its object into events, as long as its own switch and its group are on and the main
/// camera is near enough. When one of these changes under the pointer, it enters or exits with blank pointer data.
class PointerInteractable : public Component,
                            public IInteractionGroupMember,
                            public IHoverHandler,
                            public IPressHandler,
                            public IClickHandler,
                            public IPointerClickEventProvider,
                            public IPointerEnterExitEventProvider {
public:
    using Groups = InteractionGroups;

    static void Describe(TypeBuilder<PointerInteractable>& type);

    IPointerEvent& OnPointerEnter() override { return onPointerEnter; }
    IPointerEvent& OnPointerExit() override { return onPointerExit; }
    IPointerEvent& OnPointerDown() override { return onPointerDown; }
    IPointerEvent& OnPointerUp() override { return onPointerUp; }
    /// The release that ends a drag is no click.
    IPointerEvent& OnPointerClick() override { return onPointerClick; }

    bool IsInteractable() const { return isInteractable && Groups::IsGroupEnabled(groupName); }
    void SetIsInteractable(bool value);
    /// 0 is any distance.
    float InteractionRange() const { return interactionRange; }
    void SetInteractionRange(float value);
    bool InteractionRangeCheck() const;

    const std::string& GroupName() const override { return groupName; }
    void HandleGroupEnabledChanged() override { UpdateHover({}); }

protected:
    void OnCreated() override { Groups::Register(this); }
    void OnDisabled() override;
    void OnDestroyed() override { Groups::Unregister(this); }

    void OnPointerEnter(const PointerData& pointer) override;
    void OnPointerExit(const PointerData& pointer) override;
    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    void OnPointerClick(const PointerData& pointer) override;

private:
    void OnUpdate() override;

    bool Answers() const { return IsInteractable() && InteractionRangeCheck(); }
    void UpdateHover(const PointerData& pointer);
    void Raise(const PointerEvent& event, std::string_view name, const PointerData& pointer) const;

    std::string groupName = "Default";
    bool isInteractable = true;
    float interactionRange = 0;
    DebugLevel debugLevel = DebugLevel::Warning;
    PointerEvent onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;

    /// Counted, since each finger enters and exits by itself.
    int pointersInside = 0;
    bool isPointerLogicallyInside = false;
};

}  // namespace Praxim
