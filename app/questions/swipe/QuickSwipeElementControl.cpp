/*
 * Runs a question in which items travel along a lane and are dragged to a left or right bucket. A
 * countdown leads to StartItems, and CreateAnswer then sends one item per interval by rescheduling
 * itself. Items report back through OnButtonReleased and OnButtonReachedDestination; a verdict
 * goes through Judge, which has the item resolved, counted and scored, and the question completed
 * at the end. One handle, nextAnswerExecution, holds the pending countdown step or the next item.
 * ItemSelected, set by the items, decides whether OnUpdate lights the bucket hints or lets them
 * fade.
 */
#include "app/questions/swipe/QuickSwipeElementControl.h"

#include <algorithm>
#include <limits>

#include "app/navigation/util/Util.h"
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/questions/swipe/QuickSwipeButton.h"
#include "app/shell/game/PraximAnalytics.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "engine/platform/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/Image.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/services/content/VersionedResource.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

namespace {

/// The size of the countdown once it has given way to the items.
constexpr float CountdownShrunkScale = 0.3f;
/// An item drawn smaller to keep apart from the next stays large enough to be read and caught.
constexpr float SmallestItemScale = 0.5f;
/// After the first item is sent, before the count shows the items rather than one more.
constexpr float CounterUpdateDelaySeconds = 0.2f;
/// Of the bucket hints' alpha, a frame.
constexpr float HintFollowFactor = 0.2f;
// Passed to the element's GetTimeBonus along with the seconds that a correct answer took.
constexpr int TimeBonusBase = 20;

}  // namespace

void QuickSwipeElementControl::Describe(TypeBuilder<QuickSwipeElementControl>& type) {
    using Self = QuickSwipeElementControl;
    type.Base<QuestionPanel>()
        .Field("travelDuration", &Self::travelDuration)
        .Field("enterDuration", &Self::enterDuration)
        .Field("startCounter", &Self::startCounter)
        .Field("decrementCounterInterval", &Self::decrementCounterInterval)
        .Field("centerContainer", &Self::centerContainer)
        .Field("buttonsContainer", &Self::buttonsContainer)
        .Field("deadzone", &Self::deadzone)
        .Field("destination", &Self::destination)
        .Field("fallRotationRange", &Self::fallRotationRange)
        .Field("imageButtonTemplate", &Self::imageButtonTemplate)
        .Field("leftCanvasGroup", &Self::leftCanvasGroup)
        .Field("rightCanvasGroup", &Self::rightCanvasGroup)
        .Field("positiveParticleSystem", &Self::positiveParticleSystem)
        .Field("leftImage", &Self::leftImage)
        .Field("rightImage", &Self::rightImage)
        .Field("scaleUpAmount", &Self::scaleUpAmount)
        .Field("selectAnimationDuration", &Self::selectAnimationDuration)
        .Field("snapSpeed", &Self::snapSpeed)
        .Field("spawnPoint", &Self::spawnPoint)
        .Field("inPlayPoint", &Self::inPlayPoint)
        .Field("textButtonTemplate", &Self::textButtonTemplate)
        .Property("QuestionText", &Self::QuestionText)
        .Property("CountText", &Self::CountText)
        .Property("LeftText", &Self::LeftText)
        .Property("RightText", &Self::RightText)
        .Property("ShowLeftText", &Self::ShowLeftText)
        .Property("ShowRightText", &Self::ShowRightText);
}

void QuickSwipeElementControl::Reword() {
    if (!element) return;
    const std::string left = element->Left.Hint.Text.Value();
    const std::string right = element->Right.Hint.Text.Value();
    // The flags follow the texts, so that a bucket without a hint need not show an empty label.
    showLeftText.Set(!left.empty());
    leftText.Set(left);
    showRightText.Set(!right.empty());
    rightText.Set(right);
}

void QuickSwipeElementControl::OnMinigameSet() {
    element = std::dynamic_pointer_cast<const SwipeMinigameElement>(Minigame());
    // From here on it is only cleared, by Judge, so one wrong item settles it for the whole
    // question.
    allCorrect = true;
    if (!element) {
        Log::Write(this, "Unable to parse the Minigame to an QuickSwipeMinigameElement", LogKind::Error);
        return;
    }
    mode = element->IsImageAnswers ? Modes::Image : Modes::Text;
    travelDuration = element->TravelDuration;
    spawnInterval = element->Interval;

    Reword();

    // Hidden until ShowHint gets a sprite, so a bucket without a picture, or with one that has not
    // come yet, shows none.
    if (leftImage) leftImage->SetEnabled(false);
    if (rightImage) rightImage->SetEnabled(false);
    if (element->Left.Hint.HasImage()) {
        VersionedSprite::Get(element->Left.Hint.Image, {this, [this](const auto& sprite) { ShowHint(0, sprite); }});
    }
    if (element->Right.Hint.HasImage()) {
        VersionedSprite::Get(element->Right.Hint.Image, {this, [this](const auto& sprite) { ShowHint(1, sprite); }});
    }

    ShowQuestionText(questionText, element->Question);
    answers = element->GetRandomizedAnswers();
    if (buttonsContainer) Util::DeleteChildren(buttonsContainer->Object());
    // One more than the first number of the countdown, since BeginShowMinigame counts down at
    // once: a startCounter of 3 gives 4 here.
    actualCounter = startCounter + 1;
    countText.Set(std::to_string(actualCounter));
}

