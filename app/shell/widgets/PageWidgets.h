#pragma once

#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/Handlers.h"

namespace Praxim {

class Button;
class Image;
class RectTransform;
class ScrollView;
class SoftShadow;
class TextGraphic;

/// A button with a main and a secondary text, filled from code.
class TwoTextButton final : public Component {
public:
    static void Describe(TypeBuilder<TwoTextButton>& type);

    /// An empty text leaves the one shown. The action replaces whatever the button did.
    void Init(const std::string& mainString, const std::string& secString, Action onClick);

private:
    Ref<TextGraphic> mainText, secText;
    Ref<Button> btn;
};

/// A button that the theme shows filled, or inverted: framed, with no shadow, lit faintly under the pointer.
class ThemedButton final : public Component, public IHoverHandler {
public:
    static void Describe(TypeBuilder<ThemedButton>& type);

    void UpdateFromTheme(bool inverted);

    void OnPointerEnter(const PointerData& pointer) override;
    void OnPointerExit(const PointerData& pointer) override;

private:
    Ref<Image> backgroundImage, frameImage;
    Ref<SoftShadow> shadow;
    bool invertedButtons = false;
};

/// Empties the text on its object as soon as it is made, so that a stand-in of the editor never shows.
class ClearTextOnAwake final : public Component {
public:
    static void Describe(TypeBuilder<ClearTextOnAwake>& type);

private:
    void OnCreated() override;
};

/// Shows its object only in a development build.
class ShowOnDebug final : public Component {
public:
    static void Describe(TypeBuilder<ShowOnDebug>& type);

    static bool IsDevelopmentBuild();

private:
    void OnFirstFrame() override;
};

/// Pages side by side in a horizontal scroll view that settle on a page when let go: a quick swipe turns to the next
/// or previous one, a slow release to the page under the view. It sits on the scroll view's object, whose content
/// holds the pages.
///
///     <Object name="Pages"><ScrollView vertical="false"/><PageCarousel scrollRect="@" pages="@One, @Two"/>
///       <Object><HorizontalLayout/><ContentSizeFitter/><Object id="One" .../><Object id="Two" .../></Object>
///     </Object>
class PageCarousel final : public Component, public IDragHandler {
public:
    static void Describe(TypeBuilder<PageCarousel>& type);

    /// A swipe faster than this, in pixels a second, turns the page.
    static constexpr float SwipeSpeed = 800;
    static constexpr float SnapSeconds = 0.5f;

    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;

    int CurrentPageIndex() const { return currentPageIndex; }
    bool IsDragging() const { return isDragging; }

private:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void SnapTo(int page);
    float ContainerWidth() const;

    std::vector<Ref<RectTransform>> pages;
    Ref<ScrollView> scrollRect;
    bool isDragging = false;
    Ref<RectTransform> containerTransform;
    int currentPageIndex = 0;
};

/// Scales its object by a pinch of two fingers, or while the right (larger) or middle (smaller) mouse button is
/// held, between 0.3 and 3 times.
class PinchZoom final : public Component {
public:
    static void Describe(TypeBuilder<PinchZoom>& type);

    static constexpr float MinScale = 0.3f;
    static constexpr float MaxScale = 3;

private:
    void OnUpdate() override;

    float zoomSpeed = 0.005f;
};

}  // namespace Praxim
