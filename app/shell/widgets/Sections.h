#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"
#include "engine/tween/Tween.h"

namespace Praxim {

class LayoutElement;

/// A section whose content folds away under its header and unfolds again, with a button that turns to show which.
/// It starts collapsed unless the scene says otherwise, and takes that state a moment after it starts.
class Foldable final : public Component {
public:
    static void Describe(TypeBuilder<Foldable>& type);

    void ToggleCollapsed() { SetCollapsed(!isCollapsed, false); }
    /// Nothing when it already is so; with snap it changes at once.
    void SetCollapsed(bool collapsed, bool snap);
    bool IsCollapsed() const { return isCollapsed; }

private:
    void OnFirstFrame() override;
    void Settled(bool collapsed);

    Ref<Transform> collapseButton;
    bool isCollapsed = true;
    float lastMinHeight = 0;
    Ref<RectTransform> contentContainer;
    Ref<LayoutElement> animateContainerElement;
    Tween heightTween;
};

/// A group of pages of which only the active one shows when it is made.
class PageNavigator final : public Component {
public:
    static void Describe(TypeBuilder<PageNavigator>& type);

private:
    void OnCreated() override;

    std::vector<Ref<RectTransform>> pages;
    Ref<RectTransform> activePage;
};

/// Tells a horizontal swipe across the screen, left or right, from where the pointer went down and up.
class GestureEvents final : public Component {
public:
    static void Describe(TypeBuilder<GestureEvents>& type);

    EngineEvent<> SwipeRight, SwipeLeft, SwipeUp, SwipeDown;

private:
    void OnUpdate() override;

    Vector3 startPosition{}, endPosition{};
};

}  // namespace Praxim
