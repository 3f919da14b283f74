/*
 * Plays the solution of a committed sentence as one long chain of promises. CreateTrackers first
 * notes for each word where it is and where it belongs; ResolvePlaceholdersPromise then gives the
 * trackers their turns, slot words before pool words. A turn may pull others forward:
 * AnimateInOrder also moves the word that is in the way and the one that belongs in the slot left
 * behind, and marks each as handled so that its later turn does nothing. Animate picks what a word
 * does and when its slot scores. The slots keep their buttons throughout, so verdicts go by the
 * learner's answer.
 */
#include "app/questions/blanks/BlanksResolutionAnimator.h"

#include <algorithm>

#include "app/navigation/util/Extensions.h"
#include "app/questions/blanks/BlanksTextButton.h"
#include "app/shell/game/effects/BezierItem.h"
#include "app/startup/FeatureToggles.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/TransformTweens.h"
#include "framework/foundation/color/ColorExtensions.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"

namespace Praxim {

namespace {

using ScoreInformation = BlanksPlaceholder::ScoreInformation;
using OverlayState = BlanksTextButtonOverlay::OverlayState;

constexpr float StartWait = 0.16f;
constexpr float BumpDelay = 0.16f;
// In heights of the slot, not in units.
constexpr float BumpDistance = 1.2f;
constexpr float RecolorDuration = 0.16f;
constexpr float FlightDelay = 0.4f;
constexpr float WhitenDuration = 0.4f;
// For the whole word, not for each letter: AdjustBarSize divides it among them.
constexpr float BarDuration = 0.16f;
/// Closer than this, a flight goes straight.
constexpr float ShortFlight = 5;
/// How strongly a word on its way to a slot that it was not in shows its verdict.
constexpr float PaleAlpha = 0.26f;
/// Sorts after every slot.
constexpr int PoolOrder = 99;

// Gives -1 for a word in the pool. The button must not be null, or it would match the first empty
// slot.
int PositionOf(const Ref<BlanksTextButton>& button, const BlanksResolutionAnimator::Placeholders& placeholders) {
    for (const auto& [position, placeholder] : placeholders) {
        if (placeholder && placeholder->DelegatedButton() == button) return position;
    }
    return -1;
}

// Null for a position without a slot, so the -1 of a pool word turns into no slot and callers need
// no check of their own.
Ref<BlanksPlaceholder> PlaceholderAt(int position, const BlanksResolutionAnimator::Placeholders& placeholders) {
    const auto found = placeholders.find(position);
    return found == placeholders.end() ? nullptr : found->second;
}

/// Where a word stays: over its slot, or over its pool button when it has none.
BlanksTextButtonOverlay::PositionProvider RestingPlace(const Ref<BlanksPlaceholder>& placeholder,
                                                       const Ref<BlanksTextButton>& button) {
    // A provider instead of a fixed point, as slots can shift while letters are added or removed
    // around them.
    if (placeholder) return {placeholder, &BlanksPlaceholder::WordPosition};
    return {button, &BlanksTextButton::WordPosition};
}

}  // namespace

// Shared by the callbacks of the chain, which run long after ResolvePlaceholdersPromise has
// returned. Trackers are addressed by index, and the list neither grows nor changes order once it
// is in here, so an index stays good for the whole chain.
struct BlanksResolutionAnimator::Resolution {
    Ref<Component> owner;
    std::vector<ButtonTracker> trackers;
};

Curve BlanksResolutionAnimator::SpeedCurve() {
    return Curve::Parse("smooth 0 1, 0.8 0.6");
}

// Starts and ends at 1, so a word swells on its way and lands at its normal scale.
Curve BlanksResolutionAnimator::ScaleCurve() {
    return Curve::Parse("smooth 0 1, 0.2666667 1.5, 0.8 1");
}

// Swings by 15 to either side and comes back to 0, so the word lands upright.
Curve BlanksResolutionAnimator::RotationCurve() {
    return Curve::Parse("smooth 0 0, 0.2 -15, 0.4 0, 0.6 15, 0.8 0");
}

// A second call is logged but changes nothing else. AnimateInOrder tests the flag before it gets
// here.
void BlanksResolutionAnimator::ButtonTracker::SetHandled() {
    if (Handled) Log::Write(typeid(BlanksResolutionAnimator), "Already handled", LogKind::Error);
    Handled = true;
}

void BlanksResolutionAnimator::ButtonTracker::SetBumpedDown() {
    if (BumpedDown) Log::Write(typeid(BlanksResolutionAnimator), "Already moved down", LogKind::Error);
    BumpedDown = true;
}

std::string BlanksResolutionAnimator::ButtonTracker::ToString() const {
    return "\"" + (Button ? Button->Word() : std::string()) + "\" from " + std::to_string(CurrentPosition) + " to " +
           std::to_string(TargetPosition);
}

// Gives every button one tracker, in three passes of choice: a right word stays where it is, a
// slot that is wrong or empty claims a word that fits it, and whatever is left over belongs
// nowhere and gets the target -1.
std::vector<BlanksResolutionAnimator::ButtonTracker> BlanksResolutionAnimator::CreateTrackers(
    const std::vector<Ref<BlanksTextButton>>& buttons, const Placeholders& placeholders) {
    std::vector<ButtonTracker> trackers;
    const auto tracked = [&](const Ref<BlanksTextButton>& button) {
        return std::ranges::any_of(trackers, [&](const ButtonTracker& tracker) { return tracker.Button == button; });
    };
    for (const auto& [position, placeholder] : placeholders) {
        if (!placeholder) continue;
        if (placeholder->IsCurrentWordCorrect()) {
            trackers.push_back(
                {placeholder->DelegatedButton(), position, position, false, false, placeholder, placeholder});
            continue;
        }
        // The same word may be needed twice. Say slots 1 and 4 both want "the", slot 1 holds
        // "cat", slot 4 holds one "the" and the other is in the pool. Slot 1 comes first and must
        // not claim the word in slot 4, which is right there but not tracked yet; the check on its
        // holder skips it, and the pool's "the" is taken. Without that check the word in slot 4
        // would end up with two trackers.
        const auto belonging = std::ranges::find_if(buttons, [&](const Ref<BlanksTextButton>& button) {
            if (!button || button->Word() != placeholder->CorrectWord() || tracked(button)) return false;
            const Ref<BlanksPlaceholder> holder = PlaceholderAt(PositionOf(button, placeholders), placeholders);
            return !holder || !holder->IsCurrentWordCorrect();
        });
        // No free word fits this slot, so none will fly to it. A wrong word in it is still picked
        // up by the loop below.
        if (belonging == buttons.end()) continue;
        const int current = PositionOf(*belonging, placeholders);
        trackers.push_back(
            {*belonging, current, position, false, false, placeholder, PlaceholderAt(current, placeholders)});
    }
    for (const Ref<BlanksTextButton>& button : buttons) {
        if (!button || tracked(button)) continue;
        const int current = PositionOf(button, placeholders);
        trackers.push_back({button, current, -1, false, false, nullptr, PlaceholderAt(current, placeholders)});
    }
    // Slot words in the order of the sentence, then pool words, which all share one key and keep
    // their order because the sort is stable. The choice of the final slot word relies on this.
    std::ranges::stable_sort(trackers, {}, [](const ButtonTracker& tracker) {
        return tracker.IsInPlaceholder() ? tracker.CurrentPosition : PoolOrder;
    });
    return trackers;
}

// Final stays false here, as it depends on the turn. An empty slot adds an empty string, so the
// selected words still match the slots one to one, in sentence order. With no slots at all the
// sentence counts as perfect.
ScoreInformation BlanksResolutionAnimator::SentenceScore(std::string gameResourceId, const Placeholders& placeholders,
                                                         float gameStartTime) {
    ScoreInformation score;
    score.Perfect = true;
    for (const auto& [position, placeholder] : placeholders) {
        if (!placeholder) continue;
        score.Perfect = score.Perfect && placeholder->IsCurrentWordCorrect();
        const Ref<BlanksTextButton>& button = placeholder->DelegatedButton();
        score.SelectedWords.push_back(button ? button->Word() : std::string());
    }
    score.StartTime = gameStartTime;
    // Taken before the first step plays, so the animation does not count towards the learner's
    // time.
    score.EndTime = static_cast<float>(Time::Now());
    score.GameResourceId = std::move(gameResourceId);
    return score;
}

// Reads the buttons and slots during the call only; the chain works on the trackers and on copies
// of the score, so neither collection has to outlive it.
Promise BlanksResolutionAnimator::ResolvePlaceholdersPromise(Ref<Component> owner, std::string gameResourceId,
                                                             const std::vector<Ref<BlanksTextButton>>& buttons,
                                                             const Placeholders& placeholders,
                                                             float placeholderResolveInterval, float gameStartTime) {
    for (const Ref<BlanksTextButton>& button : buttons) {
        const Ref<BlanksTextButtonOverlay> overlay = button ? button->Overlay() : nullptr;
        if (!overlay) continue;
        overlay->SetState(OverlayState::ResolutionAnimation);
        // Each stays on its word, hidden where a slot shows it, until its turn comes.
        const Ref<BlanksPlaceholder> placeholder = PlaceholderAt(PositionOf(button, placeholders), placeholders);
        overlay->SetTextEnabled(!placeholder);
        overlay->SetResolutionAnimationTrackTarget(RestingPlace(placeholder, button));
    }
    auto resolution = std::make_shared<Resolution>(Resolution{owner, CreateTrackers(buttons, placeholders)});
    // Happens when the list holds a null or repeated button. The resolution goes on with the
    // trackers there are.
    if (resolution->trackers.size() != buttons.size()) {
        Log::Write(typeid(BlanksResolutionAnimator), "Unable to properly map all the buttons to trackers!",
                   LogKind::Error);
    }
    const ScoreInformation sentence = SentenceScore(std::move(gameResourceId), placeholders, gameStartTime);
    const auto wait = [placeholderResolveInterval] { return Execute::Promise::Wait(placeholderResolveInterval); };

    // Every tracker adds a wait, even one whose word an earlier turn has already handled, and one
    // more wait closes the chain. With five words and an interval of 0.5 seconds the pauses alone
    // take 0.16 + 6 * 0.5 = 3.16 seconds.
    Promise steps = Execute::Promise::Wait(StartWait);
    const std::vector<ButtonTracker>& trackers = resolution->trackers;
    for (size_t i = 0; i < trackers.size(); ++i) {
        ScoreInformation score = sentence;
        // Slot words are sorted to the front, so the last of them is the one followed by a pool
        // word or by nothing.
        score.Final = trackers[i].IsInPlaceholder() && (i + 1 == trackers.size() || !trackers[i + 1].IsInPlaceholder());
        steps = steps.Then(owner, [resolution, i, score] { return AnimateInOrder(resolution, i, score); })
                    .Then(owner, wait);
    }
    return steps.Then(owner, wait);
}

// Take "cat" in slot 1 and "dog" in slot 4, each belonging in the other's slot. The turn of "cat"
// finds "dog" in its way, so "dog" is bumped while "cat" flies, then gets its own turn; the word
// in its way is "cat", already handled, so it simply flies. "dog" is also the word that belongs in
// slot 1, but that second call returns at once. Each call handles a new word or ends there, so the
// recursion always stops.
Promise BlanksResolutionAnimator::AnimateInOrder(const std::shared_ptr<Resolution>& resolution, size_t current,
                                                 const ScoreInformation& score) {
    std::vector<ButtonTracker>& trackers = resolution->trackers;
    ButtonTracker& tracker = trackers[current];
    if (tracker.Handled) return Promise::Resolved();
    // Before any other word is looked at, or two words that swap slots would call each other
    // without end.
    tracker.SetHandled();

    std::optional<size_t> occupant;
    if (tracker.TargetPlaceholder) {
        // Still the learner's word, even if it has flown off by now; the handled flag tells the
        // difference. An empty slot matches no tracker.
        const Ref<BlanksTextButton>& there = tracker.TargetPlaceholder->DelegatedButton();
        for (size_t i = 0; i < trackers.size(); ++i) {
            if (trackers[i].Button == there) occupant = i;
        }
    }
    // The word that should fill the slot this one leaves, if it has not had its turn.
    std::optional<size_t> belonging;
    if (tracker.IsInPlaceholder()) {
        for (size_t i = 0; i < trackers.size() && !belonging; ++i) {
            if (!trackers[i].Handled && trackers[i].TargetPosition == tracker.CurrentPosition) belonging = i;
        }
    }

    const Ref<Component>& owner = resolution->owner;
    Promise step;
    if (!occupant || *occupant == current || trackers[*occupant].Handled) {
        step = Animate(resolution, current, score);
    } else {
        const size_t pushed = *occupant;
        const Ref<BlanksPlaceholder> slot = tracker.TargetPlaceholder;
        const Promise bump = Execute::Promise::Wait(BumpDelay).Then(
            owner, [resolution, pushed, slot] { return BumpDown(resolution, pushed, slot); });
        // Waits for both the flight and the bump, so the pushed word sets off from where it came
        // to rest.
        step = Promise::All({Animate(resolution, current, score), bump}).Then(owner, [resolution, pushed, score] {
            return AnimateInOrder(resolution, pushed, score);
        });
    }
    if (belonging && *belonging != current) {
        const size_t next = *belonging;
        step = step.Then(owner, [resolution, next, score] { return AnimateInOrder(resolution, next, score); });
    }
    return step;
}

Promise BlanksResolutionAnimator::BumpDown(const std::shared_ptr<Resolution>& resolution, size_t target,
                                           const Ref<BlanksPlaceholder>& placeholder) {
    ButtonTracker& tracker = resolution->trackers[target];
    if (!placeholder || placeholder->DelegatedButton() != tracker.Button) {
        Log::Write(typeid(BlanksResolutionAnimator), "The provided placeholder has the wrong button! Or it was null",
                   LogKind::Error);
    }
    // Set even when there is no overlay to move. ColorOverlayAndBezierToEnd reads it to leave the
    // word where the bump put it.
    tracker.SetBumpedDown();
    if (placeholder) placeholder->FadeOutText();
    const Ref<BlanksTextButtonOverlay> overlay = tracker.Button ? tracker.Button->Overlay() : nullptr;
    if (!overlay) return Promise::Resolved();
    overlay->SetTextEnabled(true);
    // Tracking has to stop first, or it would pull the word back to its slot against the tween.
    overlay->SetResolutionAnimationTrackTarget(nullptr);
    const float height = placeholder ? RectTransformExtensions::WorldRect(placeholder->GetRectTransform()).height : 0;
    Transform& transform = overlay->GetTransform();
    // Downwards by 1.2 slot heights: a slot 50 units high moves its word by 60.
    return Tweens::Move(transform, transform.Position() - Vector3(0, BumpDistance * height, 0), AnimationDuration)
        .AsPromise();
}

// Four cases: a pool word that belongs nowhere vanishes, a slot word that belongs nowhere flies
// back to the pool, a right word stays put while its slot scores, and any other word flies to its
// slot, which scores once it has arrived.
Promise BlanksResolutionAnimator::Animate(const std::shared_ptr<Resolution>& resolution, size_t index,
                                          const ScoreInformation& score) {
    const ButtonTracker& tracker = resolution->trackers[index];
    const Ref<BlanksTextButton> button = tracker.Button;
    const Ref<BlanksPlaceholder> target = tracker.TargetPlaceholder;
    const Ref<BlanksTextButtonOverlay> overlay = button ? button->Overlay() : nullptr;
    if (!overlay) return Promise::Resolved();
    overlay->SetTextEnabled(true);
    // Ahead of AdjustBarSize in every case, since the slot refuses to fade its text while that
    // runs.
    if (tracker.CurrentPlaceholder) tracker.CurrentPlaceholder->FadeOutText();
    const Ref<Component>& owner = resolution->owner;
    // The slot judges by its own button, so the right word flying in does not earn points for a
    // slot that was wrong.
    const auto scoreTarget = [target, score] {
        if (!target) return Promise::Resolved();
        target->HandleScoring(score);
        return Execute::RoutineAsPromise(target->AdjustBarSize(BarDuration), *target);
    };

    if (!tracker.BelongsInPlaceholder()) {
        Log::Write(typeid(BlanksResolutionAnimator),
                   "This word does not belong in a placeholder: " + tracker.ToString(), LogKind::Info);
        if (!tracker.IsInPlaceholder()) return overlay->AnimateTextColor(Color(0, 0, 0, 0), 0);
        return ColorOverlayAndBezierToEnd(resolution, index).Then(owner, [button] {
            button->EnableIndicator(false, 1, 0);
        });
    }
    if (tracker.CorrectlyPlaced()) {
        Log::Write(typeid(BlanksResolutionAnimator), "This word is correctly placed: " + tracker.ToString(),
                   LogKind::Info);
        button->EnableIndicator(true, 1, 1);
        target->HandleScoring(score);
        return Promise::All({ColorOverlayAndBezierToEnd(resolution, index),
                             Execute::RoutineAsPromise(target->AdjustBarSize(BarDuration), *target)});
    }
    Log::Write(typeid(BlanksResolutionAnimator),
               "This word is incorrectly placed (or incorrectly not placed): " + tracker.ToString(), LogKind::Info);
    const bool wasPlaced = tracker.IsInPlaceholder();
    return ColorOverlayAndBezierToEnd(resolution, index)
        .Then(owner,
              [button, wasPlaced] {
                  if (wasPlaced) {
                      button->EnableIndicator(false, 1, 1);
                  } else {
                      button->EnableIndicator(true, 0);
                  }
              })
        .Then(owner, scoreTarget);
}

// Short flights put both handles on the start, which also covers a word that is already there.
// Otherwise the first handle is the whole way turned by 45 degrees and the second is the end
// itself: from (0, 0) to (100, 0) the first lies near (70.7, 70.7), so the path bows to one side
// and then closes in on its goal.
std::pair<Vector3, Vector3> BlanksResolutionAnimator::ConfigureBezierHandles(Vector3 start, Vector3 end) {
    if (glm::distance(start, end) < ShortFlight) return {start, start};
    const Vector3 way = end - start;
    const float angle = glm::radians(45.0f);
    const Vector3 turned(way.x * std::cos(angle) - way.y * std::sin(angle),
                         way.x * std::sin(angle) + way.y * std::cos(angle), way.z);
    return {start + turned, end};
}

// Expects the button to have an overlay; Animate has checked that.
Promise BlanksResolutionAnimator::ColorOverlayAndBezierToEnd(const std::shared_ptr<Resolution>& resolution,
                                                             size_t index) {
    const ButtonTracker& tracker = resolution->trackers[index];
    const Ref<BlanksTextButtonOverlay> overlay = tracker.Button->Overlay();
    const Ref<BlanksTextButton> button = tracker.Button;
    const Ref<BlanksPlaceholder> target = tracker.TargetPlaceholder;
    const auto start = [overlay] { return overlay->GetTransform().Position(); };
    const BlanksTextButtonOverlay::PositionProvider end = RestingPlace(target, button);
    // The handles are fixed now, while the flight reads its two ends again at take-off.
    const auto [startHandle, endHandle] = ConfigureBezierHandles(start(), end());

    const ThemeColors& theme = ThemeColors::Current();
    const bool belongs = tracker.BelongsInPlaceholder();
    const bool correctlyPlaced = tracker.CorrectlyPlaced();
    // Negative covers a word in the wrong slot as well as one that belongs nowhere. A fitting word
    // left in the pool gets a pale form of the positive colour, made opaque against white.
    Color color = theme.Negative;
    if (correctlyPlaced) {
        color = theme.Positive;
    } else if (belongs && !tracker.IsInPlaceholder()) {
        color = ColorUtility::FromRgbaToOpaqueRgb(theme.Positive.WithAlpha(PaleAlpha), Color::White());
    }
    overlay->SetTextBold(belongs);
    // The overlay takes over exactly where the slot's letters were. A bumped word is already on
    // its way and would jump back.
    if (tracker.CurrentPlaceholder && !tracker.BumpedDown) {
        overlay->GetTransform().SetPosition(tracker.CurrentPlaceholder->WordPosition());
    }

    const Ref<Component>& owner = resolution->owner;
    const Promise flight = Execute::Promise::Wait(FlightDelay)
                               .Then(owner,
                                     [overlay, start, end, startHandle, endHandle, correctlyPlaced] {
                                         if (correctlyPlaced) return Promise::Resolved();
                                         overlay->SetResolutionAnimationTrackTarget(nullptr);
                                         const Ref<BezierItem> item = overlay->Object().AddComponent<BezierItem>();
                                         // The overlay is still needed after landing, to rest over
                                         // its slot or pool button.
                                         item->SetDestroyObjectOnEnd(false);
                                         return item->ConfigureAndRun(start(), end(), startHandle, endHandle,
                                                                      SpeedCurve(), ScaleCurve(), RotationCurve());
                                     })
                               .Then(owner, [overlay, end, belongs, correctlyPlaced] {
                                   // Upright again before tracking resumes, whatever turn the
                                   // flight ended on.
                                   overlay->GetTransform().SetLocalRotation(Quaternion(1, 0, 0, 0));
                                   overlay->SetResolutionAnimationTrackTarget(end);
                                   // Only a word that flew into a slot changes to the primary
                                   // colour; the others keep the colour of their verdict.
                                   if (!belongs || correctlyPlaced) return Promise::Resolved();
                                   return overlay->AnimateTextColor(ThemeColors::Current().Primary, WhitenDuration);
                               });
    // All three run side by side, and the next step waits for the slowest.
    return Promise::All(
        {overlay->AnimateTextColor(color, RecolorDuration),
         overlay->AnimateFontSize(belongs ? overlay->PlacedFontSize() : overlay->ReturnedFontSize(), AnimationDuration),
         flight});
}

}  // namespace Praxim