void QuickSwipeElementControl::ShowHint(int side, const std::shared_ptr<Sprite>& sprite) {
    const Ref<Praxim::Image>& hint = side == 0 ? leftImage : rightImage;
    if (!hint || !sprite) return;
    hint->SetEnabled(true);
    hint->SetSprite(sprite);
}

void QuickSwipeElementControl::BeginShowMinigame() {
    QuestionPanel::BeginShowMinigame();
    UpdateContinueButton(false, Worded("btn_next_task"));
    if (!element) return CompleteUnplayable("A quick swipe question without its element cannot be played");
    DecrementCounter();
}

// Runs once at the start and then after each interval. From 4 it shows 3, 2 and 1, an interval
// apart; the next call reaches 0 and shrinks the count, and the items start when that tween ends.
void QuickSwipeElementControl::DecrementCounter() {
    --actualCounter;
    countText.Set(std::to_string(actualCounter));
    if (actualCounter > 0) {
        nextAnswerExecution =
            Execute::Delayed(decrementCounterInterval, {this, &QuickSwipeElementControl::DecrementCounter});
        return;
    }
    if (!centerContainer) return StartItems();
    Tweens::Scale(centerContainer->GetTransform(), CountdownShrunkScale, selectAnimationDuration)
        .OnComplete({this, &QuickSwipeElementControl::StartItems});
}

void QuickSwipeElementControl::StartItems() {
    accumulatedTimeBonus = 0;
    // The first right answer is timed from here, so the countdown does not count against its
    // bonus.
    firstAnswerStartTime = static_cast<float>(Time::Now());
    if (answers.empty()) return CompleteUnplayable("A quick swipe question without items cannot be played");
    // One more than there are items, because the delayed UpdateCounter below takes one off as it
    // replaces the countdown's number. With 5 items this goes from 6 to 5, and to 0 once all five
    // are judged.
    alternativesLeft = static_cast<float>(answers.size()) + 1;
    CreateAnswer();
    Execute::Delayed(CounterUpdateDelaySeconds, {this, &QuickSwipeElementControl::UpdateCounter});
}

void QuickSwipeElementControl::UpdateCounter() {
    alternativesLeft -= 1;
    countText.Set(std::to_string(static_cast<int>(alternativesLeft)));
}

// Takes the front of the shuffled list and plans its own next run. After the last item one more
// call comes, finds the list empty and ends the chain. CheckProgressionAndReport can bring a call
// forward.
void QuickSwipeElementControl::CreateAnswer() {
    if (answers.empty() || !buttonsContainer) return;
    const std::shared_ptr<CompetenceAnswer> answer = answers.front();
    answers.erase(answers.begin());
    if (!answer) {
        Log::Write(this, "Missing answer", LogKind::Error);
        return;
    }
    QuestionAnswer questionAnswer;
    questionAnswer.AnswerResourceId = answer->ResourceId;
    questionAnswer.CompetenceAnswer = answer;
    questionAnswer.Alternative = answer->Alternative;

    const Ref<SceneObject>& itemTemplate = mode == Modes::Image ? imageButtonTemplate : textButtonTemplate;
    const Ref<QuickSwipeButton> button =
        Instantiate(itemTemplate, buttonsContainer->Object())->GetComponent<QuickSwipeButton>();
    // New items go first among their siblings, whereas a pressed item moves itself last.
    button->Object().SetAsFirstSibling();
    button->Object().SetName(answer->ResourceId);
    button->SetQuestionAnswer(std::move(questionAnswer));
    // Has to come before SetDestination and FitToLane, whose durations are read through the owner;
    // without it the item would use its fallbacks.
    button->SetOwner(*this);
    // Placed before it is sent, because the entering move begins wherever the item stands.
    if (spawnPoint) button->SetPosition(Vector2(spawnPoint->Position()));
    // Without both points the item stays put and keeps DestinationReached true, so only a release
    // can judge it.
    if (inPlayPoint && destination) {
        button->SetDestination(Vector2(inPlayPoint->Position()), Vector2(destination->Position()));
        FitToLane(*button);
    }
    nextAnswerExecution = Execute::Delayed(spawnInterval, {this, &QuickSwipeElementControl::CreateAnswer});
}

