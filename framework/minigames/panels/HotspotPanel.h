#pragma once

#include <memory>
#include <vector>

#include "engine/ui/events/Handlers.h"
#include "framework/foundation/execution/IDeferredExecution.h"
#include "framework/minigames/panels/MinigamePanels.h"
#include "framework/minigames/play/MinigameContext.h"
#include "framework/ui/components/SelectableItemsViewPanel.h"

namespace Praxim::MinigamePanels {

class MediaElementView;

/// One area of a hotspot picture, placed over the picture once its parent has a width.
class SelectableHotspotAnswer final : public SelectableListAlternativeOf<std::shared_ptr<HotspotAnswer>>,
                                      public IClickHandler {
public:
    static void Describe(TypeBuilder<SelectableHotspotAnswer>& type);

    bool IsCircleShape() const { return isCircleShape; }
    void OnPointerClick(const PointerData& pointer) override;

    /// A circle of that radius, as a fraction of the width, centred at its place measured from the top left.
    static void PlaceCircle(RectTransform& rect, Vector2 parentSize, const HotspotCircle& circle);
    static void PlaceRectangle(RectTransform& rect, const HotspotRectangle& rectangle);

protected:
    void OnInitialize() override;
    void OnDataSet() override;

private:
    void Place();

    BoolObservable isCircleShape{this, "IsCircleShape", false};
    std::shared_ptr<IDeferredExecution> placement;
    Color readyColor = Color(0, 1, 1);
};

/// The hotspots over a question's picture. A click on the picture itself, outside every hotspot, is its own event.
class HotspotSelectionView final
    : public SelectableItemsViewPanel<std::shared_ptr<HotspotAnswer>, SelectableHotspotAnswer>,
      public IClickHandler {
public:
    static void Describe(TypeBuilder<HotspotSelectionView>& type);

    IEngineEvent& OnBackgroundClicked() { return onBackgroundClicked; }
    void OnPointerClick(const PointerData& pointer) override;

protected:
    void OnBeforePopulate() override;
    void OnAfterPopulate() override;

private:
    InterfacedEngineEvent onBackgroundClicked;
};

/// Takes the requests for hotspot contexts for the panel that plays them.
using HotspotContextHandler = MinigameContextHandler<HotspotContext>;

/// A hotspot picture: each hotspot found scores, all found end the element, and one miss ends it too. It also plays
/// the elements of hotspot contexts.
class HotspotPanel final : public ContextMinigamePanel<HotspotMinigameElement, HotspotContext> {
public:
    static void Describe(TypeBuilder<HotspotPanel>& type);

protected:
    void OnCreated() override;
    bool ValidateElement(const HotspotMinigameElement& element, std::string& error) override;
    void OnPopulate(const std::shared_ptr<HotspotMinigameElement>& element) override;
    PromiseOf<Result> HandleRequest(std::shared_ptr<HotspotMinigameElement> element) override;

private:
    void OnHotspotSelected(SelectableListAlternative& item);
    void OnAllFound();
    void OnMissed();

    Ref<HotspotSelectionView> hotspotSelectionView;
    Ref<MediaElementView> mediaElementView;
    std::vector<std::shared_ptr<HotspotAnswer>> found;
    bool allFound = false;
};

}  // namespace Praxim::MinigamePanels
