/*
 * Plays a picture whose areas have to be found. The panel fills its media view first and the areas
 * once that view's promise resolves, and each area then waits for its parent to have a width
 * before it takes its place. Clicks come back through two events, one for an area and one for the
 * background, and either can end the element through `HandOver`. `found` and `allFound` start
 * afresh with each population and keep repeated clicks from scoring again.
 */
#include "framework/minigames/panels/HotspotPanel.h"

#include "engine/ui/layout/Fitters.h"
#include "framework/foundation/color/NamedColors.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/StringFormattingExtensions.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/panels/MediaElementView.h"

namespace Praxim::MinigamePanels {

void SelectableHotspotAnswer::Describe(TypeBuilder<SelectableHotspotAnswer>& type) {
    type.Base<SelectableListAlternative>()
        .Field("readyColor", &SelectableHotspotAnswer::readyColor)
        .Property("IsCircleShape", &SelectableHotspotAnswer::IsCircleShape);
}

void SelectableHotspotAnswer::OnInitialize() {
    // `Place` reads the data at the time it runs, so a wait left from earlier use is cancelled
    // before the item is set up again.
    if (placement) placement->Cancel();
    placement.reset();
    SelectableListAlternativeOf::OnInitialize();
    SetIndicatorHover(false);
    SetIsIndicatorVisible(false);
    SetIndicatorColor(readyColor);
}

void SelectableHotspotAnswer::OnDataSet() {
    // Missing data and an answer without a hotspot both count as no circle, since casting a null
    // pointer gives null.
    isCircleShape.Set(Data() && std::dynamic_pointer_cast<HotspotCircle>(Data()->Hotspot) != nullptr);
    if (placement) placement->Cancel();
    // A circle's size is a product of the parent's width, so placing it at width 0 would shrink it
    // to nothing. Setting new data replaces the wait, so at most one is kept.
    placement = Execute::OnCondition({this,
                                      [this] {
                                          const Ref<SceneObject> parent = Object().Parent();
                                          return Object().ActiveInHierarchy() && parent &&
                                                 parent->GetRectTransform().GetRect().width > 0;
                                      }},
                                     {this, &SelectableHotspotAnswer::Place});
}

void SelectableHotspotAnswer::Place() {
    // The data is checked again because this runs later than `OnDataSet`. A hotspot that is
    // neither circle nor rectangle leaves the rect as it was.
    if (!Data() || !Data()->Hotspot) return;
    RectTransform& rect = GetRectTransform();
    if (const auto circle = std::dynamic_pointer_cast<HotspotCircle>(Data()->Hotspot)) {
        PlaceCircle(rect, Object().Parent()->GetRectTransform().GetRect().Size(), *circle);
    } else if (const auto rectangle = std::dynamic_pointer_cast<HotspotRectangle>(Data()->Hotspot)) {
        PlaceRectangle(rect, *rectangle);
    }
}

void SelectableHotspotAnswer::PlaceCircle(RectTransform& rect, Vector2 parentSize, const HotspotCircle& circle) {
    const float w = parentSize.x;
    const float h = parentSize.y;
    // Both sides derive from the width, so the area stays round on a picture that is not square.
    // With a parent of 800 by 600, a radius of 0.1 and a centre at (0.25, 0.5), the side is 160
    // and the position (200, -300).
    const float side = static_cast<float>(2 * circle.Radius) * w;
    rect.SetPivot({0.5f, 0.5f});
    // Both anchors sit at the parent's top left corner, which makes the size delta the actual
    // size. The y axis points up, so the distance down to the centre is negated below.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetSizeDelta({side, side});
    rect.SetAnchoredPosition({w * static_cast<float>(circle.CenterX), -h * static_cast<float>(circle.CenterY)});
    RectTransformExtensions::MatchAnchorsToSize(rect);
}

void SelectableHotspotAnswer::PlaceRectangle(RectTransform& rect, const HotspotRectangle& rectangle) {
    // The four values are insets from their own edges, as fractions of the parent. Left 0.1, right
    // 0.2, top 0.3 and bottom 0.4 give anchors from (0.1, 0.4) to (0.8, 0.7), and the zero offsets
    // make the rect fill exactly that part.
    rect.SetAnchorMin({static_cast<float>(rectangle.Left), static_cast<float>(rectangle.Bottom)});
    rect.SetAnchorMax({static_cast<float>(1 - rectangle.Right), static_cast<float>(1 - rectangle.Top)});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
}

void SelectableHotspotAnswer::OnPointerClick(const PointerData&) {
    // Selection is the base's; the click itself only shows in a verbose log.
    if (Allow(DebugFilter(), DebugLevel::Verbose)) Log::Write(this, "OnPointerClick");
}

void HotspotSelectionView::Describe(TypeBuilder<HotspotSelectionView>& type) {
    type.Base<SelectableItemsViewPanel>();
}

void HotspotSelectionView::OnPointerClick(const PointerData&) {
    onBackgroundClicked.Invoke();
}

void HotspotSelectionView::OnBeforePopulate() {
    // The fitter stays off until `OnAfterPopulate`, so it does not resize the rect while items are
    // being added.
    if (const auto fitter = GetComponent<AspectRatioFitter>()) fitter->SetEnabled(false);
}

void HotspotSelectionView::OnAfterPopulate() {
    if (const auto fitter = GetComponent<AspectRatioFitter>()) fitter->SetEnabled(true);
}

void HotspotPanel::Describe(TypeBuilder<HotspotPanel>& type) {
    type.Base<ObservablePanel>()
        .Field("hotspotSelectionView", &HotspotPanel::hotspotSelectionView)
        .Field("mediaElementView", &HotspotPanel::mediaElementView);
}

void HotspotPanel::OnCreated() {
    ContextMinigamePanel::OnCreated();
    if (hotspotSelectionView) {
        hotspotSelectionView->OnAlternativeSelected().Subscribe({this, &HotspotPanel::OnHotspotSelected});
        hotspotSelectionView->OnBackgroundClicked().Subscribe({this, &HotspotPanel::OnMissed});
    }
}

bool HotspotPanel::ValidateElement(const HotspotMinigameElement& element, std::string& error) {
    // Completion is checked only after a hotspot has been selected, so an element without answers
    // could never reach it.
    if (element.Answers.empty()) {
        error = "Elment has no answers";
        return false;
    }
    error.clear();
    return true;
}

void HotspotPanel::OnPopulate(const std::shared_ptr<HotspotMinigameElement>& element) {
    found.clear();
    allFound = false;
    if (!mediaElementView) return;
    // The hotspots wait for the picture, so none can be clicked before it is ready. Without a
    // media view nothing is populated.
    mediaElementView->PopulateWith(element->Question)
        .Then(this,
              [this, element] {
                  if (hotspotSelectionView) hotspotSelectionView->Populate(element->Answers);
              })
        .Done();
}

PromiseOf<HotspotPanel::Result> HotspotPanel::HandleRequest(std::shared_ptr<HotspotMinigameElement> element) {
    Populate(std::move(element));
    Show();
    return BeginResult();
}

void HotspotPanel::OnHotspotSelected(SelectableListAlternative& alternative) {
    const std::shared_ptr<HotspotMinigameElement>& element = CurrentElement();
    const std::shared_ptr<HotspotAnswer>& answer = static_cast<SelectableHotspotAnswer&>(alternative).Data();
    // Answers are compared by pointer, so two with the same content still count as separate finds.
    if (!element || allFound || std::ranges::find(found, answer) != found.end()) return;
    found.push_back(answer);
    const EventLocation location = EventLocation::ScreenClick();
    if (answer && answer->HasOptionalData()) {
        for (const ScoringDefinition& definition : answer->GetScoringDefinitions()) {
            EventBus::Publish(definition.CreateEvent(location));
        }
    }
    PublishScore("Minigames.Hotspot.Correct", location);
    // With three answers, the third different find makes 3 >= 3 and ends the element.
    if (found.size() >= element->Answers.size()) OnAllFound();
}

void HotspotPanel::OnAllFound() {
    if (allFound) {
        Log::Write(this, "All required already found", LogKind::Warning);
        return;
    }
    // Set before the result is handed over, so that further clicks on hotspots or background are
    // ignored.
    allFound = true;
    PublishScore("Minigames.Hotspot.AllFound", EventLocation::ScreenClick());
    Log::Write(this, StringFormattingExtensions::C("Completed!", C::Green));
    HandOver(std::make_shared<HotspotResult>(*this, CurrentElement()));
}

void HotspotPanel::OnMissed() {
    // Otherwise a miss hands over at once, however many hotspots have been found.
    if (allFound || !CurrentElement()) return;
    Log::Write(this, StringFormattingExtensions::C("Incorrect", C::Red));
    PublishScore("Minigames.Hotspot.Incorrect", EventLocation::ScreenClick());
    HandOver(std::make_shared<HotspotResult>(*this, CurrentElement()));
}

}  // namespace Praxim::MinigamePanels
