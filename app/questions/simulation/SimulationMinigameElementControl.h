#pragma once

#include <memory>

#include "app/questions/panels/QuestionPanel.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class Canvas;
class MinigameContainer;
class MissionRunner;
class Scene;
struct SimulationMinigameElement;

/// A 3D scenario as a question: the panel loads the element's set beside the quiz, hides the quiz's screen while the
/// learner walks the set, and when the set's mission is over scores each of its objectives as an answer (a succeeded
/// one right, with the element's points; any other wrong, with none), lets go of the set and shows how it went. The
/// game then reports the play as it reports any other.
class SimulationMinigameElementControl final : public QuestionPanel {
public:
    static void Describe(TypeBuilder<SimulationMinigameElementControl>& type);

    /// Reads the models of the container's sets ahead, while the learner reads what the scenario is about, so that
    /// the frame that opens a set only makes its objects.
    static void PreloadSets(const MinigameContainer& container);

    void BeginShowMinigame() override;
    int GetNumAnswers() const override { return objectives; }

    /// The set while it is loaded; null before and after.
    Ref<Scene> LoadedScene() const { return scene; }
    const Ref<MissionRunner>& Runner() const { return runner; }
    bool IsFinished() const { return isFinished; }
    /// "3 of 5 tasks done", once the mission is over.
    const std::string& SummaryText() const { return summaryText; }
    /// That the set could not be opened, when it could not; empty otherwise.
    const std::string& FailureText() const { return failureText; }

protected:
    void OnMinigameSet() override;
    void OnUnload() override;

private:
    void LoadSet();
    /// Logs why the set cannot be played, tells the learner that it could not be opened, and lets them go on.
    void Unavailable(std::string_view reason);
    void MissionFinished();
    void Reword() override;
    /// Lets go of the set and gives the quiz back its screen; nothing when no set is loaded.
    void LeaveSet();

    std::shared_ptr<const SimulationMinigameElement> simulation;
    Ref<Scene> scene;
    Ref<MissionRunner> runner;
    Ref<Canvas> quizCanvas;
    int objectives = 0;
    int succeeded = 0;
    bool isFinished = false;
    StringObservable summaryText{this, "SummaryText"};
    StringObservable failureText{this, "FailureText"};
    bool isUnavailable = false;
};

}  // namespace Praxim