// Needs both lane points, which CreateAnswer checks before it calls, and an item that already has
// its owner.
void QuickSwipeElementControl::FitToLane(QuickSwipeButton& item) const {
    if (travelDuration <= 0 || spawnInterval <= 0) return;
    // Items follow one another down the way by the distance that the one ahead has come when the next enters, which is
    // less than it travels in the interval between them where it is still gathering speed. Where that is less than an
    // item is high, as on a tablet held upright, or for the texts on a phone, they are drawn smaller so as not to
    // overlap.
    const float way = glm::length(Vector2(destination->Position()) - Vector2(inPlayPoint->Position()));
    // With a way of 1000 and a share of 0.25 the items are 250 apart. One that is 400 high is
    // drawn at 250 / 400 = 0.625; one that is 600 high would need about 0.42 and is held at 0.5.
    const float apart = way * item.ShareOfWayAhead(spawnInterval);
    const float height = RectTransformExtensions::GetScreenRect(item.GetRectTransform()).height;
    if (height <= apart || height <= 0) return;
    item.GetTransform().SetLocalScale(Vector3(std::max(apart / height, SmallestItemScale)));
}

float QuickSwipeElementControl::ScreenDividerPosition() const {
    return CanvasSystem::Current().ScreenSize().x / 2;
}

// Greater than 0 means that x lies in the left bucket, growing towards the screen's left side. On
// a screen 1000 wide with a deadzone of 100 the bucket ends at 400, so x = 100 gives 1 - 0.25 =
// 0.75, plus AlphaPadding. The same amount decides a release and drives the hint's alpha.
float QuickSwipeElementControl::LeftAmount(float x) const {
    const float edge = ScreenDividerPosition() - deadzone;
    return x < edge ? 1 - x / edge + AlphaPadding : 0;
}

// The mirror of LeftAmount: with the same numbers the bucket begins at 600, and x = 900 gives 300
// / 400 = 0.75 plus the padding. From 400 to 600, ends included, both amounts are 0.
float QuickSwipeElementControl::RightAmount(float x) const {
    const float width = CanvasSystem::Current().ScreenSize().x;
    const float edge = ScreenDividerPosition() + deadzone;
    return x > edge ? (x - edge) / (width - edge) + AlphaPadding : 0;
}

void QuickSwipeElementControl::OnButtonReleased(QuickSwipeButton& button) {
    if (button.IsResolved() || !element) return;
    // The pointer decides, not the card, which trails behind it.
    const float x = Input::Current().PointerPosition().x;
    const bool isRight = element->IsRight(std::const_pointer_cast<CompetenceAnswer>(button.Answer().CompetenceAnswer));
    if (RightAmount(x) > 0) return Judge(button, isRight);
    // On the left an item is right exactly when it does not belong on the right.
    if (LeftAmount(x) > 0) return Judge(button, !isRight);
    // An item let go between the buckets travels on and can be caught again. One that arrived
    // while it was held gets no second arrival, so it is judged wrong here.
    if (button.DestinationReached) Judge(button, false);
}

void QuickSwipeElementControl::OnButtonReachedDestination(QuickSwipeButton& button) {
    // A held item is left to its release, so the learner can still sort it after it has arrived.
    if (button.IsResolved() || button.IsFollowingInput()) return;
    Judge(button, false);
}

// Both callers turn resolved items away first, so an item gets one verdict and is counted once.
void QuickSwipeElementControl::Judge(QuickSwipeButton& button, bool correct) {
    if (correct) {
        if (positiveParticleSystem) {
            const Ref<SceneObject> effect = Instantiate(positiveParticleSystem, Object());
            effect->GetTransform().SetPosition(button.OverlayPosition());
        }
        // Collected for the analytics call at the end of the question.
        correctList.push_back(button.Answer().AnswerResourceId);
    } else {
        allCorrect = false;
    }
    CheckProgressionAndReport(button, correct);
}

