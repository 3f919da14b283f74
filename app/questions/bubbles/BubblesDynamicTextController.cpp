/*
 * Turns a string into lines of words and merges neighbouring lines while that brings the block
 * closer to a square. Init tears down the old lines, makes one line per word and starts the
 * routine, or leaves that to OnEnabled while the object is inactive. Each pass of the routine
 * measures after the layout has run, merges one pair and lets a frame go by, so that the next pass
 * sees the result. Finish sizes the button, the visuals and the collider, and then runs the
 * callback.
 */
#include "app/questions/bubbles/BubblesDynamicTextController.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "app/questions/blanks/DynamicText.h"
#include "engine/core/Unicode.h"
#include "engine/physics2d/Colliders2D.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"

namespace Praxim {

float BubblesDynamicTextController::UtilityCalculator::CombinedWidth() const {
    return (lineA ? lineA->Width() : 0) + (lineB ? lineB->Width() : 0);
}

float BubblesDynamicTextController::UtilityCalculator::Height() const {
    // Stands for what the block loses in height when the two lines become one.
    return lineA ? lineA->Height() : 0;
}

void BubblesDynamicTextController::Describe(TypeBuilder<BubblesDynamicTextController>& type) {
    type.Base<Component>()
        .Field("ContentString", &BubblesDynamicTextController::contentString)
        .Field("PrefferedLineHeight", &BubblesDynamicTextController::prefferedLineHeight)
        .Field("Fillcolor", &BubblesDynamicTextController::fillcolor)
        .Field("LineTemplate", &BubblesDynamicTextController::lineTemplate)
        .Field("LineParent", &BubblesDynamicTextController::lineParent)
        .Field("visualsRect", &BubblesDynamicTextController::visualsRect)
        .Field("mainButtonRectTransform", &BubblesDynamicTextController::mainButtonRectTransform)
        .Field("padding", &BubblesDynamicTextController::padding)
        .Field("Collider", &BubblesDynamicTextController::collider)
        .Method("DebugInit", &BubblesDynamicTextController::DebugInit);
}

void BubblesDynamicTextController::DebugInit() {
    if (!contentString.empty()) Init(contentString, nullptr);
}

void BubblesDynamicTextController::LogTextAmount() const {
    Log::Write(this, "Optimizing for " + std::to_string(Unicode::Decode(contentString).size()) + " characters",
               LogKind::Info);
}

void BubblesDynamicTextController::Init(std::string text, Action onOptimizationComplete) {
    contentString = std::move(text);
    _onOptimizationComplete = std::move(onOptimizationComplete);
    complete = false;
    laying = false;
    // Stopped before the lines are cleared, so that the old routine cannot merge or finish on
    // behalf of the new text. A callback still waiting from an earlier Init was replaced above and
    // is not called.
    optimizing.Stop();
    lines.clear();
    if (!lineParent || !lineTemplate) {
        Log::Write(this, "A text bubble needs its line parent and line template", LogKind::Error);
        // Finishing here still runs the callback, so a caller waiting for the layout is not left
        // hanging.
        Finish();
        return;
    }
    for (const Ref<SceneObject>& child : lineParent->Object().Children()) {
        if (child) child->DestroyImmediate();
    }
    const Color color = fillcolor.value_or(Color::White());
    // Every single space splits, so that two in a row leave an empty word between them.
    for (const auto part : std::views::split(contentString, ' ')) {
        const Ref<DynamicTextLine> line =
            Instantiate(lineTemplate, lineParent->Object())->GetComponentInChildren<DynamicTextLine>();
        if (!line) continue;
        line->SetPreferredHeight(prefferedLineHeight);
        line->AppendWord(std::string(part.begin(), part.end()), color);
        lines.push_back(line);
    }
    // An empty text yields no lines; the routine then finds no pair and finishes on its first
    // pass.
    LogTextAmount();
    laying = true;
    // Called by hand because the object may be active already, in which case no enabling would
    // follow to start the routine.
    OnEnabled();
}

void BubblesDynamicTextController::OnEnabled() {
    // A bubble can be given its text before its panel is on screen, and the layout needs it there.
    if (laying && !optimizing.IsRunning() && Object().ActiveInHierarchy()) {
        optimizing = StartRoutine(ContinuousBoxOptimizationRoutine());
    }
}

Routine BubblesDynamicTextController::ContinuousBoxOptimizationRoutine() {
    while (true) {
        // The layout sizes the lines before the frame is drawn.
        co_await WaitForEndOfFrame();
        const std::optional<UtilityCalculator> pair = MinUtilityCalculator();
        // Only the narrowest pair is considered: when merging it does not help, the layout is
        // final and the wider pairs are not tried.
        if (!pair || !IsWorthMerging(*pair)) break;
        OptimizeBoxPass(*pair);
        // What the merge let go of leaves at the end of this frame, before the next layout.
        co_await NextFrame();
    }
    Finish();
}

bool BubblesDynamicTextController::IsWorthMerging(const UtilityCalculator& pair) const {
    const float width = RectTransformExtensions::GetWidth(*lineParent);
    const float height = RectTransformExtensions::GetHeight(*lineParent);
    // Takes the width as unchanged by the merge. At 100 wide and 200 high with a line of 40, 60 is
    // less than 100 and the lines merge; at 120 high, 20 is not less than 20 and they stay apart.
    return std::abs(width - (height - pair.Height())) < std::abs(width - height);
}

std::vector<BubblesDynamicTextController::UtilityCalculator> BubblesDynamicTextController::UtilityCalculators() const {
    std::vector<UtilityCalculator> pairs;
    // `size() - 1` would wrap around for an empty list, hence `i + 1` on the left.
    for (size_t i = 0; i + 1 < lines.size(); ++i) pairs.push_back({lines[i], lines[i + 1]});
    return pairs;
}

std::optional<BubblesDynamicTextController::UtilityCalculator> BubblesDynamicTextController::MinUtilityCalculator()
    const {
    const std::vector<UtilityCalculator> pairs = UtilityCalculators();
    if (pairs.empty()) return std::nullopt;
    return *std::ranges::min_element(pairs, {}, &UtilityCalculator::CombinedWidth);
}

void BubblesDynamicTextController::OptimizeBoxPass(const UtilityCalculator& pair) {
    const Ref<DynamicTextLine> lower = pair.LineDestroyedOnMigrate();
    if (!lower) {
        Log::Write(this, "There is no line to migrate on the calculator", LogKind::Error);
        return;
    }
    const auto found = std::ranges::find(lines, lower);
    if (found == lines.end()) {
        Log::Write(this, "Failed to remove line from cache", LogKind::Error);
        return;
    }
    lines.erase(found);
    if (pair.lineA) {
        // Loops over a copy because ChangeParent takes each word out of the lower line's own list.
        // The words join the end of the upper line in their order, so the text still reads the
        // same.
        for (const Ref<DynamicTextWord>& word : std::vector(lower->Words())) {
            if (word) word->ChangeParent(pair.lineA);
        }
    }
    // The line may sit below its template's root.
    Ref<SceneObject> root = lower->Object();
    while (root->Parent() && root->Parent().Get() != &lineParent->Object()) root = root->Parent();
    // By now `root` is the direct child of the line parent, so the whole instance of the template
    // goes and not just the line inside it.
    root->Destroy();
    // Puts the spaces in. Lines start out as a bare word, so "to" and "be" would otherwise stand
    // together without one.
    if (pair.lineA) pair.lineA->Rebuild(fillcolor.value_or(Color::White()));
}

void BubblesDynamicTextController::Finish() {
    ScaleMainButtonToFitLines();
    // Has to come before ResizeColliderRadius, which takes the radius from the width set here.
    EncapsulateContentWithVisuals();
    ResizeColliderRadius();
    laying = false;
    complete = true;
    // The member is emptied before the call, so that a callback may call Init again without its
    // new callback being wiped afterwards.
    if (const Action done = std::exchange(_onOptimizationComplete, nullptr)) done();
}

void BubblesDynamicTextController::ScaleMainButtonToFitLines() {
    if (!mainButtonRectTransform || !lineParent) return;
    RectTransformExtensions::SetWidth(*mainButtonRectTransform, RectTransformExtensions::GetWidth(*lineParent));
    RectTransformExtensions::SetHeight(*mainButtonRectTransform, RectTransformExtensions::GetHeight(*lineParent));
}

void BubblesDynamicTextController::EncapsulateContentWithVisuals() {
    if (!visualsRect || !lineParent) return;
    const float width = RectTransformExtensions::GetWidth(*lineParent);
    const float height = RectTransformExtensions::GetHeight(*lineParent);
    // The block's corners must stay inside the circle too, which a square of its larger side plus the padding does not
    // ensure for a block of several long lines.
    const float side = std::max(std::max(width, height) + padding, std::hypot(width, height) + padding / 2);
    // With a padding of 100, a block of 300 by 80 gets 400 from the first term, and one of 300 by
    // 300 gets about 474 from the second.
    RectTransformExtensions::SetWidth(*visualsRect, side);
    RectTransformExtensions::SetHeight(*visualsRect, side);
}

void BubblesDynamicTextController::ResizeColliderRadius() {
    if (!collider || !visualsRect) return;
    // The physics scales a collider with its own object, which a punch or a press may be scaling at the moment.
    const float scale = &visualsRect->Object() == &collider->Object() ? 1 : visualsRect->LocalScale().x;
    // Visuals 400 wide on a separate object at scale 0.5 give a radius of 400 * 0.5 * 0.5 = 100.
    collider->SetRadius(RectTransformExtensions::GetWidth(*visualsRect) * scale * 0.5f);
}

}  // namespace Praxim
