#pragma once

#include <string>

#include "engine/ui/events/Handlers.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"
#include "framework/foundation/components/ObservableBehaviour.h"
#include "framework/services/launch/AutoInitializer.h"

namespace Praxim {

class CanvasGroup;

/// A choice in a list: an answer of a question, or a reply in a dialogue. Its visuals bind to its properties by name,
/// and its object has the button that selects it and the canvas group that it switches. A list panel hands it out
/// and takes it back, and `Initialize` makes it fresh again.
///
///     <Object template="widgets/ListRow" text="{TextContent}"><Button/><CanvasGroup/><MultipleChoiceAnswer/></Object>
class SelectableListAlternative : public ObservableBehaviour, public IHoverHandler, public IInitializable {
public:
    /// The scene's own listeners, which `Initialize` removes.
    struct SelectableAlternativeEvents {
        static void Describe(TypeBuilder<SelectableAlternativeEvents>& type);

        EngineEvent<> onSelected, onDeselected;
    };

    static void Describe(TypeBuilder<SelectableListAlternative>& type);

    /// Whether it can be operated. Switched off, it shows its indicator only as `isIndicatorVisibleWhileUninteractable`
    /// says; switched on again while selected, it shows it.
    bool IsInteractable() const { return isInteractable; }
    void SetIsInteractable(bool value);
    /// Whether pointers reach it.
    bool IsResponsive() const { return isResponsive; }
    void SetIsResponsive(bool value);
    /// Selecting it shows the indicator and, unless `isUnresponsiveWhileSelected` is off, makes it unresponsive.
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value);
    /// Whether a click takes the selection away again.
    bool IsToggle() const { return isToggle; }
    void SetIsToggle(bool value) { isToggle.Set(value); }
    bool IsIndicatorVisible() const { return isIndicatorVisible; }
    void SetIsIndicatorVisible(bool value);
    Color IndicatorColor() const { return indicatorColor; }
    void SetIndicatorColor(Color value) { indicatorColor.Set(value); }
    const std::string& TextContent() const { return textContent; }
    void SetTextContent(std::string value) { textContent.Set(std::move(value)); }
    /// Whether the indicator shows while a pointer is over it and it is not selected.
    bool IndicatorHover() const { return indicatorHover; }
    void SetIndicatorHover(bool value) { indicatorHover = value; }

    IEngineEventOf<SelectableListAlternative&>& OnSelected() { return onSelected; }
    IEngineEventOf<SelectableListAlternative&>& OnDeselected() { return onDeselected; }

    /// Removes the scene's listeners, and makes it unselected, interactable and responsive.
    void Initialize() final;

    /// What a click does.
    void ClickHandler();

protected:
    SelectableListAlternative() = default;

    /// Subclasses call it first, and then set their own defaults.
    virtual void OnInitialize();
    virtual void OnAwake() {}

    void OnCreated() override;

private:
    void OnPointerEnter(const PointerData&) final;
    void OnPointerExit(const PointerData&) final;
    void HandleOnSelectedChanged();
    Ref<CanvasGroup> GetCanvasGroup() const;
    bool Hovers() const { return isResponsive && !isSelected && indicatorHover; }

    InterfacedEngineEventOf<SelectableListAlternative&> onSelected, onDeselected;
    DebugLevel debugLevel = DebugLevel::Off;
    BoolObservable isInteractable{this, "IsInteractable", true};
    BoolObservable isResponsive{this, "IsResponsive", true};
    BoolObservable isSelected{this, "IsSelected", false};
    BoolObservable isIndicatorVisible{this, "IsIndicatorVisible", false};
    ColorObservable indicatorColor{this, "IndicatorColor", Color(0, 1, 1)};
    StringObservable textContent{this, "TextContent", "Alternative Content"};
    SelectableAlternativeEvents events;
    BoolObservable isToggle{this, "IsToggle", false};
    bool indicatorHover = true;
    bool isUnresponsiveWhileSelected = true;
    bool isIndicatorVisibleWhileUninteractable = false;
};

/// A choice that carries a piece of data, such as an answer.
template <class TData>
class SelectableListAlternativeOf : public SelectableListAlternative {
public:
    const TData& Data() const { return data; }
    /// Only a different value reaches `OnDataSet`.
    void SetData(TData value) {
        if (data == value) return;
        data = std::move(value);
        OnDataSet();
    }

protected:
    virtual void OnDataSet() {}

private:
    TData data{};
};

}  // namespace Praxim