void QuickSwipeElementControl::CheckProgressionAndReport(QuickSwipeButton& button, bool correct) {
    // Resolving stops the travel and turns further presses away, so the item cannot come back for
    // another verdict while it tumbles.
    button.Resolve();
    UpdateCounter();
    PraximScoreHandler& handler = PraximScoreHandler::Instance();
    if (correct) {
        const float now = static_cast<float>(Time::Now());
        // The first right answer is timed from the start of the items and clears that time; later
        // ones are timed from the handler's start. Wrong answers add no bonus and leave the start
        // as it is.
        const float elapsed = now - firstAnswerStartTime.value_or(handler.CurrentTimeBonusStart());
        firstAnswerStartTime.reset();
        accumulatedTimeBonus += element->GetTimeBonus(elapsed, TimeBonusBase);
        Log::Write(this, "Accumulated time bonus for Quick Swipe: " + std::to_string(accumulatedTimeBonus));
    }
    const QuestionAnswer& answer = button.Answer();
    // A definition on the answer itself goes before the handler's one for the outcome.
    const ScoringDefinition definition = answer.ScoringDefinition
                                             ? *answer.ScoringDefinition
                                             : handler.GetScoringDefinition(correct, answer.CompetenceAnswer.get());
    const EventLocation location = EventLocation::Screen(Vector2(button.OverlayPosition()));

    if (IsCompleted()) {
        // Only this last event carries the accumulated bonus, even when the last item was wrong.
        // Completion is announced after the score and the analytics have gone out.
        EventBus::Publish(std::make_shared<PraximScoreEventMessage>(definition, location, correct, true, std::nullopt,
                                                                    std::nullopt, accumulatedTimeBonus));
        PraximAnalytics::Answer(element->ResourceId, static_cast<float>(Time::Now() - QuestionStartTime()), correctList,
                                allCorrect);
        accumulatedTimeBonus = 0;
        QuestionComplete.Invoke();
    } else {
        EventBus::Publish(std::make_shared<PraximScoreEventMessage>(definition, location, correct, true, std::nullopt,
                                                                    std::numeric_limits<float>::infinity()));
    }
    // The screen has emptied: the next item need not wait.
    if (buttonsContainer && buttonsContainer->Object().ChildCount() <= 1 && nextAnswerExecution) {
        // The item just resolved is still a child while it tumbles, hence the limit of 1. The
        // forced call is CreateAnswer, which does nothing when no items are left.
        nextAnswerExecution->ForceExecute();
    }
}

void QuickSwipeElementControl::OnUpdate() {
    if (!leftCanvasGroup || !rightCanvasGroup) return;
    if (!ItemSelected) {
        FadeHintsToRest();
        return;
    }
    const float x = Input::Current().PointerPosition().x;
    const auto follow = [](CanvasGroup& group, float target) {
        // Covers a fifth of the remaining way at each update: from 0 towards 1 it reaches 0.2,
        // then 0.36. The clamp keeps the target between MinAlpha and 1 whatever the padding adds.
        group.SetAlpha(std::lerp(group.Alpha(), std::clamp(target, MinAlpha, 1.0f), HintFollowFactor));
    };
    // A fade still running would work against the alpha set below.
    if (leftFadeTween) leftFadeTween.Kill();
    if (rightFadeTween) rightFadeTween.Kill();
    // Over a bucket only that bucket's hint is changed; between the two, both sink towards
    // MinAlpha.
    if (const float right = RightAmount(x); right > 0) {
        follow(*rightCanvasGroup, right);
    } else if (const float left = LeftAmount(x); left > 0) {
        follow(*leftCanvasGroup, left);
    } else {
        follow(*leftCanvasGroup, MinAlpha);
        follow(*rightCanvasGroup, MinAlpha);
    }
}

void QuickSwipeElementControl::FadeHintsToRest() {
    // The old fades go first, so that each hint has one at a time. OnUpdate has already checked
    // both groups.
    if (leftFadeTween) leftFadeTween.Kill();
    if (rightFadeTween) rightFadeTween.Kill();
    leftFadeTween = Tweens::Fade(*leftCanvasGroup, MinAlpha, selectAnimationDuration);
    rightFadeTween = Tweens::Fade(*rightCanvasGroup, MinAlpha, selectAnimationDuration);
}

std::string QuickSwipeElementControl::GetWikiWords() const {
    std::string words = QuestionText();
    // A picture question gives its question text alone. For texts, the answers of both buckets are
    // read from the element, as the answers list shrinks while items are sent.
    if (!element || mode != Modes::Text) return words;
    for (const auto* bucket : {&element->Left, &element->Right}) {
        for (const auto& answer : bucket->Answers) {
            if (answer) words += " " + answer->Alternative.Text.Value();
        }
    }
    return words;
}

void QuickSwipeElementControl::OnUnload() {
    // The handle may hold a countdown step or the next item; neither should run on an unloaded
    // panel.
    if (nextAnswerExecution) nextAnswerExecution->Cancel();
}

}  // namespace Praxim
