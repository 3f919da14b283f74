#pragma once

#include <memory>
#include <utility>

#include "app/shell/router/QuizPage.h"
#include "engine/core/Delegate.h"
#include "framework/foundation/components/Highlander.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

class DuelArchivesPage;
class DuelHomePage;
class DuelOpponentsPage;
class DuelPairing;
class DuelPairingPage;
class DuelRecord;
class DuelResultPage;
class DuelSubjectSelectionPage;
class DuelVersusPage;
class OneClickHidePersistor;
class QuestionsPage;
class QuizPlayer;
class MinigameElementBase;
class Scenario;
enum class Codes;

/// The duel mode's controller: whether a duel can be played, the pairing being played or shown with its current
/// record, compiling a new duel (opponent, then scenario) or a random one, and starting the game through the versus
/// page. Records come from the backend, the summary lives in the duel cache. It sits beside the page router, so that
/// the pages' controls reach it.
class DuelManager final : public Highlander<DuelManager> {
public:
    static void Describe(TypeBuilder<DuelManager>& type);

    const std::shared_ptr<DuelPairing>& CurrentPairing() const { return currentPairing; }
    /// Raises `OnCurrentPairingChanged`.
    void SetCurrentPairing(std::shared_ptr<DuelPairing> pairing);
    /// The current pairing's current record, or none.
    std::shared_ptr<DuelRecord> CurrentRecord() const;

    // The pages, from the router; none when the page is missing or of another class.
    Ref<Praxim::DuelHomePage> DuelHomePage() const;
    Ref<Praxim::QuestionsPage> QuestionsPage() const;
    Ref<Praxim::DuelOpponentsPage> DuelOpponentsPage() const;
    Ref<Praxim::DuelSubjectSelectionPage> DuelSubjectSelectionPage() const;
    Ref<Praxim::DuelVersusPage> DuelVersusPage() const;
    Ref<Praxim::DuelPairingPage> DuelPairingPage() const;
    Ref<Praxim::DuelResultPage> DuelResultPage() const;
    Ref<Praxim::DuelArchivesPage> DuelArchivesPage() const;

    void ShowHomePage();
    void ShowOpponentsPage();
    void ShowArchivesPage();
    void ShowDuelSubjectSelectionPage();
    void ShowHistory();

    /// Whether a duel can be played, with the code of the first requirement that is not met.
    static std::pair<bool, Codes> RequirementsValidated();
    /// The way into the duel mode.
    void ShowBattle();
    void SetOpponent(const std::shared_ptr<QuizPlayer>& opponent);
    void SetScenario(const std::shared_ptr<Scenario>& scenario);
    void StartCompiledGame();
    void StartGameWith(std::shared_ptr<DuelRecord> duelRecord);
    void CompileNewGame();
    void CompileAndStartRandomGame();
    void Rematch(int opponentId);
    void RemoveListener();

    /// Passes the questions that the questions page shows on to the current record while it listens.
    void ListenToQuestions();

    ActionOf<const std::shared_ptr<DuelPairing>&> OnCurrentPairingChanged;
    DebugLevel traceLevel = DebugLevel::Info;
    Ref<OneClickHidePersistor> bannerHidePersistor;

private:
    void OnStart() override;
    void BeginVersus();
    void OnQuestionShown(MinigameElementBase& element);

    std::shared_ptr<DuelPairing> currentPairing;
};

}  // namespace Praxim
