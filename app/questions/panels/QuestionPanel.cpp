/*
 * Carries a question panel through its life: SetMinigame gives it the element, BeginShowMinigame
 * makes it active, StopMinigame ends that and Unload drops its listeners. Derived panels add their
 * part in OnMinigameSet, Reword and OnUnload. Texts are kept as a LocalizedString or as a wording
 * that is called when the text is needed, so OnLanguageChanged can produce them again. Scores
 * leave through PublishPick on the event bus, while the continue button and the end of the
 * question go to the panel's own listeners.
 */
#include "app/questions/panels/QuestionPanel.h"

#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/questions/panels/QuizButton.h"
#include "app/shell/chrome/LoadingCircle.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "engine/core/Format.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "engine/ui/text/Text.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

void QuestionPanel::Describe(TypeBuilder<QuestionPanel>& type) {
    type.Base<ObservableBehaviour>()
        .Field("videoImageLoadingCircle", &QuestionPanel::videoImageLoadingCircle)
        .Field("hasOwnButtons", &QuestionPanel::hasOwnButtons)
        .Property("HeightAvailable", &QuestionPanel::HeightAvailable, &QuestionPanel::SetHeightAvailable)
        .Property("ShouldAutoContinue", &QuestionPanel::ShouldAutoContinue, &QuestionPanel::SetShouldAutoContinue)
        .Property("IsPanelActive", &QuestionPanel::IsPanelActive)
        .Property("HasStarted", &QuestionPanel::HasStarted)
        .Field("AnswersCreated", &QuestionPanel::AnswersCreated)
        .Field("QuestionComplete", &QuestionPanel::QuestionComplete);
}

void QuestionPanel::SetMinigame(std::shared_ptr<MinigameElementBase> value) {
    minigame = std::move(value);
    isPanelActive = false;
    auto& languageChanged = App::State::Events::OnLanguageChanged();
    // Removed before it is added, so a panel that is given a second element does not listen twice
    // and reword everything twice at each change.
    languageChanged.RemoveListener({this, &QuestionPanel::OnLanguageChanged});
    languageChanged.Subscribe({this, &QuestionPanel::OnLanguageChanged});
    shouldAutoContinue =
        minigame && minigame->HasOptionalData() && minigame->TryGet<bool>("ShouldAutoContinue").value_or(false);
    // Comes last, so that a derived panel finds the element and shouldAutoContinue already set and
    // may change the latter.
    OnMinigameSet();
}

void QuestionPanel::Unload() {
    // The listeners go first, so an event raised from OnUnload no longer reaches them.
    AnswersCreated.RemoveAllListeners();
    QuestionComplete.RemoveAllListeners();
    ContinueButtonUpdate.RemoveAllListeners();
    OnUnload();
}

void QuestionPanel::OnLanguageChanged(const std::string& /*language*/) {
    if (questionShownIn) questionShownIn->Set(questionText.Value());
    // The wording is empty until ShowFooter has been called, and WordFooter calls it without
    // testing it.
    if (footerWording) WordFooter();
    Reword();
}

void QuestionPanel::ShowFooter(const Ref<RichText>& shownIn, LabelWording wording) {
    footer = shownIn;
    footerWording = std::move(wording);
    WordFooter();
}

void QuestionPanel::WordFooter() {
    if (!footer) return;
    const std::string text = footerWording();
    footer->SetText(text);
    // An empty footer gives its line to the question's picture, which on a short screen has little room to spare.
    footer->Object().SetActive(!text.empty());
}

void QuestionPanel::UpdateContinueButton(bool isEnabled, LabelWording wording) {
    // The listener receives the wording, not a finished text, so it can ask for the words again
    // after a change of language.
    ContinueButtonUpdate.Invoke(Praxim::ContinueButtonUpdate(isEnabled, std::move(wording)));
}

void QuestionPanel::ShowQuestionText(StringObservable& shown, const LocalizedString& text) {
    // Only the address is kept, for OnLanguageChanged to write to later. The observable must
    // therefore live as long as the panel, as a member of it does.
    questionShownIn = &shown;
    questionText = text;
    shown.Set(questionText.Value());
}

LabelWording QuestionPanel::Worded(std::string token) {
    // The token is looked up at each call, not here, so the text follows the language of that
    // moment.
    return Detached([token = std::move(token)] { return Texts::Get(token); });
}

LabelWording QuestionPanel::Unworded(std::string text) {
    // Gives the same text in every language.
    return Detached([text = std::move(text)] { return text; });
}

