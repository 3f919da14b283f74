/*
 * Implements the panels for info pages and true/false statements, and refuses ranking and user
 * input. A request fills and shows its panel and returns a promise kept in `pending`; the
 * learner's click later resolves it with a result. For true/false statements the click first
 * publishes the score and the matching scoring definitions of the element. The refusing panels
 * reject their requests and throw if they are populated directly.
 */
#include "framework/minigames/panels/MinigamePanels.h"

#include "engine/core/Strings.h"
#include "engine/platform/Input.h"
#include "framework/minigames/panels/MediaElementView.h"
#include "framework/services/texts/Texts.h"

namespace Praxim::MinigamePanels {
namespace {

/// The definitions of the element's optional data whose ids end in one of the endings, in any case.
std::vector<ScoringDefinition> DefinitionsEndingIn(const MinigameElementBase& element,
                                                   std::initializer_list<std::string_view> endings) {
    std::vector<ScoringDefinition> chosen;
    // The check comes first because looking up optional values on a record that has none throws.
    if (!element.HasOptionalData()) return chosen;
    for (ScoringDefinition& definition : element.GetScoringDefinitions()) {
        // Only the id is lowered, so the endings must be given in lower case. "Quiz.Correct"
        // matches ".correct", while "Quiz.Incorrect" does not, because the dot is part of the
        // ending.
        const std::string id = Strings::ToLowerAscii(definition.Id());
        for (const std::string_view ending : endings) {
            if (id.ends_with(ending)) {
                chosen.push_back(std::move(definition));
                // The definition has been moved from, so a second matching ending must not add it
                // again.
                break;
            }
        }
    }
    return chosen;
}

PromiseOf<std::shared_ptr<MinigameElementResult>> NotImplemented(std::string_view kind) {
    // The failure travels in the promise, so a requester meets it where it would have received the
    // result.
    return PromiseOf<std::shared_ptr<MinigameElementResult>>::Rejected(
        NotSupportedException(std::string(kind) + " elements are not implemented by the framework's panels."));
}

}  // namespace

void SetQuestion(ObservableBehaviour& panel, std::optional<MediaElement>& question, StringObservable& questionText,
                 const MediaElement& value) {
    // An empty question never equals a value, so the first one is always set and announced.
    if (question == value) return;
    question = value;
    // `question` is a plain optional, so its change is announced by hand, after the assignment so
    // that listeners read the new value. The text is an observable and is set separately.
    panel.PropertyChanged().Invoke(panel, PropertyChangedEventArgs("Question"));
    questionText.Set(value.Text.Value());
}

void InfoPanel::Describe(TypeBuilder<InfoPanel>& type) {
    type.Base<ObservablePanel>()
        .Field("infoView", &InfoPanel::infoView)
        .Property("CanAcknowledgeInfo", &InfoPanel::CanAcknowledgeInfo)
        .Property("AcknowledgeInfoCommand",
                  [](InfoPanel& panel) -> CommandBase* { return &panel.AcknowledgeInfoCommand(); })
        .Method("AcknowledgeInfo", &InfoPanel::AcknowledgeInfo);
}

ButtonCommand& InfoPanel::AcknowledgeInfoCommand() {
    // Built on first use and then kept, so the listener is added once. It dereferences the command
    // and is therefore attached only after the command exists.
    if (!acknowledgeInfoCommand) {
        acknowledgeInfoCommand = std::make_unique<ButtonCommand>(
            Action(this, &InfoPanel::AcknowledgeInfo),
            ButtonCommand::CanExecuteDelegate(this, [this] { return CanAcknowledgeInfo(); }));
        canAcknowledgeInfo.OnChangedInternal().AddListener(
            {this, [this](const bool&) { acknowledgeInfoCommand->RaiseCanExecuteChanged(); }});
    }
    return *acknowledgeInfoCommand;
}

void InfoPanel::AcknowledgeInfo() {
    // Withdrawn before the promise resolves, so the command is already disabled when the requester
    // continues. A repeated call finds no pending promise and resolves nothing.
    canAcknowledgeInfo.Set(false);
    pending.Resolve(std::make_shared<InfoResult>(*this, CurrentElement()));
}

void InfoPanel::OnPopulate(const std::shared_ptr<InfoMinigameElement>& element) {
    if (!infoView) return;
    infoView->PopulateWith(element->Info).Then(this, [this] { canAcknowledgeInfo.Set(true); }).Done();
}

PromiseOf<InfoPanel::Result> InfoPanel::HandleRequest(std::shared_ptr<InfoMinigameElement> element) {
    Populate(std::move(element));
    Show();
    return pending.Begin();
}

void SelectableTrueFalseAnswer::Describe(TypeBuilder<SelectableTrueFalseAnswer>& type) {
    type.Base<SelectableListAlternative>().Field("value", &SelectableTrueFalseAnswer::value);
}

void TrueFalsePanel::Describe(TypeBuilder<TrueFalsePanel>& type) {
    type.Base<ObservablePanel>()
        .Field("trueSelectable", &TrueFalsePanel::trueSelectable)
        .Field("falseSelectable", &TrueFalsePanel::falseSelectable)
        .Property("PanelTitle", &TrueFalsePanel::PanelTitle)
        .Property("QuestionText", [](const TrueFalsePanel& panel) { return panel.questionText.Value(); });
}

void TrueFalsePanel::OnEnabled() {
    MinigameHandlerPanel::OnEnabled();
    Localizer::Register(Ref<ILocalizable>(this));
}

void TrueFalsePanel::OnDisabled() {
    MinigameHandlerPanel::OnDisabled();
    // A component can be disabled through its object while it is itself still enabled. The
    // registration is kept then, so a hidden panel still follows a change of language.
    if (!Enabled()) Localizer::Unregister(Ref<ILocalizable>(this));
}

void TrueFalsePanel::Localize() {
    // The title arrives later, and until then, or if it fails, the panel keeps the one it had, at
    // first "True or False?".
    Texts::GetEventually("minigame.true_or_false.panel.title")
        .Then(this, [this](const std::string& title) { panelTitle.Set(title); })
        .Catch(this,
               [this](const Error& error) {
                   Log::Write(this, "No title for the true/false panel: " + error.Message(), LogKind::Warning);
               })
        .Done();
}

void TrueFalsePanel::OnPopulate(const std::shared_ptr<TrueFalseMinigameElement>& element) {
    SetQuestion(*this, question, questionText, element->Question);
    for (const Ref<SelectableTrueFalseAnswer>& button : {trueSelectable, falseSelectable}) {
        if (!button) continue;
        button->Initialize();
        button->OnSelected().Subscribe({this, &TrueFalsePanel::OnAnswerSelected});
    }
}

PromiseOf<TrueFalsePanel::Result> TrueFalsePanel::HandleRequest(std::shared_ptr<TrueFalseMinigameElement> element) {
    // The promise begins before the buttons are wired and shown, so an answer always finds a
    // request to resolve.
    const PromiseOf<Result> result = pending.Begin();
    Populate(std::move(element));
    Show();
    return result;
}

void TrueFalsePanel::OnAnswerSelected(SelectableListAlternative& selected) {
    const std::shared_ptr<TrueFalseMinigameElement>& element = CurrentElement();
    if (!element) return;
    // Both buttons stop responding before anything is published, so that one statement is not
    // answered twice.
    for (const Ref<SelectableTrueFalseAnswer>& button : {trueSelectable, falseSelectable}) {
        if (button) button->SetIsResponsive(false);
    }
    const EventLocation location = EventLocation::Screen(Ref<RectTransform>(&selected.GetRectTransform()));
    const auto& answer = static_cast<SelectableTrueFalseAnswer&>(selected);
    // Correct means matching the statement, not choosing true: the false button is correct when
    // the answer is false.
    const bool correct = answer.Value() == element->Answer;
    PublishScore(correct ? "Minigames.TrueOrFalse.Correct" : "Minigames.TrueOrFalse.Incorrect", location);
    // A right answer publishes ids ending in ".correct" or ".gain", a wrong one those ending in
    // ".incorrect" or ".loss". An element without optional data publishes just the score above.
    for (const ScoringDefinition& definition : correct ? DefinitionsEndingIn(*element, {".correct", ".gain"})
                                                       : DefinitionsEndingIn(*element, {".incorrect", ".loss"})) {
        EventBus::Publish(definition.CreateEvent(location));
    }
    // Resolved last, so the scoring events are out before the requester moves on to its next step.
    pending.Resolve(std::make_shared<TrueFalseResult>(*this, element));
}

void RankingPanel::Describe(TypeBuilder<RankingPanel>& type) {
    type.Base<ObservablePanel>();
}

bool RankingPanel::ValidateElement(const RankingMinigameElement& element, std::string& error) {
    // The error tells an element without answers from one with a single answer, which leaves
    // nothing to order.
    if (element.Answers.empty()) {
        error = "has no answers";
    } else if (element.Answers.size() == 1) {
        error = "must have at least two answers";
    } else {
        error.clear();
    }
    return false;
}

void RankingPanel::OnPopulate(const std::shared_ptr<RankingMinigameElement>&) {
    // Reached only by populating the panel directly, since `HandleRequest` rejects without calling
    // it.
    throw NotSupportedException("Ranking elements are not implemented by the framework's panels.");
}

PromiseOf<RankingPanel::Result> RankingPanel::HandleRequest(std::shared_ptr<RankingMinigameElement>) {
    return NotImplemented("Ranking");
}

void UserInputPanel::Describe(TypeBuilder<UserInputPanel>& type) {
    type.Base<ObservablePanel>();
}

void UserInputPanel::OnPopulate(const std::shared_ptr<UserInputMinigameElement>&) {
    // As with ranking, a direct population throws, while a request gets a rejected promise.
    throw NotSupportedException("User input elements are not implemented by the framework's panels.");
}

PromiseOf<UserInputPanel::Result> UserInputPanel::HandleRequest(std::shared_ptr<UserInputMinigameElement>) {
    return NotImplemented("User input");
}

}  // namespace Praxim::MinigamePanels
