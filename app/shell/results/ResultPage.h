#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/router/QuizPage.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class GridLayout;
class HighscoreView;
class MediaPanel;
class QuizGame;
class Scenario;
struct ScenarioFeedback;
class VerticalLayout;

/// The page after the last question: it finishes the game, which records and reports the play, and shows the
/// scenario's name, this play's score and stars, whether it is certified and perfected, its feedback and highscores.
class ResultPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<ResultPage>& type);

    /// Shows the application controller's current game.
    void ShowResults();
    void SetGame(Ref<QuizGame> game);

    void OnPlayAgain();
    void OnPlayAnother();
    void OnGotoHighscores();
    /// Opens the introduction of the scenario after this one in its category.
    void OnNextScenarioClicked();

    const std::string& ModuleName() const { return moduleName; }
    int Score() const { return score; }
    int Stars() const { return stars; }
    bool ShowScore() const { return showScore; }
    bool IsCertified() const { return isCertified; }
    bool IsPerfected() const { return isPerfected; }
    bool DisableButtons() const { return disableButtons; }
    /// Offered where the project asks for a way to the next and previous scenario, and the next one is open.
    bool ShowNextScenarioButton() const { return showNextScenarioButton; }
    const std::string& NextScenarioName() const { return nextScenarioName; }

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnUpdate() override {
        FitTheScreen();
        KeepThePictureWholeOrOutOfView();
    }
    /// On a short screen (a tablet's 3:4) the highscores come before the picture, under a tighter summary, and the two
    /// choices stand side by side, so that several rows show above them; a phone keeps them one above the other.
    void FitTheScreen();
    /// Under the highscores, a picture that would begin in view and end under the choices starts below the view
    /// instead, to be scrolled to, rather than peek out above the buttons.
    void KeepThePictureWholeOrOutOfView();
    void HandleCertsAndSurveys();
    void ShowSurveys();
    /// Whether the learner still sees this page, rather than one they have gone on to.
    bool IsShown() const;
    /// Empties the list, to be filled for the new game, and picks the board that the project's features ask for.
    void ClearHighscores();
    void ShowFeedback(const ScenarioFeedback& feedback);
    void ShowHighscoreContent(bool show);
    void OfferNextScenario(const Scenario& played);
    /// The names of the scenario played and of the next one, in the language chosen now.
    void ShowNames();

    Ref<HighscoreView> highscoreView;
    Ref<VerticalLayout> summary;
    Ref<SceneObject> starRow;
    Ref<SceneObject> mediaArea;
    Ref<GridLayout> choices;
    /// The canvas height that the layout was last fitted to.
    float fittedFor = -1;
    /// Shows the scenario's own introduction picture or video again.
    Ref<MediaPanel> mediaPanel;
    std::vector<Ref<SceneObject>> highscoreFeatureContainers;
    std::vector<Ref<SceneObject>> nonFeatureHighscoreElements;
    Ref<QuizGame> currentGame;
    std::shared_ptr<Scenario> playedScenario;
    std::shared_ptr<Scenario> nextScenario;
    /// The way to the next scenario, put away while a survey is offered, so that a tap meant for it misses nothing.
    bool nextScenarioPutAway = false;
    /// While the scenario's feedback is open the offers of certificates and surveys wait for it to close, so that no
    /// two pop-ups stand over the page at once.
    bool feedbackOpen = false;
    bool offersWaiting = false;
    StringObservable moduleName{this, "ModuleName"};
    IntObservable score{this, "Score"};
    IntObservable stars{this, "Stars"};
    BoolObservable showScore{this, "ShowScore"};
    BoolObservable isCertified{this, "IsCertified", false, {"CertifiedAlpha"}};
    BoolObservable isPerfected{this, "IsPerfected", false, {"PerfectedAlpha"}};
    BoolObservable disableButtons{this, "DisableButtons"};
    BoolObservable showNextScenarioButton{this, "ShowNextScenarioButton"};
    StringObservable nextScenarioName{this, "NextScenarioName"};
};

}  // namespace Praxim
