#include "framework/ui/components/SelectableListAlternative.h"

#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"
#include "framework/foundation/components/EngineEventExtensions.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

void SelectableListAlternative::SelectableAlternativeEvents::Describe(TypeBuilder<SelectableAlternativeEvents>& type) {
    type.Field("onSelected", &SelectableAlternativeEvents::onSelected)
        .Field("onDeselected", &SelectableAlternativeEvents::onDeselected);
}

void SelectableListAlternative::Describe(TypeBuilder<SelectableListAlternative>& type) {
    using Self = SelectableListAlternative;
    type.Base<ObservableBehaviour>()
        .Field("debugLevel", &Self::debugLevel)
        .Field("events", &Self::events)
        .Field("indicatorHover", &Self::indicatorHover)
        .Field("isUnresponsiveWhileSelected", &Self::isUnresponsiveWhileSelected)
        .Field("isIndicatorVisibleWhileUninteractable", &Self::isIndicatorVisibleWhileUninteractable)
        .Property("IsInteractable", &Self::IsInteractable, &Self::SetIsInteractable)
        .Property("IsResponsive", &Self::IsResponsive, &Self::SetIsResponsive)
        .Property("IsSelected", &Self::IsSelected, &Self::SetIsSelected)
        .Property("IsToggle", &Self::IsToggle, &Self::SetIsToggle)
        .Property("IsIndicatorVisible", &Self::IsIndicatorVisible, &Self::SetIsIndicatorVisible)
        .Property("IndicatorColor", &Self::IndicatorColor, &Self::SetIndicatorColor)
        .Property("TextContent", &Self::TextContent, &Self::SetTextContent)
        .Method("ClickHandler", &Self::ClickHandler);
}

void SelectableListAlternative::OnCreated() {
    ObservableBehaviour::OnCreated();
    if (const Ref<Button> button = GetComponent<Button>()) {
        EngineEventExtensions::Subscribe(button->OnClick(), {this, &SelectableListAlternative::ClickHandler});
    }
    OnAwake();
}

Ref<CanvasGroup> SelectableListAlternative::GetCanvasGroup() const {
    return GetComponent<CanvasGroup>();
}

void SelectableListAlternative::SetIsInteractable(bool value) {
    if (!isInteractable.Set(value)) return;
    if (const Ref<Selectable> selectable = GetComponent<Selectable>()) selectable->SetInteractable(value);
    if (const Ref<CanvasGroup> group = GetCanvasGroup()) group->SetInteractable(value);
    if (!value) {
        SetIsIndicatorVisible(isIndicatorVisibleWhileUninteractable);
    } else if (isSelected) {
        SetIsIndicatorVisible(true);
    }
}

void SelectableListAlternative::SetIsResponsive(bool value) {
    if (!isResponsive.Set(value)) return;
    if (const Ref<CanvasGroup> group = GetCanvasGroup()) group->SetBlocksRaycasts(value);
}

void SelectableListAlternative::SetIsSelected(bool value) {
    SetIsIndicatorVisible(value);
    if (!isSelected.Set(value)) return;
    if (isUnresponsiveWhileSelected && value) SetIsResponsive(false);
    HandleOnSelectedChanged();
}

void SelectableListAlternative::SetIsIndicatorVisible(bool value) {
    if (isIndicatorVisible.Set(value) && Allow(debugLevel, DebugLevel::Verbose)) {
        Logger::Info(fmt::format("IsIndicatorVisible:{}", value ? "True" : "False"), this);
    }
}

void SelectableListAlternative::HandleOnSelectedChanged() {
    if (isSelected) {
        events.onSelected.Invoke();
        onSelected.Invoke(*this);
    } else {
        events.onDeselected.Invoke();
        onDeselected.Invoke(*this);
    }
}

void SelectableListAlternative::Initialize() {
    events.onSelected.RemoveAllListeners();
    events.onDeselected.RemoveAllListeners();
    OnInitialize();
}

void SelectableListAlternative::OnInitialize() {
    SetIsSelected(false);
    SetIsInteractable(true);
    SetIsResponsive(true);
}

void SelectableListAlternative::ClickHandler() {
    if (Allow(debugLevel, DebugLevel::Verbose)) Logger::Info("ClickHandler()", this);
    if (!isResponsive) return;
    if (isToggle) {
        SetIsSelected(!isSelected);
    } else if (!isSelected) {
        SetIsSelected(true);
    }
}

void SelectableListAlternative::OnPointerEnter(const PointerData&) {
    if (Hovers()) SetIsIndicatorVisible(true);
}

void SelectableListAlternative::OnPointerExit(const PointerData&) {
    if (Hovers()) SetIsIndicatorVisible(false);
}

}  // namespace Praxim
