/*
 * Runs a question that is answered by picking bubbles, from setting them up to publishing the
 * result. OnMinigameSet makes a bubble for each answer and listens to its AnswerSelected;
 * OnAnswerSelected records the pick and ends the question at once or, when several answers are
 * required, leaves that to HandleEndOfGame. After a call to FitBubblesToPlayArea the container is
 * scaled to its parent's room, and OnLateUpdate keeps it in step. Derived panels join in through
 * SpawnArea, ClearLeftovers and OnBubbleCreated.
 */
#include "app/questions/bubbles/BubblesPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/questions/bubbles/QuizBubblesButton.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "framework/foundation/collections/MoreEnumerable.h"
#include "framework/foundation/collections/RandomHelper.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/ui/animations/PunchTween.h"

namespace Praxim {

namespace {

/// How long a right pick's text stays after its punch.
constexpr float PositiveTextSeconds = 1.2f;
/// The share of the play area that the bubbles may cover together, and of its shorter side that the widest may span.
constexpr float BubbleCover = 0.45f;
constexpr float WidestBubble = 0.9f;
/// Below this, their texts and pictures would be too small to make out; they crowd instead.
constexpr float SmallestScale = 0.35f;

}  // namespace

void BubblesPanel::Describe(TypeBuilder<BubblesPanel>& type) {
    type.Base<MediaQuestionPanel>()
        .Field("bubbleAnswersButtonTemplate", &BubblesPanel::bubbleAnswersButtonTemplate)
        .Field("buttonsContainer", &BubblesPanel::buttonsContainer)
        .Field("positiveTextTemplate", &BubblesPanel::positiveTextTemplate)
        .Field("positiveTextParent", &BubblesPanel::positiveTextParent)
        .Field("footerText", &BubblesPanel::footerText);
}

int BubblesPanel::NumberOfCorrect() const {
    if (!element) return 0;
    return static_cast<int>(
        std::ranges::count_if(element->Answers, [](const auto& answer) { return answer && answer->IsCorrect; }));
}

bool BubblesPanel::IsCorectAll() const {
    // True for an empty list as well, so the result means something only after a pick.
    return std::ranges::all_of(picks, &QuestionAnswer::IsCorrect);
}

void BubblesPanel::OnMinigameSet() {
    element = std::dynamic_pointer_cast<const BubblesMinigameElement>(Minigame());
    if (!element) {
        Log::Write(this, "Unable to parse the Element from a Minigame to an BubblesTextMinigameElement",
                   LogKind::Error);
        return;
    }
    ShowQuestion(element->Question);

    // Both lists are emptied along with the objects, or the last question's picks would count
    // towards this one.
    buttons.clear();
    picks.clear();
    for (const Ref<SceneObject>& child : buttonsContainer->Object().Children()) {
        if (child) child->DestroyImmediate();
    }
    ClearLeftovers();
    const Ref<RectTransform> area = SpawnArea();
    // Without a spawn area the bubbles gather around the anchored position (0, 0).
    const Vector2 centre = area ? area->GetRect().Center() : Vector2(0);
    Random& random = RandomHelper::Shared();
    for (const auto& answer : MoreEnumerable::Randomized(element->Answers)) {
        if (!answer) continue;
        const Ref<QuizBubblesButton> bubble =
            Instantiate(bubbleAnswersButtonTemplate)->GetComponent<QuizBubblesButton>();
        bubble->Object().SetParent(buttonsContainer->Object(), Keep::LocalPlacement);
        bubble->Object().SetName(answer->ResourceId);
        bubble->SetOwner(this);
        bubble->AnswerSelected.AddListener({this, &BubblesPanel::OnAnswerSelected});
        bubble->SetQuestionAnswer(QuestionAnswer::Of(answer));
        buttons.push_back(bubble);
        // Each bubble gets an offset of its own on both axes, so that they do not all start on one
        // spot.
        const Vector2 offset(static_cast<float>(random.Range(-SpawnSpread, SpawnSpread)),
                             static_cast<float>(random.Range(-SpawnSpread, SpawnSpread)));
        bubble->GetRectTransform().SetAnchoredPosition(centre + offset);
        // Comes last because the hook works on a finished bubble: the image panel requests the
        // picture of its answer here, which SetQuestionAnswer must have set.
        OnBubbleCreated(*bubble);
    }
}

void BubblesPanel::FitBubblesToPlayArea() {
    const Ref<RectTransform>& container = ButtonsContainer();
    if (!container || !container->Object().Parent()) return;
    // Measures the parent, since FitContainerToParent changes the container's own size.
    const Vector2 room = container->Object().Parent()->GetRectTransform().Size();
    float covered = 0;
    float widest = 0;
    for (const Ref<QuizButton>& bubble : Buttons()) {
        if (!bubble) continue;
        const float side = RectTransformExtensions::GetWidth(bubble->GetRectTransform());
        // Counts the bubble as a circle with its width as the diameter.
        covered += std::numbers::pi_v<float> * side * side / 4;
        widest = std::max(widest, side);
    }
    // From now on the world follows its room, which the layout may still be sizing, or a turned screen resizes.
    fitsToRoom = true;
    // Stored even when the check below gives up, so that OnLateUpdate tries again once the room
    // has changed and not in every frame.
    fittedRoom = room;
    // Guards both divisions, as `covered` above zero means that `widest` is above zero too.
    if (covered <= 0 || room.x <= 0 || room.y <= 0) return;
    // The covered area grows with the square of the scale, hence the root. In a room of 1000 by
    // 800, ten bubbles 300 wide cover about 706858, so `fits` is about 0.71 and `passes` is 0.9 *
    // 800 / 300 = 2.4. The smaller one wins, and the clamp below keeps bubbles from ever being
    // enlarged.
    const float fits = std::sqrt(BubbleCover * room.x * room.y / covered);
    const float passes = WidestBubble * std::min(room.x, room.y) / widest;
    bubblesScale = std::clamp(std::min(fits, passes), SmallestScale, 1.0f);
    container->SetLocalScale(Vector3(bubblesScale, bubblesScale, 1));
    FitContainerToParent();
}

void BubblesPanel::OnLateUpdate() {
    const Ref<RectTransform>& container = ButtonsContainer();
    if (fitsToRoom && container && container->Object().Parent() &&
        container->Object().Parent()->GetRectTransform().Size() != fittedRoom) {
        FitBubblesToPlayArea();
    }
    // At scale 1 the size delta is zero whatever the room, and the last fit has already set it.
    if (bubblesScale != 1) FitContainerToParent();
}

void BubblesPanel::FitContainerToParent() {
    const Ref<RectTransform>& container = ButtonsContainer();
    if (!container || !container->Object().Parent()) return;
    // Stretched over its parent, it is as large as the parent plus its size delta, and that times its scale on screen.
    const Vector2 room = container->Object().Parent()->GetRectTransform().Size();
    // At scale 0.5 in a room 1000 wide the delta is 1000, so the container is 2000 wide and shows
    // as 1000.
    const Vector2 delta = room * (1 / bubblesScale - 1);
    // Compared first because this runs in every frame while the bubbles are scaled down.
    if (container->SizeDelta() != delta) container->SetSizeDelta(delta);
}

void BubblesPanel::BeginShowMinigame() {
    MediaQuestionPanel::BeginShowMinigame();
    ShowRemaining(0);
}

void BubblesPanel::ShowRemaining(int picked) {
    const int required = NumberOfRequired();
    // There is nothing to count down for a single required answer, nor once the last pick is made,
    // so the wording is empty then.
    const LabelWording remaining =
        required == 1 || picked >= required ? Unworded("") : RemainingAnswersWording(picked, required, true);
    ShowFooter(footerText, remaining);
    UpdateContinueButton(false, remaining);
}

void BubblesPanel::OnAnswerSelected(QuizButton& button) {
    // Recorded first, because HandleEndOfGame judges and lists all the picks, this one included.
    picks.push_back(button.Answer());
    button.ShowFeedback();
    OnPicked(button.IsAnswerCorrect());
    if (NumberOfRequired() > 1) {
        ShowRemaining(NumberOfSelected());
        HandleEndOfGame(button);
        return;
    }
    // Reached when one answer is enough: the question ends with this pick, right or wrong.
    ShowCorrectHintAll();
    PublishPick(GetScoringDefinition(button), EventLocation::Screen(GetEventPosition(button)), button.IsAnswerCorrect(),
                true, std::vector<std::string>{button.Answer().AnswerResourceId});
    QuestionComplete.Invoke();
}

void BubblesPanel::HandleEndOfGame(QuizButton& button) {
    const EventLocation location = EventLocation::Screen(GetEventPosition(button));
    if (NumberOfSelected() < NumberOfRequired()) {
        // The question goes on, so this pick is published with its own result and without ids.
        PublishPick(GetScoringDefinition(button), location, button.IsAnswerCorrect(), false, std::nullopt);
        return;
    }
    ShowCorrectHintAll();
    // The question counts as answered right only when every pick was right, not only the last one.
    const bool allCorrect = IsCorectAll();
    std::vector<std::string> ids;
    for (const QuestionAnswer& picked : picks) ids.push_back(picked.AnswerResourceId);
    // With three required and the picks right, wrong, right, the last bubble is right but the
    // result published here is wrong. The ids are in the order of picking.
    PublishPick(GetScoringDefinition(button), location, allCorrect, true, std::move(ids),
                allCorrect ? "CorrectDouble" : "");
    QuestionComplete.Invoke();
}

void BubblesPanel::ShowCorrectHintAll() {
    ShowCorrectHints(buttons);
}

void BubblesPanel::AddPositiveText(const std::string& text) {
    if (!positiveTextTemplate || !positiveTextParent) return;
    const Ref<SceneObject> shown = Instantiate(positiveTextTemplate, positiveTextParent);
    if (const Ref<TextGraphic> label = shown->GetComponentInChildren<TextGraphic>()) label->SetText(text);
    if (const Ref<PunchTweenBehaviour> punch = shown->GetComponent<PunchTweenBehaviour>()) punch->Play();
    // The text removes itself, so nobody has to keep track of it, and several may be on screen at
    // once.
    shown->Destroy(PositiveTextSeconds);
}

std::string BubblesPanel::GetWikiWords() const {
    // Falls back to the question's text while no bubbles question is set.
    return element ? WikiWordsWith(element->Answers) : QuestionText();
}

}  // namespace Praxim
