/*
 * Plays a branching dialogue inside a question panel and collects the learner's replies.
 * BeginShowMinigame subscribes to the dialogue's events and starts it once its container has a
 * width; after that the events drive everything. Text events fill the bubble, selection events
 * build reply buttons, and a chosen reply publishes its node and score and starts a fade. During
 * that fade the text handler only notes what it would do, and OnAnswersFaded carries it out.
 * OnUnload undoes the subscriptions and ends a dialogue still running.
 */
#include "app/questions/dialogue/DialogueMinigameElementControl.h"

#include <algorithm>

#include "app/dialogue/CompetenceDialogPlayer.h"
#include "app/questions/dialogue/DialogueButton.h"
#include "app/questions/panels/FadeButtonGroup.h"
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "engine/core/Unicode.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/layout/LinearLayout.h"
#include "framework/dialog/feedback/FeedbackEventMessage.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/dialog/runtime/NodeFrames.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/components/LayoutLinks.h"
#include "framework/ui/panels/FullscreenPanelSlideshow.h"

namespace Praxim {

namespace {

constexpr char CorrectDefinition[] = "Dialogue.Correct";
constexpr char IncorrectDefinition[] = "Dialogue.Incorrect";
constexpr float FadeInSeconds = 0.3f;
/// The share of the template's spacing between the parts that a short canvas keeps.
constexpr float ShortSpacing = 0.5f;

/// A reply's words as the learner reads them: without the stage directions in square brackets.
std::string PhraseOf(const DialogNode& node) {
    // Both the font size and the shown text use this form, so hidden stage directions do not
    // shrink the letters.
    return NodeFrame::RemoveBrackets(node.GetPhrase(), BracketType::SquareBrackets, true);
}

void StopVoice() {
    if (AudioManager::Exists()) AudioManager::Instance().StopDialogPhrase();
}

}  // namespace

void DialogueMinigameElementControl::Describe(TypeBuilder<DialogueMinigameElementControl>& type) {
    using Self = DialogueMinigameElementControl;
    type.Base<QuestionPanel>()
        .Field("dialogButtonTemplate", &Self::dialogButtonTemplate)
        .Field("buttonsContainer", &Self::buttonsContainer)
        .Field("characterImage", &Self::characterImage)
        .Property("QuestionText", &Self::QuestionText)
        .Property("ShowSkipButton", &Self::ShowSkipButton)
        .Property("ShowBubble", &Self::ShowBubble)
        .Property("ReplyColor", &Self::ReplyColor)
        .Property("ReplyMark", &Self::ReplyMark)
        .Method("SkipNode", &Self::SkipNode);
}

// The limits themselves belong to the larger size: 70 characters give 45, 71 give 37, and 151 give
// 32.
int DialogueMinigameElementControl::GetFontSize(int maxCharacters) {
    if (maxCharacters > 150) return 32;
    if (maxCharacters > 70) return 37;
    return 45;
}

// The first source present decides: score definitions, then plain scores, then the node's colour.
// A list that is not empty wins even if it adds up to 0. Definitions worth 5 and -2 give 3, and
// ids that cannot be found add nothing.
int DialogueMinigameElementControl::GetScore(const DialogNode& node) {
    if (!node.ScoreDefinitions.empty()) {
        int sum = 0;
        for (const std::string& id : node.ScoreDefinitions) {
            if (const auto definition = ScoringDefinition::TryGetByResourceId(id)) sum += definition->Value();
        }
        return sum;
    }
    if (!node.Scores.empty()) {
        int sum = 0;
        for (const DialogScore& score : node.Scores) sum += score.Value;
        return sum;
    }
    const bool green = node.Meta.Color == DialogNodeMeta::GreenColor;
    // Only green and red carry a default score; any other colour is worth 0.
    if (!green && node.Meta.Color != DialogNodeMeta::RedColor) return 0;
    if (!PraximScoreHandler::Exists()) return 0;
    return PraximScoreHandler::Instance().GetScoringDefinition(green).Value();
}

void DialogueMinigameElementControl::FitTheScreen() {
    const float canvasHeight = ShortScreenHeight::CanvasHeightAbove(*this);
    // A height of 0 gives nothing to fit to, and a height already handled needs no new work.
    if (canvasHeight == 0 || canvasHeight == fittedFor || !buttonsContainer) return;
    const Ref<VerticalLayout> replies = buttonsContainer->Object().GetComponent<VerticalLayout>();
    const Ref<SceneObject> columnObject = buttonsContainer->Object().Parent();
    const Ref<VerticalLayout> column = columnObject ? columnObject->GetComponent<VerticalLayout>() : nullptr;
    if (!replies || !column) return;
    // The template's spacings are read once, before the first change. Each later fit starts from
    // them, so a spacing of 40 becomes 20 on a short canvas and 40 again on a tall one, and
    // repeated fits do not shrink it further.
    if (fittedFor < 0) {
        columnSpacing = column->Spacing();
        replySpacing = replies->Spacing();
    }
    // Recorded only once both layouts are found, so an earlier failure is tried again at the next
    // call.
    fittedFor = canvasHeight;
    const bool isShort = ShortScreenHeight::IsShort(canvasHeight);
    column->SetSpacing(isShort ? columnSpacing * ShortSpacing : columnSpacing);
    replies->SetSpacing(isShort ? replySpacing * ShortSpacing : replySpacing);
}

void DialogueMinigameElementControl::OnMinigameSet() {
    dialogue = std::dynamic_pointer_cast<const DialogueMinigameElement>(Minigame());
    if (!dialogue) {
        Log::Write(this, "DialogueMinigameElementControl created without the correct data", LogKind::Error);
        return;
    }
    buttons.clear();
    showBubble.Set(false);
}

void DialogueMinigameElementControl::BeginShowMinigame() {
    QuestionPanel::BeginShowMinigame();
    UpdateContinueButton(false, Worded("btn_next_task"));
    if (!dialogue) return;
    // Comes before the start, so that the dialogue's first events find their handlers in place.
    SubscribeToDialog(true);
    // The panel is still sliding in, inactive, so the wait runs on the scheduler.
    Execute::Routine(StartWhenPlaced(this));
}

Routine DialogueMinigameElementControl::StartWhenPlaced(Ref<DialogueMinigameElementControl> self) {
    // The scheduler may get here after the panel is gone, so the reference is tested before a
    // member is called.
    if (self) co_await self->PlaceAndStart();
}

Routine DialogueMinigameElementControl::PlaceAndStart() {
    Ref<RectTransform> container;
    const Ref<SceneObject> slot = Object().Parent();
    const Ref<SceneObject> above = slot ? slot->Parent() : nullptr;
    // The preferred container is the slideshow two levels up. Without one the character image
    // stands in, and without either the question is completed at once, so the learner is not left
    // in an empty panel.
    if (above && above->GetComponent<FullscreenPanelSlideshow>()) container = above->GetRectTransform();
    if (!container) {
        Log::Write(this,
                   "Unable to find container for this dialogue minigame in parent's parent, using image as content "
                   "container",
                   LogKind::Error);
        if (characterImage) container = characterImage->GetRectTransform();
    }
    if (!container) {
        EndDialogue();
        co_return;
    }
    // The panel can disappear during the waits below, and this reference makes that visible
    // afterwards.
    const Ref<DialogueMinigameElementControl> self = this;
    // Also ends when the container is gone; otherwise the wait would never finish. The test after
    // the waits then stops the start.
    co_await WaitUntil([container] { return !container || container->Size().x > 0; });
    co_await WaitForEndOfFrame();
    if (!self || !container) co_return;

    // Set before the start is requested, so that unloading while the dialogue is still starting
    // ends it too.
    isInDialogue = true;
    // An empty background name is passed on as no value at all, not as an empty name.
    CompetenceDialogPlayer::Instance()
        .StartDialog(dialogue->DialogueId, characterImage, *container,
                     dialogue->Background.empty() ? std::nullopt : std::optional<std::string>(dialogue->Background))
        .Then(this,
              [this](bool started) {
                  // A dialogue that fails to start sends no end event to rely on, so the question
                  // is completed here.
                  if (!started) EndDialogue();
              })
        .Done();
}

// Adding and removing share one list of events and handlers, so a new subscription made here is
// also undone on unload.
void DialogueMinigameElementControl::SubscribeToDialog(bool subscribed) {
    EventBus::SetSubscribed<DialogTextEvent>(subscribed,
                                             {this, &DialogueMinigameElementControl::DialogTextEventHandler});
    EventBus::SetSubscribed<DialogEvent::NodeSelectionRequired>(
        subscribed, {this, &DialogueMinigameElementControl::DialogSelectionHandler});
    EventBus::SetSubscribed<DialogEvent::End>(subscribed, {this, &DialogueMinigameElementControl::DialogEndHandler});
    EventBus::SetSubscribed<FeedbackEventMessage>(subscribed, {this, &DialogueMinigameElementControl::FeedbackHandler});
}

void DialogueMinigameElementControl::SkipNode() {
    // Acts on the latest text frame and does nothing before the first one has arrived.
    if (currentNodeFrame) currentNodeFrame->ForceContinue = true;
}

void DialogueMinigameElementControl::DialogTextEventHandler(DialogTextEvent& message) {
    showBubble.Set(true);
    questionText.Set(message.Text());
    currentNodeFrame = std::static_pointer_cast<TextNodeFrame>(message.NodeFrame().shared_from_this());

    const std::vector<std::shared_ptr<DialogNode>>& children = message.DialogNode()->Children;
    // Nothing follows this line, so there is nothing to skip to.
    if (children.empty()) {
        showSkipButton.Set(false);
        return;
    }
    // True only when every child is a line of the learner's. One child that is null or belongs to
    // a character makes it false, and the skip button is offered instead.
    const bool choiceFollows = std::ranges::all_of(
        children, [](const std::shared_ptr<DialogNode>& child) { return child && child->IsPlayer; });
    if (!choiceFollows) {
        if (isFadingAnswers) {
            shouldShowSkipButton = true;
        } else {
            showSkipButton.Set(true);
        }
        return;
    }
    if (isFadingAnswers) {
        shouldForceNext = true;
        // The frame is kept separately, because currentNodeFrame may already point to a later text
        // when the fade ends.
        forceNextNode = currentNodeFrame;
    } else {
        // Continues without waiting, so the replies appear while the line they answer is still in
        // the bubble.
        currentNodeFrame->ForceContinue = true;
    }
}

void DialogueMinigameElementControl::DialogSelectionHandler(DialogEvent::NodeSelectionRequired& message) {
    // Stored because they may be shown only later, from the callback of a fade that is still
    // running.
    currentAlternatives = message.Alternatives();
    if (!currentFadeGroup || currentFadeGroup->IsComplete()) {
        ShowAlternatives();
        return;
    }
    // This replaces the callback set when the reply was chosen, so it has to call OnAnswersFaded
    // itself. It is in place before ForceFade, which may complete the fade at once.
    currentFadeGroup->OnComplete = {this, [this] {
                                        OnAnswersFaded();
                                        ShowAlternatives();
                                    }};
    currentFadeGroup->ForceFade();
}

void DialogueMinigameElementControl::ShowAlternatives() {
    showSkipButton.Set(false);
    isFadingAnswers = false;
    // Drops a skip button noted during the fade, so that it cannot appear beside the new replies.
    shouldShowSkipButton = false;
    MakeButtons(currentAlternatives);
}

void DialogueMinigameElementControl::MakeButtons(const std::vector<std::shared_ptr<DialogNode>>& alternatives) {
    // Kept in the same order as the buttons, since OnAnswerSelected uses a button's index to find
    // its node.
    dialogAlternatives = alternatives;
    buttons.clear();

    size_t longest = 0;
    for (const std::shared_ptr<DialogNode>& alternative : alternatives) {
        // Counts UTF-16 units and not bytes, so an accented letter does not weigh more than a
        // plain one. The longest reply sets one size for all: lengths of 20, 60 and 90 give 37 for
        // each.
        longest = std::max(longest, Unicode::Utf16Length(PhraseOf(*alternative)));
    }
    const int fontSize = GetFontSize(static_cast<int>(longest));

    for (const std::shared_ptr<DialogNode>& alternative : alternatives) {
        const Ref<SceneObject> object = Instantiate(dialogButtonTemplate);
        const Ref<DialogueButton> button = object->GetComponent<DialogueButton>();
        if (const Ref<CanvasGroup> group = object->GetComponent<CanvasGroup>()) {
            // Starts invisible, because the fade runs from the current alpha up to 1.
            group->SetAlpha(0);
            Tweens::Fade(*group, 1, FadeInSeconds);
        }
        buttons.push_back(button);
        button->SetFontSize(fontSize);
        button->SetDialogueNode(alternative);
        button->AnswerSelected.AddListener({this, &DialogueMinigameElementControl::OnAnswerSelected});

        const int points = GetScore(*alternative);
        MediaElement text;
        text.Text.Elements.push_back({App::State::Language(), PhraseOf(*alternative)});
        const ScorePolarity polarity = PraximScoreHandler::GetScorePolarity(alternative->Meta.Color);

        QuestionAnswer answer;
        answer.AnswerResourceId = alternative->GetAudioFilename();
        answer.Alternative = std::move(text);
        // Everything but a negative colour counts as correct, including neutral and uncoloured
        // replies. For an uncoloured one, DialogueButton::Polarity() falls back on this value and
        // gives positive.
        answer.IsCorrect = polarity != ScorePolarity::Negative;
        // Applies to the next definition created, so it must stay directly before the one below.
        ScoringDefinition::SuppressNextDefinitionCreationWarning();
        answer.ScoringDefinition =
            ScoringDefinition(points > 0 ? CorrectDefinition : IncorrectDefinition, "None", points);
        button->SetQuestionAnswer(std::move(answer));
        object->SetParent(buttonsContainer->Object(), Keep::LocalPlacement);
    }
    AnswersCreated.Invoke();
}

void DialogueMinigameElementControl::OnAnswerSelected(QuizButton& chosen) {
    const bool wrong = !chosen.IsAnswerCorrect();
    for (const Ref<QuizButton>& button : buttons) {
        if (!button) continue;
        // Called for the chosen reply too, which ignores it because it is already selected.
        if (wrong) button->ShowCorrectHint();
        // The other replies are locked at once, so that no second one can be chosen during the
        // fade.
        if (!button->IsSelected()) button->SetIsDisabled(true);
    }
    const auto position = std::ranges::find(buttons, Ref<QuizButton>(&chosen));
    // A button that is not in the current set has no node to go with it, so nothing is published
    // for it.
    if (position == buttons.end()) return;
    const int index = static_cast<int>(position - buttons.begin());
    // A copy of the pointer, which keeps the node alive even if a handler of the events below
    // replaces the alternatives.
    const std::shared_ptr<DialogNode> node = dialogAlternatives.at(index);

    // Silenced before the choice is published, as stopping it afterwards could cut off the voice
    // of the next line.
    StopVoice();
    EventBus::Publish(std::make_shared<DialogEvent::NodeSelected>(node, index));
    chosen.ShowFeedback();
    // Read after ShowFeedback, which is what gives the reply its verdict colour.
    if (const auto* reply = dynamic_cast<const DialogueButton*>(&chosen)) {
        replyColor.Set(reply->BackgroundColor());
        replyMark.Set(IconName(DialogueButton::VerdictMark(reply->Polarity())));
    }

    const Rect rect = RectTransformExtensions::GetScreenRect(chosen.GetRectTransform());
    const QuestionAnswer& answer = chosen.Answer();
    // The score appears 20 pixels above the button's upper edge: a centre at 300 and a height of
    // 80 give 300 + 40 + 20 = 360.
    auto score = std::make_shared<PraximScoreEventMessage>(
        answer.ScoringDefinition, EventLocation::Screen(rect.Center().x, rect.Center().y + rect.Size().y / 2 + 20),
        answer.IsCorrect, true, std::vector<std::string>{answer.AnswerResourceId});
    if (const ScorePolarity polarity = PraximScoreHandler::GetScorePolarity(node->Meta.Color);
        polarity != ScorePolarity::None) {
        // The event's correct flag knows only two outcomes, so a neutral reply would pass for a
        // right one without this.
        score->OverrideScorePolarity = polarity;
    }
    EventBus::Publish(std::move(score));
    AlternativeSelected.Invoke(index);

    // From here until the fade ends, the text handler notes a skip or continue instead of acting
    // on it.
    isFadingAnswers = true;
    currentFadeGroup = FadeButtonGroup::Fade(buttons);
    currentFadeGroup->OnComplete = {this, &DialogueMinigameElementControl::OnAnswersFaded};
}

void DialogueMinigameElementControl::OnAnswersFaded() {
    isFadingAnswers = false;
    if (shouldShowSkipButton) showSkipButton.Set(true);
    if (shouldForceNext && forceNextNode) {
        forceNextNode->ForceContinue = true;
        // Cleared once used, so that the next fade does not force this frame again.
        shouldForceNext = false;
    }
}

void DialogueMinigameElementControl::DialogEndHandler(DialogEvent::End&) {
    EndDialogue();
}

// Reached from the end event, from a failed start and when no container is found. Clearing
// isInDialogue tells OnUnload that there is no dialogue left to end.
void DialogueMinigameElementControl::EndDialogue() {
    QuestionComplete.Invoke();
    isInDialogue = false;
    showSkipButton.Set(false);
}

void DialogueMinigameElementControl::FeedbackHandler(FeedbackEventMessage&) {}

void DialogueMinigameElementControl::OnUnload() {
    // Done first, so that ending the dialogue below does not come back as an end event and
    // complete the question of a panel that is being unloaded.
    SubscribeToDialog(false);
    StopVoice();
    // Ends the dialogue only while this panel's own is marked as running, so one started elsewhere
    // is left alone.
    if (isInDialogue && DialogManager::Exists()) DialogManager::Instance().EndDialog();
    isInDialogue = false;
}

}  // namespace Praxim
