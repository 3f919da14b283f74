#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/duel/DuelPages.h"
#include "engine/scene/EngineEvent.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

class InputField;
class OnScrollRectEndReached;
struct PaginationInfo;

/// The first page of a new challenge: colleagues, page by page as the list is scrolled, a search by name, and a
/// random choice among those listed.
class DuelOpponentsPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<DuelOpponentsPage>& type);

    void ColleaguesSearch();
    void SpecificSearch();
    void AppendPage();
    void ReportRandomPlayer();
    bool HasAditionalPages() const;
    /// Not the player, nor a colleague with an open duel.
    static bool IsValidUser(const QuizPlayer& player);
    std::shared_ptr<QuizPlayer> GetRandomPlayer() const;

    DebugLevel TraceLevel = DebugLevel::Info;
    Ref<InputField> SearchInputField;
    Ref<OpponentItem> rowTemplate;
    Ref<SceneObject> ListParent;
    Ref<Praxim::OnScrollRectEndReached> OnScrollRectEndReached;
    int MaxCellTextLength = 20;
    int PageSize = 20;
    int PageGrabDelay = 1;
    EngineEvent<std::shared_ptr<QuizPlayer>> onOpponentSelected;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void AddRows(const std::vector<QuizPlayer>& players, bool append);
    void TakePage(const PaginatedList<QuizPlayer>& page);
    void Report(const std::shared_ptr<QuizPlayer>& player);
    std::vector<std::shared_ptr<QuizPlayer>> ListedPlayers() const;

    int pageNumber = 1;
    std::optional<Praxim::PaginationInfo> PaginationInfo;
    /// An empty page has been answered: the list has ended.
    bool listEnded = false;
};

/// The second page of a new challenge: the scenarios that can be played as a duel.
class DuelSubjectSelectionPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<DuelSubjectSelectionPage>& type);

    /// Scenarios with a token and scoring that support duels, by category of the shown tree, anew at each call.
    static std::vector<std::shared_ptr<Scenario>> GetAllBattleScenarios();
    /// None, with an error logged, when there is none.
    static std::shared_ptr<Scenario> GetRandomSubject();
    void ReportRandomSubject();

    Ref<PairingItem> rowTemplate;
    Ref<SceneObject> ListParent;
    EngineEvent<std::shared_ptr<Scenario>> onScenarioSelected;

private:
    void OnActivated() override;
    void Report(const std::shared_ptr<Scenario>& scenario);
};
}  // namespace Praxim
