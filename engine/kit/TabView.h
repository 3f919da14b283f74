#pragma once

#include <string>
#include <vector>

#include "engine/scene/EngineEvent.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/events/Handlers.h"

namespace Praxim {

class TextGraphic;

/// One page of a `TabView`.
class TabPage final : public Component {
public:
    static void Describe(TypeBuilder<TabPage>& type);

    /// What its tab says.
    const std::string& Title() const { return title; }
    void SetTitle(std::string value);

private:
    friend class TabView;

    std::string title;
    Ref<TextGraphic> tabLabel;
};

/// Pages side by side, changed by a swipe or by a row of tabs. All stay active; their common parent clips them.
///
/// Each page gets a copy of `tabTemplate`, which has a `Button` and a text, and an equal share of the `tabBar`. The
/// `indicator`, a child of the bar, slides along under them. With fewer than two pages the bar is hidden.
class TabView final : public Component, public IDragHandler {
public:
    static void Describe(TypeBuilder<TabView>& type);

    /// Unless set, the pages below its object.
    const std::vector<Ref<TabPage>>& Pages();
    /// Makes the tabs again and goes to the first page. A page that is left out is deactivated.
    void SetPages(std::vector<Ref<TabPage>> replacement);

    int CurrentPage() const { return current; }
    /// Slides there, or jumps while the view is not shown. An index beyond either end means that end.
    void SetPage(int index);
    void PreviousPage() { SetPage(current - 1); }
    /// Raised with the index when another page becomes the current one.
    EngineEvent<int>& OnPageActivated() { return onPageActivated; }

    bool WantsDrag(const PointerData& pointer) const override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData& pointer) override;

private:
    void OnCreated() override;
    void OnDisabled() override { sliding.Complete(); }

    void BuildTabs();
    void SetPosition(float value);
    int LastPage() const;

    std::vector<Ref<TabPage>> pages;
    Ref<SceneObject> tabBar, tabTemplate;
    Ref<RectTransform> indicator;
    /// How strongly the titles of the other pages show.
    float idleTabAlpha = 0.75f;
    EngineEvent<int> onPageActivated;
    /// Described, so that a clone knows its own.
    std::vector<Ref<SceneObject>> tabs;

    int current = 0;
    /// The page in view; between two while it slides.
    float position = 0;
    Tween sliding;
};

}  // namespace Praxim
