/*
 * Turns pointer calls from two shuffled columns of buttons into a drawn line and a verdict for
 * each pair tried. A drag starts in Select, may pass through Attach and Detach as the pointer
 * crosses other buttons, and ends in Deselect, which resolves an attached pair and then clears the
 * drag. In between, OnUpdate redraws the line from the shared from, lerp and to points. Each
 * resolved attempt is published as a score event, and the last one also records the analytics and
 * raises QuestionComplete, upon which the pairs still unmatched are joined.
 */
#include "app/questions/connect/ConnectMinigameElementControl.h"

#include "app/questions/connect/ConnectAnswerBezierLine.h"
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/game/PraximAnalytics.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "app/shell/game/effects/BezierStroke.h"
#include "app/startup/FeatureToggles.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/layout/LayoutElement.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/effects/UIParticleEffectController.h"

namespace Praxim {

namespace {

/// The line's end sits this far above the finger, so that the finger does not hide it.
constexpr float FingerLift = 75;
/// How long the hint to drag stands in for the counter.
constexpr double DragHintSeconds = 3;

}  // namespace

// The property names are the same strings that the observables in the header are constructed with,
// so the two have to be changed together.
void ConnectMinigameElementControl::Describe(TypeBuilder<ConnectMinigameElementControl>& type) {
    type.Base<QuestionPanel>()
        .Field("bezierStrokeFill", &ConnectMinigameElementControl::bezierStrokeFill)
        .Field("bezierLineStroke", &ConnectMinigameElementControl::bezierLineStroke)
        .Field("buttonMovementSpeed", &ConnectMinigameElementControl::buttonMovementSpeed)
        .Field("buttonTemplate", &ConnectMinigameElementControl::buttonTemplate)
        .Field("interactionPoint", &ConnectMinigameElementControl::interactionPoint)
        .Field("interactionPointFollowSpeed", &ConnectMinigameElementControl::interactionPointFollowSpeed)
        .Field("lineParent", &ConnectMinigameElementControl::lineParent)
        .Field("lineTemplate", &ConnectMinigameElementControl::lineTemplate)
        .Field("leftColumn", &ConnectMinigameElementControl::leftColumn)
        .Field("overlayParent", &ConnectMinigameElementControl::overlayParent)
        .Field("rightColumn", &ConnectMinigameElementControl::rightColumn)
        .Field("notSelectedColor", &ConnectMinigameElementControl::notSelectedColor)
        .Property("QuestionText", &ConnectMinigameElementControl::QuestionText)
        .Property("CounterText", &ConnectMinigameElementControl::CounterText)
        .Property("ShowDragHint", &ConnectMinigameElementControl::ShowDragHint);
}

void ConnectMinigameElementControl::OnMinigameSet() {
    accumulatedTimeBonus = 0;
    // The cast gives null for any other kind of minigame. No buttons are then made, so the methods
    // that read the element without a test are not reached through a drag.
    element = std::dynamic_pointer_cast<const ConnectMinigameElement>(Minigame());
    if (!element) {
        Log::Write(this, "Unable to parse the Minigame to an ConnectMinigameElement", LogKind::Error);
        return;
    }
    ShowQuestionText(questionText, element->Question);
    CreateButtons();
    // Has to follow CreateButtons, because the attempts it shows are counted from the placeholders
    // made there.
    UpdateCounter();
}

void ConnectMinigameElementControl::OnFirstFrame() {
    // The panel listens to its own completion event, so Report needs no direct call to reveal the
    // leftover pairs.
    QuestionComplete.AddListener({this, &ConnectMinigameElementControl::ShowUnmatchedPairs});
    if (interactionPoint) interactionPoint->Object().SetActive(false);
}

void ConnectMinigameElementControl::BeginShowMinigame() {
    QuestionPanel::BeginShowMinigame();
    UpdateContinueButton(false, Worded("btn_next_task"));
    // IsCompleted compares this count with Attempts(), so zero opens the buttons for a new round.
    selections = 0;
}

// Joins the question and both halves of each pair with spaces. A null pair is skipped, and without
// a parsed element the result is empty.
std::string ConnectMinigameElementControl::GetWikiWords() const {
    if (!element) return {};
    std::string words = element->Question.Value();
    for (const auto& pair : element->Answers) {
        if (pair) words += " " + pair->Left.Alternative.Text.Value() + " " + pair->Right.Alternative.Text.Value();
    }
    return words;
}

// CreateButton puts one placeholder per pair into the left column, so five pairs give five
// attempts. A match only reorders the placeholders, which keeps the number steady during play. The
// column must hold nothing else, or the count would be too high. Without a left column the result
// is 0, and IsCompleted() is true from the start.
int ConnectMinigameElementControl::Attempts() const {
    return leftColumn ? static_cast<int>(leftColumn->Object().Children().size()) : 0;
}

void ConnectMinigameElementControl::CreateButtons() {
    connectTextButtons.clear();
    // Only this copy of the pointers is shuffled; the element is const and keeps its own order.
    std::vector<std::shared_ptr<ConnectAnswer>> pairs;
    for (const auto& pair : element->Answers) {
        if (pair) pairs.push_back(pair);
    }
    std::ranges::shuffle(pairs, Engine::Current().State<Random>());
    for (const auto& pair : pairs) {
        const Ref<ConnectTextButton> left =
            CreateButton(ConnectTextButton::Sides::Left, pair->ResourceId, pair->Left.Alternative);
        const Ref<ConnectTextButton> right =
            CreateButton(ConnectTextButton::Sides::Right, pair->ResourceId, pair->Right.Alternative);
        if (!left || !right) continue;
        left->Counterpart = right;
        right->Counterpart = left;
        // Only the left half is listed, as the right one is reached through Counterpart. A loop
        // over the list therefore meets each pair once.
        connectTextButtons.push_back(left);
    }
}

// Makes two objects for one half: an empty placeholder that the column lays out, and the visible
// button under the overlay, which follows it. Reordering the placeholders is thus enough to make
// buttons glide, and the layout never moves a button directly. Null is returned when a column, the
// overlay or the template is missing, or when the template has no button component.
Ref<ConnectTextButton> ConnectMinigameElementControl::CreateButton(ConnectTextButton::Sides side,
                                                                   const std::string& resourceId,
                                                                   const MediaElement& half) {
    const Ref<RectTransform>& column = side == ConnectTextButton::Sides::Left ? leftColumn : rightColumn;
    if (!column || !overlayParent || !buttonTemplate) return nullptr;
    const Ref<SceneObject> placeholder = SceneObject::Create("Placeholder", column->Object());
    const Ref<LayoutElement> layout = placeholder->AddComponent<LayoutElement>();
    // Equal weights let the slots of a column share its spare space evenly.
    layout->SetFlexibleWidth(1);
    layout->SetFlexibleHeight(1);
    // The new placeholder is already a child here, so the count is at least 1. Placing each one at
    // random orders the two columns independently, so that partners do not simply face each other.
    const int count = static_cast<int>(column->Object().Children().size());
    placeholder->SetSiblingIndex(Engine::Current().State<Random>().Range(0, count));

    QuestionAnswer answer;
    // Both halves of a pair carry the same id, and Resolve compares these ids to judge a match.
    answer.AnswerResourceId = resourceId;
    answer.Alternative = half;
    const Ref<ConnectTextButton> button =
        Instantiate(buttonTemplate, overlayParent->Object())->GetComponent<ConnectTextButton>();
    if (!button) return nullptr;
    button->Object().SetName(resourceId + (side == ConnectTextButton::Sides::Left ? "-left" : "-right"));
    button->SetQuestionAnswer(std::move(answer));
    button->Init(side, placeholder, this);
    return button;
}

void ConnectMinigameElementControl::UpdateCounter() {
    // With five pairs and two attempts used it shows 3. The text is fetched again at each call,
    // which lets Reword reuse this method.
    counterText.Set(Format(Texts::Get("lbl_attempts"), Attempts() - selections));
}

// Treats the pixels as a world position at depth 0 and brings them into the overlay's space. The
// buttons are children of the overlay, so their connection points are in the same space and can be
// mixed with the result.
Vector2 ConnectMinigameElementControl::ToOverlay(Vector2 screen) const {
    if (!overlayParent) return screen;
    const Vector3 local = overlayParent->InverseTransformPoint(Vector3(screen, 0));
    return {local.x, local.y};
}

void ConnectMinigameElementControl::SetHandles(BezierStroke& stroke, ConnectTextButton::Sides side) {
    // From a left button the handles are 200 and -200, so the curve leaves to the right and
    // arrives from the left. From a right button the signs swap.
    const float x = side == ConnectTextButton::Sides::Right ? -HandleOffsetX : HandleOffsetX;
    stroke.UpdateHandles({x, 0}, {-x, 0});
}

void ConnectMinigameElementControl::Select(ConnectTextButton& button) {
    // A second press cannot take over a drag in progress, and neither a resolved button nor a
    // finished question starts one.
    if (HasSelection() || button.ResolvedState != ConnectTextButton::ResolvedStates::None || IsCompleted()) return;
    selectedButton = &button;
    for (const Ref<BezierStroke>& stroke : {bezierStrokeFill, bezierLineStroke}) {
        if (stroke) SetHandles(*stroke, button.Side);
    }
    // All three points start at the button, so the line grows out of it instead of sweeping over
    // from where the last drag ended.
    fromVector2 = lerpVector2 = toVector2 = button.ConnectionPoint();
    if (interactionPoint) interactionPoint->Object().SetActive(true);
}

void ConnectMinigameElementControl::Attach(ConnectTextButton& button) {
    // HasSelection() is tested before the sides are compared, since selectedButton may be null.
    // Comparing sides also rejects the button that the drag began on.
    if (button.ResolvedState != ConnectTextButton::ResolvedStates::None || IsCompleted() || !HasSelection() ||
        button.Side == selectedButton->Side) {
        return;
    }
    isAttached = true;
    attachedButton = &button;
    // While attached, OnUpdate leaves this point alone, so the line's end rests on the button
    // instead of following the finger.
    toVector2 = button.ConnectionPoint();
    if (interactionPoint) interactionPoint->Object().SetActive(false);
}

void ConnectMinigameElementControl::Detach() {
    // The attached button stays stored, but Deselect resolves only while this flag is set. The
    // next OnUpdate sends the line's end back to the pointer.
    isAttached = false;
}

void ConnectMinigameElementControl::OnUpdate() {
    // Checked before the selection test, because the hint appears after a release and has to
    // expire while nothing is being dragged.
    if (showDragHint && Time::Now() >= dragHintUntil) showDragHint.Set(false);
    if (!HasSelection()) return;
    const Vector2 pointer = ToOverlay(pointerPosition);
    if (interactionPoint) interactionPoint->SetAnchoredPosition(pointer);
    if (!isAttached) {
        toVector2 = pointer + Vector2(0, FingerLift);
        if (interactionPoint) interactionPoint->Object().SetActive(true);
    }
    // Each frame closes a fixed share of the remaining gap. At 0.5, a gap of 100 shrinks to 50,
    // then 25, so the end eases towards its goal.
    lerpVector2 += (toVector2 - lerpVector2) * interactionPointFollowSpeed;
    for (const Ref<BezierStroke>& stroke : {bezierStrokeFill, bezierLineStroke}) {
        if (stroke) stroke->UpdateLine(fromVector2, lerpVector2);
    }
}

void ConnectMinigameElementControl::Deselect(const PointerData& pointer) {
    // Stored first, as Resolve places the particle effect at this position.
    pointerPosition = pointer.Position;
    // A release on an attached button is an attempt. A release within the starting button is a
    // tap, which costs no attempt, and a release anywhere else just drops the line.
    if (isAttached) {
        Resolve();
    } else if (selectedButton &&
               RectTransformExtensions::GetScreenRect(selectedButton->GetRectTransform()).Contains(pointer.Position)) {
        // A tap says nothing: the learner is told how a pair is joined.
        dragHintUntil = Time::Now() + DragHintSeconds;
        showDragHint.Set(true);
    }
    // Cleared only after Resolve, which reads both references.
    selectedButton = nullptr;
    attachedButton = nullptr;
    if (interactionPoint) interactionPoint->Object().SetActive(false);
    for (const Ref<BezierStroke>& stroke : {bezierStrokeFill, bezierLineStroke}) {
        if (stroke) stroke->ClearLine();
    }
    isAttached = false;
}

void ConnectMinigameElementControl::Resolve() {
    if (!selectedButton || !attachedButton) return;
    ConnectTextButton& selected = *selectedButton;
    ConnectTextButton& attached = *attachedButton;
    // Compares ids and not the Counterpart links, so halves that share an id match even if they
    // were created as different pairs.
    const bool correct = selected.Answer().AnswerResourceId == attached.Answer().AnswerResourceId;
    if (correct) {
        selected.SetPositive();
        attached.SetPositive();
        if (UIParticleEffectController::Exists()) {
            UIParticleEffectController::Instance().SpawnPredefinedAt("StarBurst", pointerPosition);
        }
        CreateSolutionLine(selected, attached, ThemeColors::Current().Positive);
        correctList.push_back(selected.Answer().AnswerResourceId);
    } else {
        selected.SetNegative();
        attached.SetNegative();
    }
    // Comes after the verdicts because the last report raises QuestionComplete. ShowUnmatchedPairs
    // then looks for buttons still in state None, and the pair just matched must no longer be
    // among them.
    Report(selected, correct);
}

// A definition carried by the answer itself wins. Otherwise the score handler chooses one by
// correctness and the answer's competence data.
ScoringDefinition ConnectMinigameElementControl::GetScoringDefinition(const ConnectTextButton& button,
                                                                      bool correct) const {
    if (button.Answer().ScoringDefinition) return *button.Answer().ScoringDefinition;
    return PraximScoreHandler::Instance().GetScoringDefinition(correct, button.Answer().CompetenceAnswer.get());
}

void ConnectMinigameElementControl::Report(ConnectTextButton& button, bool correct) {
    // A wrong attempt counts as well, so a question can end with pairs still open.
    selections += 1;
    if (correct) {
        numCorrects += 1;
        const auto seconds = static_cast<float>(Time::Now() - PraximScoreHandler::Instance().CurrentTimeBonusStart());
        // The bonus is a running total: matches worth 10 and then 8 publish 10 and then 18.
        accumulatedTimeBonus += element->GetTimeBonus(seconds, PraximScoreHandler::TimeBonusBase);
        Log::Write(this, "Accumulated time bonus for Connect: " + std::to_string(accumulatedTimeBonus), LogKind::Info);
    }
    UpdateCounter();
    const Rect rect = RectTransformExtensions::GetScreenRect(button.GetRectTransform());
    EventBus::Publish(std::make_shared<PraximScoreEventMessage>(
        GetScoringDefinition(button, correct), EventLocation::Screen(rect.Center().x, rect.Max().y), correct, true,
        std::nullopt, std::nullopt, accumulatedTimeBonus));
    // The rest runs for the final attempt only; with four pairs that is the fourth, right or
    // wrong.
    if (selections < Attempts()) return;
    // Reset only after the event above has been built with the final total.
    accumulatedTimeBonus = 0;
    // The answer counts as correct only when every attempt matched, so three matches out of four
    // are reported as false.
    PraximAnalytics::Answer(element->ResourceId, static_cast<float>(Time::Now() - QuestionStartTime()), correctList,
                            numCorrects == selections);
    UpdateContinueButton(true, Worded("btn_next_task"));
    // IsCompleted() is already true here, so the buttons refuse input while the leftover pairs are
    // revealed.
    QuestionComplete.Invoke();
}

void ConnectMinigameElementControl::ShowUnmatchedPairs() {
    for (const Ref<ConnectTextButton>& left : connectTextButtons) {
        // A wrong attempt leaves a button in state None, so pairs that were tried and missed are
        // joined here too.
        if (!left || left->ResolvedState != ConnectTextButton::ResolvedStates::None || !left->Counterpart) continue;
        left->SetNotSelected(notSelectedColor);
        left->Counterpart->SetNotSelected(notSelectedColor);
        CreateSolutionLine(*left, *left->Counterpart, notSelectedColor);
    }
}

void ConnectMinigameElementControl::CreateSolutionLine(ConnectTextButton& a, ConnectTextButton& b, Color color) {
    if (!lineTemplate || !lineParent) return;
    // A drag may begin in either column, while the line's Init expects the left button first.
    ConnectTextButton& left = a.Side == ConnectTextButton::Sides::Left ? a : b;
    ConnectTextButton& right = a.Side == ConnectTextButton::Sides::Left ? b : a;
    const Ref<SceneObject> line = Instantiate(lineTemplate, lineParent->Object());
    if (const Ref<ConnectAnswerBezierLine> connector = line->GetComponent<ConnectAnswerBezierLine>()) {
        connector->Init(&left, &right, color);
    }
}

}  // namespace Praxim
