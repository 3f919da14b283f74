/*
 * Runs a quiz on screen, one question panel after another, or a single element on its own. The
 * next question is always built ahead into a free slideshow slot, so continuing only slides it in
 * and then prepares the one after. A panel passes through four references: preloaded, current,
 * last while it slides out, and unload until the next question destroys it. The continue button is
 * driven by updates from the panel, and a tap goes first to the panel as a possible answer and
 * moves on only if the panel does not use it.
 */
#include "app/questions/QuestionsPage.h"

#include "app/duel/DuelManager.h"
#include "app/duel/DuelPages.h"
#include "app/duel/DuelRecords.h"
#include "app/questions/panels/QuestionPanel.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/Banners.h"
#include "app/shell/chrome/TopBarManager.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/game/effects/Effects.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/core/ClassName.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameContainer.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/minigames/play/MinigameEvent.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/wiki/Wiki.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/panels/FullscreenPanelSlideshow.h"

namespace Praxim {

namespace {

/// A question that takes the continue button's tap as its answer turns the button into "Next" at once. It waits this
/// long before it takes a tap again, so that the second tap of a double tap does not skip the verdict.
constexpr float DoubleTapSeconds = 0.4f;

/// A flag of the element's own optional data.
bool HasFlag(const ResourceElement& element, std::string_view key) {
    // A missing key counts as false.
    return element.HasOptionalData() && element.TryGet<bool>(key).value_or(false);
}

/// A flag of the element's container, or else of the element.
bool HasContainerOrOwnFlag(const MinigameElementBase& element, std::string_view key) {
    const std::shared_ptr<MinigameContainer> container = element.Container();
    // Either one is enough: a container that says false does not overrule an element that says
    // true.
    return (container && HasFlag(*container, key)) || HasFlag(element, key);
}

std::string ClassName(const MinigameElementBase* element) {
    // `typeid` on the dereferenced pointer names the element's actual class, not the base, which
    // is what makes the log line in `Preload` useful.
    return element ? ShortClassName(typeid(*element)) : "nothing";
}

}  // namespace

void QuestionsPage::Describe(TypeBuilder<QuestionsPage>& type) {
    using Self = QuestionsPage;
    // Of the four properties only `IsContinueButtonEnabled` is given a setter; the others can be
    // read but not written through reflection.
    type.Base<QuizPage>()
        .Field("bubblesImageMinigameElementTemplate", &Self::bubblesImageMinigameElementTemplate)
        .Field("bubblesTextMinigameElementTemplate", &Self::bubblesTextMinigameElementTemplate)
        .Field("multipleChoiceTextMinigameElementTemplate", &Self::multipleChoiceTextMinigameElementTemplate)
        .Field("multipleChoiceImagesMinigameElementTemplate", &Self::multipleChoiceImagesMinigameElementTemplate)
        .Field("imageCarouselMinigameElementTemplate", &Self::imageCarouselMinigameElementTemplate)
        .Field("dialogueMinigameElementTemplate", &Self::dialogueMinigameElementTemplate)
        .Field("simulationMinigameElementTemplate", &Self::simulationMinigameElementTemplate)
        .Field("hotspotMinigameElementTemplate", &Self::hotspotMinigameElementTemplate)
        .Field("rankingMinigameElementTemplate", &Self::rankingMinigameElementTemplate)
        .Field("userInputMinigameElementTemplate", &Self::userInputMinigameElementTemplate)
        .Field("infoMinigameElementTemplate", &Self::infoMinigameElementTemplate)
        .Field("trueFalseMinigameElementTemplate", &Self::trueFalseMinigameElementTemplate)
        .Field("quickSwipeMinigameElementTemplate", &Self::quickSwipeMinigameElementTemplate)
        .Field("choiceChainMinigameElementTemplate", &Self::choiceChainMinigameElementTemplate)
        .Field("codeInputMinigameElementTemplate", &Self::codeInputMinigameElementTemplate)
        .Field("connectMinigameElementTemplate", &Self::connectMinigameElementTemplate)
        .Field("dropMinigameElementTemplate", &Self::dropMinigameElementTemplate)
        .Field("complianceMinigameElementTemplate", &Self::complianceMinigameElementTemplate)
        .Field("uniteMinigameElementTemplate", &Self::uniteMinigameElementTemplate)
        .Field("processStepMinigameElementTemplate", &Self::processStepMinigameElementTemplate)
        .Field("progressBar", &Self::progressBar)
        .Field("answerPanel", &Self::answerPanel)
        .Field("contentTransforms", &Self::contentTransforms)
        .Field("slideShow", &Self::slideShow)
        .Property("IsContinueButtonEnabled", &Self::IsContinueButtonEnabled, &Self::SetIsContinueButtonEnabled)
        .Property("ContinueText", &Self::ContinueText)
        .Property("Progress", &Self::Progress)
        .Property("ShowsContinueButton", &Self::ShowsContinueButton)
        .Method("OnContinueClicked", &Self::OnContinueClicked)
        .Method("OnAutoContinue", &Self::OnAutoContinue)
        .Method("OpenExitPrompt", &Self::OpenExitPrompt)
        .Method("ExitScenario", &Self::ExitScenario);
}

void QuestionsPage::Initialize() {
    EventBus::Subscribe<UINavigation::ExitScenario>({this, &QuestionsPage::OpenExitPrompt});
}

// Enabling the button also ends the lock that `OnContinueClicked` sets against a second tap.
// Disabling leaves the lock as it is.
void QuestionsPage::SetIsContinueButtonEnabled(bool value) {
    isContinueButtonEnabled.Set(value);
    if (value) hasClickedContinue = false;
}

// Both counters must be 0 before the first call, because `ShowNextQuestion` recognises the start
// of a quiz by `currentIndex`. If no question could be shown, the page is not activated over the
// result.
void QuestionsPage::StartQuiz() {
    isPlayingSingleElement = false;
    currentIndex = 0;
    progressIndex = 0;
    ShowNextQuestion();
    if (currentQuestionPanel) Object().SetActive(true);
}

// The flag is set first because `ShowPreloadedQuestion` reads it to skip the wiki lookup and to go
// home, not to the result, when the element has no panel.
void QuestionsPage::PlayMinigameElement(std::shared_ptr<MinigameElementBase> element) {
    isPlayingSingleElement = true;
    Preload(std::move(element), 0);
    ShowPreloadedQuestion(true);
}

void QuestionsPage::ShowNextQuestion() {
    // A single element has no successor, so continuing from it leads home.
    if (isPlayingSingleElement) {
        isPlayingSingleElement = false;
        QuizGUI::Instance().ShowHome();
        return;
    }
    const Ref<QuizGame> current = QuizMaster::Instance().CurrentGame;
    if (!current) return;
    QuizGame& game = *current;
    int slot = 0;
    // The first round has to fill two slots: it preloads and shows a question in slot 0 without
    // sliding, then prepares the second in slot 1. `contentTransforms` therefore needs at least
    // two entries.
    if (currentIndex == 0) {
        PreloadNextShown(game, 0);
        ShowPreloadedQuestion(true);
        // Nothing of it could be shown, and its result is on the screen already.
        if (!currentQuestionPanel) return;
        slot = 1;
    } else {
        // End is published for the old question before `currentQuestionPanel` is replaced in the
        // next call.
        if (currentQuestionPanel) EventBus::Publish<MinigameEvent::End>(currentQuestionPanel->Minigame());
        ShowPreloadedQuestion(false);
        // The slot after the one now shown, wrapping round. With three slots and `currentIndex` 1,
        // the question in slot 1 slides in and the next is built in slot 2; one step later it is
        // (2 + 1) % 3, slot 0 again.
        slot = (currentIndex + 1) % static_cast<int>(contentTransforms.size());
    }
    PreloadNextShown(game, slot);
    HandleProgressBar();
}

void QuestionsPage::PreloadNextShown(QuizGame& game, int slot) {
    // An element whose kind has no panel is logged and passed over, so that the quiz goes on.
    for (std::shared_ptr<MinigameElementBase> next = game.GetNextMinigame();; next = game.GetNextMinigame()) {
        // The pointer is copied, not moved, because the test below still needs it. A null means
        // the quiz has no more elements and ends the loop; for any other, `Preload` has just made
        // a new record, so reading its panel is valid.
        Preload(next, slot);
        if (!next || preloadedMinigame->QuestionPanel) break;
    }
}

// Returns an empty reference for an unknown kind or a null element. `dynamic_cast` also accepts
// derived classes, so a kind derived from another has to be tested before its base.
Ref<SceneObject> QuestionsPage::GetMinigamePanelFor(const MinigameElementBase* element) const {
    if (const auto* bubbles = dynamic_cast<const BubblesMinigameElement*>(element)) {
        return bubbles->IsImageAnswers ? bubblesImageMinigameElementTemplate : bubblesTextMinigameElementTemplate;
    }
    if (dynamic_cast<const MultipleChoiceTextMinigameElement*>(element))
        return multipleChoiceTextMinigameElementTemplate;
    if (dynamic_cast<const MultipleChoiceImagesMinigameElement*>(element)) {
        return HasContainerOrOwnFlag(*element, "IsDrop") ? dropMinigameElementTemplate
                                                         : multipleChoiceImagesMinigameElementTemplate;
    }
    if (dynamic_cast<const ImageCarouselMinigameElement*>(element)) return imageCarouselMinigameElementTemplate;
    if (dynamic_cast<const DialogueMinigameElement*>(element)) return dialogueMinigameElementTemplate;
    if (dynamic_cast<const SimulationMinigameElement*>(element)) return simulationMinigameElementTemplate;
    if (dynamic_cast<const HotspotMinigameElement*>(element)) {
        // Unlike "IsDrop" and "IsCompliance", this flag is read from the element alone, not from
        // its container.
        return HasFlag(*element, "IsProcessStep") ? processStepMinigameElementTemplate : hotspotMinigameElementTemplate;
    }
    if (dynamic_cast<const RankingMinigameElement*>(element)) return rankingMinigameElementTemplate;
    if (dynamic_cast<const UserInputMinigameElement*>(element)) return userInputMinigameElementTemplate;
    if (dynamic_cast<const TrueFalseMinigameElement*>(element)) return trueFalseMinigameElementTemplate;
    if (dynamic_cast<const InfoMinigameElement*>(element)) {
        return HasContainerOrOwnFlag(*element, "IsCompliance") ? complianceMinigameElementTemplate
                                                               : infoMinigameElementTemplate;
    }
    if (dynamic_cast<const ChoiceChainMinigameElement*>(element)) return choiceChainMinigameElementTemplate;
    if (dynamic_cast<const CodeInputMinigameElement*>(element)) return codeInputMinigameElementTemplate;
    if (dynamic_cast<const SwipeMinigameElement*>(element)) return quickSwipeMinigameElementTemplate;
    if (dynamic_cast<const ConnectMinigameElement*>(element)) return connectMinigameElementTemplate;
    if (dynamic_cast<const DropMinigameElement*>(element)) return dropMinigameElementTemplate;
    if (dynamic_cast<const BlanksMinigameElement*>(element)) return uniteMinigameElementTemplate;
    return nullptr;
}

void QuestionsPage::Preload(std::shared_ptr<MinigameElementBase> element, int slot) {
    if (!element) {
        preloadedMinigame.reset();
        return;
    }
    // The record is made before the template is looked up, so that the two outcomes stay distinct:
    // no record means no element is left, a record without a panel means this element cannot be
    // shown.
    preloadedMinigame = std::make_unique<PreloadedMinigame>();
    const Ref<SceneObject> panelTemplate = GetMinigamePanelFor(element.get());
    if (!panelTemplate) {
        Log::Write(this, "Could not find QuestionPanel for " + ClassName(element.get()), LogKind::Error);
        return;
    }
    SceneObject& content = contentTransforms.at(slot)->Object();
    for (const Ref<SceneObject>& child : content.Children()) {
        // Destroyed at once rather than at the end of the frame, so that the old panel does not
        // share the slot with the new one.
        if (child) child->DestroyImmediate();
    }
    const Ref<QuestionPanel> panel = Instantiate(panelTemplate)->GetComponent<QuestionPanel>();
    preloadedMinigame->QuestionPanel = panel;
    panel->SetHeightAvailable(GetRectTransform().Size().y);
    // The button listener is attached before `SetMinigame`, so updates sent while the element is
    // being set reach the page. The completion listener follows afterwards, so a completion raised
    // during that call does not.
    panel->ContinueButtonUpdate.AddListener({this, &QuestionsPage::OnContinueButtonUpdate});
    panel->SetMinigame(std::move(element));
    panel->QuestionComplete.AddListener({this, &QuestionsPage::FinalizeAnswer});
    // The panel must be in its slot before it is stretched to fill its parent.
    panel->Object().SetParent(content, Keep::LocalPlacement);
    RectTransformExtensions::FillParent(panel->GetRectTransform());
}

// Lets banners and score effects take messages again, whatever was set during the previous
// question. Either manager may be absent.
void QuestionsPage::ForceEnableVisuals() {
    if (BannerManager::Exists()) BannerManager::Instance().SetIgnoresMessages(false);
    if (Effects::Exists()) Effects::Instance().SetIgnoreScoreMessages(false);
}

void QuestionsPage::ShowPreloadedQuestion(bool snap) {
    // Reached at the end of the quiz, when nothing is preloaded, and for an element without a
    // panel.
    if (!preloadedMinigame || !preloadedMinigame->QuestionPanel) {
        UnloadAllPanels();
        if (std::exchange(isPlayingSingleElement, false)) {
            // A single element that cannot be shown has no result to show either.
            QuizGUI::Instance().ShowHome();
        } else {
            QuizGUI::Instance().ShowResult();
        }
        return;
    }
    // The order matters: the outgoing panel is remembered and stopped before
    // `currentQuestionPanel` changes, and only the panel that left one question earlier is
    // destroyed, since this one is still visible while it slides out.
    lastQuestionPanel = currentQuestionPanel;
    if (lastQuestionPanel) lastQuestionPanel->StopMinigame();
    UnloadAndDestroy(unloadQuestionPanel);

    currentQuestionPanel = preloadedMinigame->QuestionPanel;
    showsContinueButton.Set(!currentQuestionPanel->HasOwnButtons());
    ForceEnableVisuals();
    // Showing has two halves. This one runs before the slide moves; `EndShowMinigame` follows
    // directly below when snapping, or from `SlideArrived` once the slide is in place.
    currentQuestionPanel->BeginShowMinigame();
    if (snap) {
        // Before its first step the slideshow shows nothing, and going to the slide it stands on does nothing.
        if (slideShow->IsStarted()) {
            slideShow->GoToSlide(0, true);
        } else {
            slideShow->NextSlide(nullptr, true);
        }
        currentQuestionPanel->EndShowMinigame();
    } else {
        slideShow->NextSlide({this, &QuestionsPage::SlideArrived});
    }
    if (!isPlayingSingleElement) UpdateWikiLookup();
    AudioManager::Instance().PlayClipByName("NextQuestion");
    // The callback is optional, and it runs before the start event is published.
    if (onShowQuestion) onShowQuestion(*currentQuestionPanel->Minigame());
    EventBus::Publish<MinigameEvent::Start>(currentQuestionPanel->Minigame());
}

void QuestionsPage::UpdateWikiLookup() {
    const Ref<QuizGame>& game = QuizMaster::Instance().CurrentGame;
    // -1 stands for no running game or a game without a scenario.
    const int scenarioId = game && game->Scenario() ? game->Scenario()->Id : -1;
    std::vector<std::shared_ptr<Article>> articles =
        Wiki::Data().GetArticles(currentQuestionPanel->GetWikiWords(), scenarioId);
    // Must be read before the list is moved into the callback, which leaves it without its
    // articles.
    const bool found = !articles.empty();
    EventBus::Publish(UINavigation::UpdateLookup(found, Detached([articles = std::move(articles)] {
                                                     EventBus::Publish(UINavigation::ShowWikiArticles(articles, false));
                                                 })));
}

// The panel may be gone if everything was unloaded while the slide was moving. The one that slid
// out is only marked here; the next `ShowPreloadedQuestion` destroys it.
void QuestionsPage::SlideArrived() {
    if (currentQuestionPanel) currentQuestionPanel->EndShowMinigame();
    unloadQuestionPanel = lastQuestionPanel;
}

void QuestionsPage::HandleProgressBar() {
    ++currentIndex;
    const Ref<QuizGame>& game = QuizMaster::Instance().CurrentGame;
    const int numQuestions = game ? game->NumQuestions() : 0;
    // Taken before the increment, so the bar counts questions already passed, while the duel
    // display below gets the number including the current one. On the second of five, the bar
    // stands at 0.2 and the duel at 2 of 5. With no questions the bar is full, which also avoids
    // dividing by zero.
    progress.Set(numQuestions > 0 ? static_cast<float>(progressIndex) / static_cast<float>(numQuestions) : 1.0f);
    ++progressIndex;
    if (QuizMaster::Instance().GameMode == GameModes::Duel && TopBarManager::Exists()) {
        TopBarManager::Instance().SetDuelProgress(progressIndex, numQuestions);
    }
}

// A second tap is dropped until the button is enabled again; an automatic continue gets through
// regardless. The permission is cleared at once, so it serves for one call.
void QuestionsPage::OnContinueClicked() {
    if (hasClickedContinue && !allowAutoContinue) return;
    const bool tapped = !allowAutoContinue;
    allowAutoContinue = false;
    hasClickedContinue = true;
    if (nextTween) nextTween.Kill();
    // Set only while `Continue` runs, so that a `FinalizeAnswer` raised from inside it can tell
    // that this very tap gave the answer.
    answeringByTap = tapped;
    const bool consumed = currentQuestionPanel && currentQuestionPanel->Continue(*this);
    answeringByTap = false;
    // When the panel has used the tap as its answer, the question stays on screen and a later tap
    // moves on.
    if (!consumed) ShowNextQuestion();
}

void QuestionsPage::OnAutoContinue() {
    if (allowAutoContinue) OnContinueClicked();
}

// Ends a question in one of three ways: continue by itself, offer "Next" at once when the answer
// came from something other than the continue button, or offer it after a short pause when the
// button's own tap was the answer.
void QuestionsPage::FinalizeAnswer() {
    if (currentQuestionPanel && currentQuestionPanel->ShouldAutoContinue()) {
        allowAutoContinue = true;
        OnContinueClicked();
        return;
    }
    if (!answeringByTap) {
        OnContinueButtonUpdate(ContinueButtonUpdate(true, QuestionPanel::Worded("btn_next_task")));
        return;
    }
    OnContinueButtonUpdate(ContinueButtonUpdate(false, QuestionPanel::Worded("btn_next_task")));
    // Read after the update above, which raises the counter itself. If that made it 7 and the
    // panel sends another update during the pause, the counter is 8 and the timer leaves the
    // button alone.
    const int update = continueUpdates;
    Execute::Delayed(DoubleTapSeconds,
                     {this,
                      [this, update] {
                          // Unless the button was told otherwise meanwhile.
                          if (continueUpdates == update) SetIsContinueButtonEnabled(true);
                      }},
                     true);
}

void QuestionsPage::OnContinueButtonUpdate(const ContinueButtonUpdate& update) {
    // Lets the delayed enabling in `FinalizeAnswer` notice that a newer update has arrived.
    ++continueUpdates;
    continueWording = update.Wording;
    auto& languageChanged = App::State::Events::OnLanguageChanged();
    // Removed before it is added again, so that repeated updates do not pile up subscriptions.
    languageChanged.RemoveListener({this, &QuestionsPage::RewordContinueButton});
    languageChanged.Subscribe({this, &QuestionsPage::RewordContinueButton});
    continueText.Set(update.Text);
    SetIsContinueButtonEnabled(update.IsEnabled);
}

void QuestionsPage::RewordContinueButton(const std::string& /*language*/) {
    // An update may come without a wording function; its text then stays as it was when the
    // language changes.
    if (continueWording) continueText.Set(continueWording());
}

void QuestionsPage::OpenExitPrompt() {
    // Asked again while it is open, by the top bar's button and the back key at once, it is still asked once.
    if (exitPromptOpen) return;
    exitPromptOpen = true;
    Prompt::ShowPrompt(Texts::Get("txt_confirm_quit_module"), {}, Texts::Get("btn_yes"), Texts::Get("btn_no"),
                       PromptRisk::Destructive)
        .Then(this,
              [this](PromptAnswer answer) {
                  // Reset for either answer, so that the prompt can be opened again after a
                  // refusal.
                  exitPromptOpen = false;
                  if (answer == PromptAnswer::Accept) ExitScenario();
              })
        .Done();
}

// Outside a duel this goes back and ends the game. In a duel it also detaches the record, restores
// the default mode and the menu bar, and then chooses the next page by the player's role.
void QuestionsPage::ExitScenario() {
    if (QuizMaster::Instance().GameMode != GameModes::Duel) {
        QuizGUI::Instance().GoBack();
        CleanUpAndExit();
        return;
    }
    const auto record = DuelManager::Exists() ? DuelManager::Instance().CurrentRecord() : nullptr;
    if (record) record->RemoveAsListener();
    // Reset before `CleanUpAndExit`, so the game is finished with the mode already back at
    // default.
    QuizMaster::Instance().GameMode = GameModes::Default;
    QuizGUI::Instance().ShowTopBar(true, TopBarState::Menu);
    CleanUpAndExit();
    // The record was fetched at the top and is still used here, after the game has ended. Without
    // a record, or for the other role, the duel home page opens.
    if (record && record->Role() == DuelRecord::Roles::Recipient) {
        // A challenge that was answered in part is answered all the same.
        DuelResultPage::PersistData();
    } else {
        QuizGUI::Instance().ShowPage("DuelHomePage", false);
    }
}

void QuestionsPage::CleanUpAndExit() {
    UnloadAllPanels();
    // A reference of its own keeps both calls on the same game, even if `CurrentGame` changes
    // during the first.
    if (const Ref<QuizGame> game = QuizMaster::Instance().CurrentGame) {
        game->FinishGame(false);
        game->Quit();
    }
}

// Takes the reference itself, so the caller's field is emptied too. An empty or already doomed
// panel is not unloaded again.
void QuestionsPage::UnloadAndDestroy(Ref<QuestionPanel>& panel) {
    if (panel && !panel->IsDoomed()) {
        panel->Unload();
        panel->Object().Destroy();
    }
    panel = nullptr;
}

// After a slide has arrived, `lastQuestionPanel` and `unloadQuestionPanel` refer to the same
// panel; the check in `UnloadAndDestroy` keeps it from being unloaded twice.
void QuestionsPage::UnloadAllPanels() {
    UnloadAndDestroy(currentQuestionPanel);
    UnloadAndDestroy(lastQuestionPanel);
    UnloadAndDestroy(unloadQuestionPanel);
    // With no question on screen there is nothing to look up: the result, the map and the next learner's pages would
    // otherwise keep the last question's articles in the top bar.
    EventBus::Publish(UINavigation::UpdateLookup(false, nullptr));
}

// Unloads the current and the preloaded panel but destroys neither, and both references stay set.
void QuestionsPage::UnloadDuelPanels() {
    if (currentQuestionPanel) currentQuestionPanel->Unload();
    if (preloadedMinigame && preloadedMinigame->QuestionPanel) preloadedMinigame->QuestionPanel->Unload();
}

}  // namespace Praxim