LabelWording QuestionPanel::RemainingAnswersWording(int currentAnswers, int totalAnswers, bool blankOnOneTotal) {
    // The counts are copied as they stand now. A wording made at 1 of 3 keeps asking for 2 more,
    // so each pick needs a new one.
    return Detached([=] { return GetRemainingAnswersText(currentAnswers, totalAnswers, blankOnOneTotal); });
}

std::string QuestionPanel::GetRemainingAnswersText(int currentAnswers, int totalAnswers, bool blankOnOneTotal) {
    if (totalAnswers <= 0) {
        Log::Write(typeid(QuestionPanel), "There are no correct answers!", LogKind::Error);
        return {};
    }
    if (totalAnswers == 1 && blankOnOneTotal) return {};
    // Once nothing is left to pick, the question is over and the prompt has nothing to ask.
    if (currentAnswers >= totalAnswers) return {};
    // With 3 right answers and 1 picked, the prompt asks for 2. The returns above keep this number
    // at 1 or more.
    return Format(Texts::Get("lbl_select_num_to_continue"), totalAnswers - currentAnswers);
}

ScoringDefinition QuestionPanel::GetScoringDefinition(const QuizButton& button) const {
    const QuestionAnswer& answer = button.Answer();
    // A definition on the answer itself goes before the score handler's choice. The competence
    // answer passed to the handler is null when the answer does not come from the content.
    if (answer.ScoringDefinition) return *answer.ScoringDefinition;
    return PraximScoreHandler::Instance().GetScoringDefinition(answer.IsCorrect, answer.CompetenceAnswer.get());
}

Vector2 QuestionPanel::GetEventPosition(const QuizButton& button) const {
    const Rect rect = RectTransformExtensions::GetScreenRect(button.GetRectTransform());
    // The middle of the button's width at its largest y: a rectangle from (100, 200) to (300, 260)
    // gives (200, 260).
    return {rect.Center().x, rect.Max().y};
}

void QuestionPanel::BeginShowMinigame() {
    if (videoImageLoadingCircle) {
        // Which of the two actions runs is decided now, from the loading flags as they stand; only
        // the action itself waits for the end of the frame.
        Execute::OnEndOfFrame(isImageLoading || isVideoLoading ? Action(this, &QuestionPanel::ShowLoadingCircle)
                                                               : Action(this, &QuestionPanel::HideLoadingCircle));
    }
    // Releases a clip that MediaQuestionPanel holds back until the start. StopMinigame clears
    // isPanelActive but leaves this flag set.
    hasStarted = true;
    isPanelActive = true;
}

void QuestionPanel::ShowLoadingCircle() {
    // Tested again because this runs at the end of the frame, when the circle may be gone.
    if (videoImageLoadingCircle) videoImageLoadingCircle->StartSpinning();
}

void QuestionPanel::HideLoadingCircle() {
    if (videoImageLoadingCircle) videoImageLoadingCircle->StopSpinning();
}

void QuestionPanel::EndShowMinigame() {
    // Taken here and not in BeginShowMinigame, so the time between the two calls is not part of
    // the question's time.
    questionStartTime = Time::Now();
}

void QuestionPanel::StopMinigame() {
    isPanelActive = false;
}

void QuestionPanel::ShowCorrectHints(std::span<const Ref<QuizButton>> buttons) {
    for (const Ref<QuizButton>& button : buttons) {
        if (!button) continue;
        // Called on each button in the span without a look at whether its answer is right. Buttons
        // that were not picked are then disabled, while picked ones keep their state.
        button->ShowCorrectHint();
        if (!button->IsSelected()) button->SetIsDisabled(true);
    }
}

void QuestionPanel::CompleteUnplayable(std::string_view reason) {
    Log::Write(this, std::string(reason), LogKind::Error);
    // No pick is published, so the question ends without a score message.
    QuestionComplete.Invoke();
}

void QuestionPanel::PublishPick(const std::optional<ScoringDefinition>& definition,
                                std::optional<EventLocation> location, bool isCorrect, bool countsTowardsPercentage,
                                std::optional<std::vector<std::string>> answers, std::string overrideSound) {
    auto message = std::make_shared<PraximScoreEventMessage>(definition, std::move(location), isCorrect,
                                                             countsTowardsPercentage, std::move(answers));
    // Has to be set before the message is moved into Publish, which leaves this pointer empty.
    message->OverrideSound = std::move(overrideSound);
    EventBus::Publish(std::move(message));
}

}  // namespace Praxim
