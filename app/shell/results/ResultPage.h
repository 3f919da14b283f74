#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/router/QuizPage.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class HighscoreView;
class QuizGame;
class Scenario;
struct ScenarioFeedback;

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

    const std::string& ModuleName() const { return moduleName; }
    int Score() const { return score; }
    int Stars() const { return stars; }
    bool ShowScore() const { return showScore; }
    bool IsCertified() const { return isCertified; }
    bool IsPerfected() const { return isPerfected; }
    bool DisableButtons() const { return disableButtons; }

private:
    void OnActivated() override;
    void HandleCertsAndSurveys();
    void ShowSurveys();
    /// Empties the list, to be filled for the new game, and picks the board that the project's features ask for.
    void ClearHighscores();
    void ShowFeedback(const ScenarioFeedback& feedback);
    void ShowHighscoreContent(bool show);

    Ref<HighscoreView> highscoreView;
    std::vector<Ref<SceneObject>> highscoreFeatureContainers;
    std::vector<Ref<SceneObject>> nonFeatureHighscoreElements;
    Ref<QuizGame> currentGame;
    StringObservable moduleName{this, "ModuleName"};
    IntObservable score{this, "Score"};
    IntObservable stars{this, "Stars"};
    BoolObservable showScore{this, "ShowScore"};
    BoolObservable isCertified{this, "IsCertified", false, {"CertifiedAlpha"}};
    BoolObservable isPerfected{this, "IsPerfected", false, {"PerfectedAlpha"}};
    BoolObservable disableButtons{this, "DisableButtons"};
};

}  // namespace Praxim
