#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/router/QuizPage.h"
#include "engine/tween/Tween.h"
#include "framework/events/binding/Observable.h"
#include "framework/services/launch/AutoInitializer.h"

namespace Praxim {

class FullscreenPanelSlideshow;
class MinigameElementBase;
class QuestionPanel;
class QuizGame;
class RectTransform;
class SceneObject;
struct ContinueButtonUpdate;

/// The page on which a scenario is played. It asks the current game for one element after another and shows each in
/// the panel of its kind, as the slides of a looping slideshow, while the next panel is already built off screen in
/// the following slot. It drives the continue button, the progress, the wiki look-up and the start and end events of
/// every question, and the way out.
///
/// A panel lives until two questions after it was shown, so the page needs three slots: then a refill never touches a
/// panel that is on screen or sliding.
class QuestionsPage final : public QuizPage, public IInitializable {
public:
    /// What was built for the next element; no panel when its kind has no template.
    struct PreloadedMinigame {
        Ref<Praxim::QuestionPanel> QuestionPanel;
    };

    static void Describe(TypeBuilder<QuestionsPage>& type);

    /// From the first question of the current game.
    void StartQuiz();
    /// Shows one element at once, with no game around it; the continue after it goes home.
    void PlayMinigameElement(std::shared_ptr<MinigameElementBase> element);

    void OnContinueClicked();
    /// Continues only when the question asked to go on by itself.
    void OnAutoContinue();
    /// Asks whether to leave the scenario.
    void OpenExitPrompt();
    /// Leaves without asking.
    void ExitScenario();
    /// Ends the game as not completed.
    void CleanUpAndExit();
    /// The panel built for the next element stays where it is.
    void UnloadAllPanels();
    /// Banners and score popups show again, after a page that hid them.
    static void ForceEnableVisuals();
    void UnloadDuelPanels();
    /// Counts one more question, for a panel that stands for several.
    void RegisterExternalProgress() { ++progressIndex; }
    void PreparePanels() {}

    void Initialize() override;

    /// The panel's template for the element, or none for a kind that has none.
    Ref<SceneObject> GetMinigamePanelFor(const MinigameElementBase* element) const;

    const Ref<RectTransform>& ProgressBar() const { return progressBar; }
    const Ref<RectTransform>& AnswerPanel() const { return answerPanel; }
    ActionOf<MinigameElementBase&>& OnShowQuestion() { return onShowQuestion; }
    const Ref<QuestionPanel>& CurrentQuestionPanel() const { return currentQuestionPanel; }

    bool IsContinueButtonEnabled() const { return isContinueButtonEnabled; }
    void SetIsContinueButtonEnabled(bool value);
    const std::string& ContinueText() const { return continueText; }
    float Progress() const { return progress; }
    /// False while the question on screen ends itself through buttons of its own.
    bool ShowsContinueButton() const { return showsContinueButton; }

private:
    void ShowNextQuestion();
    void Preload(std::shared_ptr<MinigameElementBase> element, int slot);
    void PreloadNextShown(QuizGame& game, int slot);
    void ShowPreloadedQuestion(bool snap);
    void SlideArrived();
    /// Offers the wiki's articles about the question on screen through the top bar.
    void UpdateWikiLookup();
    void HandleProgressBar();
    void FinalizeAnswer();
    void OnContinueButtonUpdate(const ContinueButtonUpdate& update);
    void RewordContinueButton(const std::string& language);
    static void UnloadAndDestroy(Ref<QuestionPanel>& panel);

    Ref<SceneObject> bubblesImageMinigameElementTemplate;
    Ref<SceneObject> bubblesTextMinigameElementTemplate;
    Ref<SceneObject> multipleChoiceTextMinigameElementTemplate;
    Ref<SceneObject> multipleChoiceImagesMinigameElementTemplate;
    Ref<SceneObject> imageCarouselMinigameElementTemplate;
    Ref<SceneObject> dialogueMinigameElementTemplate;
    Ref<SceneObject> simulationMinigameElementTemplate;
    Ref<SceneObject> hotspotMinigameElementTemplate;
    Ref<SceneObject> rankingMinigameElementTemplate;
    Ref<SceneObject> userInputMinigameElementTemplate;
    Ref<SceneObject> infoMinigameElementTemplate;
    Ref<SceneObject> trueFalseMinigameElementTemplate;
    Ref<SceneObject> quickSwipeMinigameElementTemplate;
    Ref<SceneObject> choiceChainMinigameElementTemplate;
    Ref<SceneObject> codeInputMinigameElementTemplate;
    Ref<SceneObject> connectMinigameElementTemplate;
    Ref<SceneObject> dropMinigameElementTemplate;
    Ref<SceneObject> complianceMinigameElementTemplate;
    Ref<SceneObject> uniteMinigameElementTemplate;
    Ref<SceneObject> processStepMinigameElementTemplate;
    Ref<RectTransform> progressBar;
    Ref<RectTransform> answerPanel;
    std::vector<Ref<RectTransform>> contentTransforms;
    Ref<FullscreenPanelSlideshow> slideShow;
    ActionOf<MinigameElementBase&> onShowQuestion;

    Ref<QuestionPanel> currentQuestionPanel;
    Ref<QuestionPanel> lastQuestionPanel;
    Ref<QuestionPanel> unloadQuestionPanel;
    Tween nextTween;
    int currentIndex = 0;
    int progressIndex = 0;
    std::unique_ptr<PreloadedMinigame> preloadedMinigame;
    bool allowAutoContinue = false;
    bool exitPromptOpen = false;
    bool hasClickedContinue = false;
    bool isPlayingSingleElement = false;
    /// While the current question takes the continue button's tap as its answer.
    bool answeringByTap = false;
    /// Counts what the continue button was told, so that a late enabling knows whether it still holds.
    int continueUpdates = 0;

    BoolObservable isContinueButtonEnabled{this, "IsContinueButtonEnabled"};
    StringObservable continueText{this, "ContinueText"};
    Delegate<std::string()> continueWording;
    FloatObservable progress{this, "Progress"};
    BoolObservable showsContinueButton{this, "ShowsContinueButton", true};
};

}  // namespace Praxim
