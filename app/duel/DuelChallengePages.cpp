/*
 * Fills the two set-up pages of a challenge with rows and passes the player's choice on. A choice,
 * tapped or random, goes through the page's Report, which invokes its event and then calls
 * DuelManager. Colleagues arrive page by page through ColleaguesSearch and AppendPage, which share
 * pageNumber, PaginationInfo and listEnded with TakePage; SpecificSearch fills the same list
 * without paging. The rows are themselves the store of listed players, and the random opponent is
 * drawn from them.
 */
#include "app/duel/DuelChallengePages.h"

#include <fmt/format.h>

#include "app/duel/ChallengeRequests.h"
#include "app/duel/DuelCache.h"
#include "app/duel/DuelManager.h"
#include "app/duel/ErrorHandler.h"
#include "app/navigation/util/Util.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/widgets/ScrollEnds.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/ui/text/InputField.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/minigames/scenarios/ScenarioData.h"

namespace Praxim {
namespace {

// The result is used directly as an index, so callers rule out an empty list first: a count of 0
// has no index to give.
int RandomIndex(std::size_t count) {
    return Engine::Current().State<Random>().Range(0, static_cast<int>(count));
}

}  // namespace

// Opponents

void DuelOpponentsPage::Describe(TypeBuilder<DuelOpponentsPage>& type) {
    using Self = DuelOpponentsPage;
    type.Base<QuizPage>()
        .Field("TraceLevel", &Self::TraceLevel)
        .Field("SearchInputField", &Self::SearchInputField)
        .Field("rowTemplate", &Self::rowTemplate)
        .Field("ListParent", &Self::ListParent)
        .Field("OnScrollRectEndReached", &Self::OnScrollRectEndReached)
        .Field("MaxCellTextLength", &Self::MaxCellTextLength)
        .Field("PageSize", &Self::PageSize)
        .Field("PageGrabDelay", &Self::PageGrabDelay)
        .Method("ColleaguesSearch", &Self::ColleaguesSearch)
        .Method("SpecificSearch", &Self::SpecificSearch)
        .Method("AppendPage", &Self::AppendPage)
        .Method("ReportRandomPlayer", &Self::ReportRandomPlayer);
}

void DuelOpponentsPage::OnActivated() {
    if (SearchInputField) SearchInputField->SetTextSilently("");
    // The field is emptied before this, so the full list does not stand under an old search text.
    ColleaguesSearch();
}

// The rows go with the page; the next activation asks for page 1 again.
void DuelOpponentsPage::OnDeactivated() {
    if (ListParent) Util::DeleteChildren(*ListParent);
}

// Without a paging record the total is unknown and more pages are assumed. With a TotalPages of 3,
// page 2 gives true and page 3 gives false.
bool DuelOpponentsPage::HasAditionalPages() const {
    return !PaginationInfo || pageNumber < PaginationInfo->TotalPages;
}

bool DuelOpponentsPage::IsValidUser(const QuizPlayer& player) {
    // With nobody signed in, only the check for an open duel is left.
    const auto self = QuizMaster::Exists() ? QuizMaster::Instance().Player() : nullptr;
    if (self && self->UserId == player.UserId) return false;
    return !DuelCache::Instance().HasActiveBattle(player.UserId);
}

void DuelOpponentsPage::TakePage(const PaginatedList<QuizPlayer>& page) {
    PaginationInfo = page.PaginationInfo;
    // Judged by the page as received, before AddRows drops players: a page of 20 colleagues who
    // all have open duels adds no row, yet does not end the list.
    listEnded = page.empty();
    AddRows(page, true);
    Execute::Delayed(static_cast<float>(PageGrabDelay), {this, [this] {
                                                             if (OnScrollRectEndReached)
                                                                 OnScrollRectEndReached->Resett();
                                                         }});
}

void DuelOpponentsPage::ColleaguesSearch() {
    // State from an earlier list would otherwise hold up the new one: a listEnded still true makes
    // AppendPage return at once. The scroll trigger is switched on because SpecificSearch switches
    // it off.
    PaginationInfo.reset();
    pageNumber = 1;
    if (OnScrollRectEndReached) OnScrollRectEndReached->IsActive = true;
    listEnded = false;
    LoadingWindow::Instance().Show();
    if (ListParent) Util::DeleteChildren(*ListParent);
    ColleaguesRequest::Run(pageNumber, PageSize, DebugLevel::Off)
        .Then(this, &DuelOpponentsPage::TakePage)
        .Catch(this,
               [](const Error& error) {
                   // When the first page fails there is no list to show, so the player is taken
                   // back to the duel home before the error is handled.
                   QuizGUI::Instance().ShowDuelHome();
                   ErrorHandler::Handle(Codes::btl_003, error);
               })
        .Finally(this, [] { LoadingWindow::Instance().Hide(); })
        .Done();
}

void DuelOpponentsPage::AppendPage() {
    // The backend gives no paging record; an empty page ends the list.
    if ((PaginationInfo && pageNumber >= PaginationInfo->TotalPages) || listEnded) {
        if (Allow(TraceLevel, DebugLevel::Info)) {
            Logger::Info(fmt::format("pageNumber -> {} TotalPages -> {}", pageNumber,
                                     PaginationInfo ? PaginationInfo->TotalPages : pageNumber));
        }
        return;
    }
    // Raised before the request, which carries the new number: with page 1 listed, the first call
    // asks for page 2. If TotalPages is 2, the next call stops at the check above.
    ++pageNumber;
    if (Allow(TraceLevel, DebugLevel::Info) && PaginationInfo)
        Logger::Info(fmt::format("Appending Page {}", pageNumber));
    ColleaguesRequest::Run(pageNumber, PageSize, DebugLevel::Off)
        .Then(this, &DuelOpponentsPage::TakePage)
        .Catch(this,
               [](const Error& error) {
                   LoadingWindow::Instance().Hide();
                   ErrorHandler::Handle(Codes::btl_012, error);
               })
        .Done();
}

void DuelOpponentsPage::SpecificSearch() {
    LoadingWindow::Instance().Show();
    // Search results come as one list, so scrolling to their end must not append colleagues. An
    // empty pattern falls back to ColleaguesSearch, which switches the trigger on again.
    if (OnScrollRectEndReached) OnScrollRectEndReached->IsActive = false;
    const auto pattern = SearchInputField ? SearchInputField->GetText() : std::string();
    if (pattern.empty()) {
        ColleaguesSearch();
        return;
    }
    UserPatternSearchRequest::Run(pattern, TraceLevel)
        .Then(this,
              [this](const std::vector<QuizPlayer>& found) {
                  AddRows(found, false);
                  LoadingWindow::Instance().Hide();
              })
        .Catch(this,
               [](const Error& error) {
                   LoadingWindow::Instance().Hide();
                   ErrorHandler::Handle(Codes::btl_001, error);
               })
        .Done();
}

// Without append the old rows go first, as for a search. Players refused by IsValidUser get no
// row, so there can be fewer rows than players.
void DuelOpponentsPage::AddRows(const std::vector<QuizPlayer>& players, bool append) {
    if (!ListParent || !rowTemplate) return;
    if (!append) Util::DeleteChildren(*ListParent);
    for (const auto& player : players) {
        if (!IsValidUser(player)) continue;
        // The row and its callback share this copy, because the player in the list belongs to the
        // answer, which the row outlives.
        auto kept = std::make_shared<QuizPlayer>(player);
        Instantiate(rowTemplate, ListParent)->Init(kept, MaxCellTextLength, {this, [this, kept] { Report(kept); }});
    }
}

// The event comes first: DuelManager listens to it and writes the opponent into the current
// pairing before the subject page is shown.
void DuelOpponentsPage::Report(const std::shared_ptr<QuizPlayer>& player) {
    onOpponentSelected.Invoke(player);
    DuelManager::Instance().ShowDuelSubjectSelectionPage();
}

// Reading the rows keeps a random choice within what is listed, search results included. Rows
// marked for deletion are passed over, and IsValidUser is asked again because a duel may have been
// opened since the row was made.
std::vector<std::shared_ptr<QuizPlayer>> DuelOpponentsPage::ListedPlayers() const {
    std::vector<std::shared_ptr<QuizPlayer>> listed;
    if (!ListParent) return listed;
    for (const auto& child : ListParent->Children()) {
        if (child->IsDoomed()) continue;
        const auto row = child->GetComponent<OpponentItem>();
        if (row && row->Player() && IsValidUser(*row->Player())) listed.push_back(row->Player());
    }
    return listed;
}

std::shared_ptr<QuizPlayer> DuelOpponentsPage::GetRandomPlayer() const {
    const auto listed = ListedPlayers();
    return listed.empty() ? nullptr : listed[RandomIndex(listed.size())];
}

void DuelOpponentsPage::ReportRandomPlayer() {
    const auto player = GetRandomPlayer();
    if (!player) {
        Logger::Error("Unable to find an opponent");
        return;
    }
    Report(player);
}

// Subjects

void DuelSubjectSelectionPage::Describe(TypeBuilder<DuelSubjectSelectionPage>& type) {
    using Self = DuelSubjectSelectionPage;
    type.Base<QuizPage>()
        .Field("rowTemplate", &Self::rowTemplate)
        .Field("ListParent", &Self::ListParent)
        .Method("ReportRandomSubject", &Self::ReportRandomSubject);
}

std::vector<std::shared_ptr<Scenario>> DuelSubjectSelectionPage::GetAllBattleScenarios() {
    std::vector<std::shared_ptr<Scenario>> subjects;
    const auto data = ScenarioData::Data();
    // Without scenario data the list is empty, so OnActivated shows no rows and GetRandomSubject
    // gives null.
    if (!data) return subjects;
    for (const auto& category : data->GetAllCategories()) {
        for (const auto& scenario : category->Scenarios) {
            if (scenario && !scenario->ScenarioToken().empty() && !scenario->DisableScoring &&
                scenario->SupportsBattle) {
                subjects.push_back(scenario);
            }
        }
    }
    return subjects;
}

std::shared_ptr<Scenario> DuelSubjectSelectionPage::GetRandomSubject() {
    const auto subjects = GetAllBattleScenarios();
    if (subjects.empty()) {
        Logger::Error("No valid Scenario found.");
        return nullptr;
    }
    return subjects[RandomIndex(subjects.size())];
}

void DuelSubjectSelectionPage::OnActivated() {
    if (!ListParent || !rowTemplate) return;
    // Old rows are deleted first, or a second visit would list the scenarios twice.
    Util::DeleteChildren(*ListParent);
    for (const auto& scenario : GetAllBattleScenarios()) {
        Instantiate(rowTemplate, ListParent)->Init(scenario->GetName(), "", {this, [this, scenario] {
                                                                                 Report(scenario);
                                                                             }});
    }
}

void DuelSubjectSelectionPage::Report(const std::shared_ptr<Scenario>& scenario) {
    // DuelManager listens here and puts the scenario's token into the current record.
    onScenarioSelected.Invoke(scenario);
    DuelManager::Instance().StartCompiledGame();
}

void DuelSubjectSelectionPage::ReportRandomSubject() {
    // A null has already been logged by GetRandomSubject, and the page stays as it is.
    if (const auto scenario = GetRandomSubject()) Report(scenario);
}
}  // namespace Praxim
