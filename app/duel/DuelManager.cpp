/*
 * Steers a duel from its set-up to the start of its game. The shared state is currentPairing:
 * CompileNewGame and CompileAndStartRandomGame put a new one in place, and its current record is
 * then given an opponent and a scenario. OnStart hooks SetOpponent and SetScenario to the events
 * of the two set-up pages, so a choice made there reaches the record. The ways to a game meet in
 * BeginVersus, whose callback starts the record's scenario. SetOpponent, StartGameWith and Rematch
 * need a pairing and do nothing without one.
 */
#include "app/duel/DuelManager.h"

#include "app/duel/ChallengeRequests.h"
#include "app/duel/DuelCache.h"
#include "app/duel/DuelChallengePages.h"
#include "app/duel/DuelPages.h"
#include "app/duel/DuelPlay.h"
#include "app/duel/DuelVisuals.h"
#include "app/duel/ErrorHandler.h"
#include "app/questions/QuestionsPage.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/backend/user/User.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/services/config/App.h"

namespace Praxim {
namespace {

// Without a router the Ref is empty as well, so the page getters can be called before the GUI
// exists. Callers test the result before using it.
template <class T>
Ref<T> PageNamed(std::string_view name) {
    if (!QuizGUI::Exists()) return {};
    const auto page = QuizGUI::Instance().GetPage(name);
    return page ? page.As<T>() : Ref<T>();
}

// An empty Ref is ignored, so a Show method whose page is missing leaves the current page in
// place.
void Show(const Ref<QuizPage>& page) {
    if (page) QuizGUI::Instance().ShowPage(page, true, OffscreenPosition::None);
}

int PlayerId() {
    return ChallengeIds::PlayerId();
}

}  // namespace

void DuelManager::Describe(TypeBuilder<DuelManager>& type) {
    type.Base<ObservableBehaviour>()
        .Field("traceLevel", &DuelManager::traceLevel)
        .Field("bannerHidePersistor", &DuelManager::bannerHidePersistor)
        .Method("ShowBattle", &DuelManager::ShowBattle)
        .Method("CompileNewGame", &DuelManager::CompileNewGame)
        .Method("CompileAndStartRandomGame", &DuelManager::CompileAndStartRandomGame)
        .Method("ShowHomePage", &DuelManager::ShowHomePage)
        .Method("ShowOpponentsPage", &DuelManager::ShowOpponentsPage)
        .Method("ShowArchivesPage", &DuelManager::ShowArchivesPage)
        .Method("ShowHistory", &DuelManager::ShowHistory)
        .Method("RemoveListener", &DuelManager::RemoveListener);
}

// The router must already hold both pages here: one that it cannot give gets no listener, and
// choices made on it would not reach the record.
void DuelManager::OnStart() {
    if (const auto page = DuelOpponentsPage()) {
        page->onOpponentSelected.AddListener(
            {this, [this](std::shared_ptr<QuizPlayer> player) { SetOpponent(player); }});
    }
    if (const auto page = DuelSubjectSelectionPage()) {
        page->onScenarioSelected.AddListener(
            {this, [this](std::shared_ptr<Scenario> scenario) { SetScenario(scenario); }});
    }
}

void DuelManager::SetCurrentPairing(std::shared_ptr<DuelPairing> pairing) {
    currentPairing = std::move(pairing);
    // Raised after the assignment, so a listener that asks for CurrentPairing gets the new
    // pairing.
    if (OnCurrentPairingChanged) OnCurrentPairingChanged(currentPairing);
}

std::shared_ptr<DuelRecord> DuelManager::CurrentRecord() const {
    return currentPairing ? currentPairing->CurrentRecord() : nullptr;
}

Ref<Praxim::DuelHomePage> DuelManager::DuelHomePage() const {
    return PageNamed<Praxim::DuelHomePage>("DuelHomePage");
}
Ref<Praxim::QuestionsPage> DuelManager::QuestionsPage() const {
    return PageNamed<Praxim::QuestionsPage>("QuestionsPage");
}
Ref<Praxim::DuelOpponentsPage> DuelManager::DuelOpponentsPage() const {
    return PageNamed<Praxim::DuelOpponentsPage>("DuelOpponentsPage");
}
Ref<Praxim::DuelSubjectSelectionPage> DuelManager::DuelSubjectSelectionPage() const {
    return PageNamed<Praxim::DuelSubjectSelectionPage>("DuelSubjectSelectionPage");
}
Ref<Praxim::DuelVersusPage> DuelManager::DuelVersusPage() const {
    return PageNamed<Praxim::DuelVersusPage>("DuelVersusPage");
}
Ref<Praxim::DuelPairingPage> DuelManager::DuelPairingPage() const {
    return PageNamed<Praxim::DuelPairingPage>("DuelPairingPage");
}
Ref<Praxim::DuelResultPage> DuelManager::DuelResultPage() const {
    return PageNamed<Praxim::DuelResultPage>("DuelResultPage");
}
Ref<Praxim::DuelArchivesPage> DuelManager::DuelArchivesPage() const {
    return PageNamed<Praxim::DuelArchivesPage>("DuelArchivesPage");
}

void DuelManager::ShowHomePage() {
    Show(DuelHomePage());
}
void DuelManager::ShowOpponentsPage() {
    Show(DuelOpponentsPage());
}
void DuelManager::ShowArchivesPage() {
    Show(DuelArchivesPage());
}
void DuelManager::ShowDuelSubjectSelectionPage() {
    Show(DuelSubjectSelectionPage());
}
void DuelManager::ShowHistory() {
    QuizGUI::Instance().ShowPage("DuelArchivesPage");
}

std::pair<bool, Codes> DuelManager::RequirementsValidated() {
    const auto player = QuizMaster::Exists() ? QuizMaster::Instance().Player() : nullptr;
    // The order decides which code is reported: with a ScheduleId of 0 while offline, the answer
    // is btl_020, not btl_025. The whole table is evaluated before the loop runs, so the entry
    // that reads UserId has to test the player again, although the entry before it already covers
    // null.
    const std::pair<bool, Codes> checks[] = {
        {App::Info::ScheduleId() > 0, Codes::btl_020},  {App::Info::ProductId() > 0, Codes::btl_021},
        {App::Info::CompanyId() > 0, Codes::btl_022},   {player != nullptr, Codes::btl_023},
        {player && player->UserId > 0, Codes::btl_024}, {!App::State::IsOffline(), Codes::btl_025},
        {!User::AccessToken().empty(), Codes::btl_026},
    };
    for (const auto& [met, code] : checks) {
        if (!met) return {false, code};
    }
    // The code only fills the pair here; ShowBattle reads it just when a requirement is not met.
    return {true, Codes::general_001};
}

void DuelManager::ShowBattle() {
    const auto [met, code] = RequirementsValidated();
    if (!met) {
        ErrorHandler::Handle(code, InvalidOperationException("Battle requirements not fulfilled."));
        return;
    }
    QuizGUI::Instance().ShowDuelHome();
    if (bannerHidePersistor) bannerHidePersistor->Fire();
}

// The opponent's id is kept twice, in the current record as recipient and in the pairing.
// SetPairingInRecords comes last, when both are set. A pairing without a current record still gets
// its OpponentId.
void DuelManager::SetOpponent(const std::shared_ptr<QuizPlayer>& opponent) {
    if (!opponent || !currentPairing) return;
    if (const auto record = currentPairing->CurrentRecord()) record->RecipientId = opponent->UserId;
    currentPairing->OpponentId = opponent->UserId;
    currentPairing->SetPairingInRecords();
}

// A null scenario ends here, so the versus page does not begin without a choice. The token has to
// be in the record before BeginVersus, whose callback gets the scenario from the record.
void DuelManager::SetScenario(const std::shared_ptr<Scenario>& scenario) {
    if (!scenario) return;
    if (const auto record = CurrentRecord()) record->ScenarioToken = scenario->ScenarioToken();
    BeginVersus();
}

void DuelManager::BeginVersus() {
    const auto page = DuelVersusPage();
    if (!page) return;
    page->Begin({this, [this] {
                     // The pages that set this duel up speak of it alone: the way back no longer leads there.
                     auto& router = QuizGUI::Instance();
                     router.RemoveFromHistory(DuelOpponentsPage());
                     router.RemoveFromHistory(DuelSubjectSelectionPage());
                     // Looked up when the callback runs, not when the versus page begins, so a
                     // record set in between is the one played. Without a record no scenario is
                     // started.
                     const auto record = CurrentRecord();
                     if (record) router.StartScenario(record->GetScenario());
                 }});
}

void DuelManager::StartCompiledGame() {
    BeginVersus();
}

// The record is made current first, because BeginVersus takes no argument and finds it through the
// pairing.
void DuelManager::StartGameWith(std::shared_ptr<DuelRecord> duelRecord) {
    if (!currentPairing || !duelRecord) return;
    currentPairing->SetCurrentRecord(std::move(duelRecord));
    StartCompiledGame();
}

// The pairing and its record must exist before the opponents page is shown: SetOpponent returns
// early without a pairing and writes the recipient into the current record.
void DuelManager::CompileNewGame() {
    SetCurrentPairing(std::make_shared<DuelPairing>());
    auto record = std::make_shared<DuelRecord>();
    record->IssuerId = PlayerId();
    currentPairing->SetCurrentRecord(std::move(record));
    ShowOpponentsPage();
}

// Asks the backend for a waiting record, builds the pairing from it or against a bot, caches the
// opponent, then begins the versus page. The steps are chained, so an error in one of them skips
// the rest and ends in the Catch below.
void DuelManager::CompileAndStartRandomGame() {
    LoadingWindow::Instance().Show();
    GetRandomRecordRequest::Run(traceLevel)
        .Then(this,
              [this](const RandomContainer& answer) {
                  SetCurrentPairing(std::make_shared<DuelPairing>());
                  // An unsuccessful answer and one without a record are treated alike: the player
                  // issues a duel to a bot with the id 0, on a random subject. If no scenario
                  // qualifies, the token keeps the value that a new record has.
                  if (!answer.Success || !answer.Record) {
                      if (Allow(traceLevel, DebugLevel::Info)) Logger::Info("Starting bot record.");
                      currentPairing->SetIsVersusBot();
                      currentPairing->OpponentId = 0;
                      auto record = std::make_shared<DuelRecord>();
                      record->RecipientId = 0;
                      record->IsRecipientBot = true;
                      record->IssuerId = PlayerId();
                      const auto subject = DuelSubjectSelectionPage::GetRandomSubject();
                      if (subject) record->ScenarioToken = subject->ScenarioToken();
                      currentPairing->SetCurrentRecord(std::move(record));
                  } else {
                      if (Allow(traceLevel, DebugLevel::Info)) Logger::Info("Random record found.");
                      currentPairing->SetCurrentRecord(answer.Record);
                      // The player answers a challenge here, so the opponent is its issuer: an
                      // IssuerId of 57 gives an OpponentId of 57, and CacheColleague(57) below
                      // unless the issuer is a bot.
                      currentPairing->OpponentId = answer.Record->IssuerId;
                      if (answer.Record->IsIssuerBot) {
                          Logger::Info(
                              "We were issued a challenge by a bot because we have not been granted a "
                              "player-made challenge, several times in a row.");
                          currentPairing->SetIsVersusBot();
                      }
                  }
                  // Returning the promise makes the next step wait until the opponent is cached.
                  // The cache resolves after a failure too, so a player that cannot be loaded does
                  // not keep the duel from starting.
                  auto& cache = DuelCache::Instance();
                  return currentPairing->IsVersusBot() ? cache.CacheBot(currentPairing->OpponentId)
                                                       : cache.CacheColleague(currentPairing->OpponentId);
              })
        .Then(this,
              [this] {
                  // The mode is set before the versus page begins, and only once a pairing is
                  // ready; a failed request leaves it as it was.
                  QuizMaster::Instance().GameMode = GameModes::Duel;
                  BeginVersus();
              })
        .Catch(this,
               [this](const Error& error) {
                   // The way home is handed to the error handler as a callback, while the loading
                   // window is hidden by Finally after success and failure alike.
                   ErrorHandler::Handle(Codes::btl_005, error, {this, [this] {
                                                                    if (const auto home = DuelHomePage()) {
                                                                        QuizGUI::Instance().ShowPage(
                                                                            home, false, OffscreenPosition::None);
                                                                    }
                                                                }});
               })
        .Finally(this, [] { LoadingWindow::Instance().Hide(); })
        .Done();
}

// Stays within the current pairing and gives it a fresh record with an empty result. The opponent
// is already known, so the opponents page is skipped and only the scenario is left to choose.
void DuelManager::Rematch(int opponentId) {
    if (!currentPairing) return;
    auto record = std::make_shared<DuelRecord>();
    record->RecipientId = opponentId;
    record->IssuerId = PlayerId();
    currentPairing->SetCurrentRecord(std::move(record));
    ShowDuelSubjectSelectionPage();
}

void DuelManager::RemoveListener() {
    if (const auto record = CurrentRecord()) record->RemoveAsListener();
}

// Assigned rather than added, so calling this again does not pass a question on twice.
void DuelManager::ListenToQuestions() {
    if (const auto page = QuestionsPage()) page->OnShowQuestion() = {this, &DuelManager::OnQuestionShown};
}

// The record is looked up at each question, so a change of record needs no new call to
// ListenToQuestions.
void DuelManager::OnQuestionShown(MinigameElementBase& element) {
    if (const auto record = CurrentRecord(); record && record->IsListening()) record->CreateNewQuestion(element);
}

}  // namespace Praxim
