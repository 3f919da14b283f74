#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/duel/DuelRecords.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/shell/router/QuizPage.h"
#include "framework/foundation/log/DebugLevel.h"
#include "framework/minigames/scenarios/Scenario.h"

namespace Praxim {

class Button;
class DualEmblem;
class Image;
struct ResultVisualizerReturnComponents;
class StarsManager;
class TextGraphic;
class Transform;
class ResultVisualizer;

/// A clickable row of the duel lists.
class ListItem : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<ListItem>& type);
    /// Replaces whatever the row did before.
    void Init(Action click);

    Ref<Praxim::Button> button;
};

/// A row with a name, a line of status and, for a player, an avatar.
class PairingItem : public ListItem {
public:
    static void Describe(TypeBuilder<PairingItem>& type);
    void Init(const std::string& mainText, const std::string& secondaryText, Action click);
    void Init(const QuizPlayer& player, const std::string& secondaryText, int longestName, Action click);

    Ref<TextGraphic> mainText, secondaryText;
    Ref<Image> avatarImage;

private:
    void OnDestroyed() override;
    void SetSecondary(const std::string& secondary);
    int loadedSpriteId = 0;
};

/// A colleague who can be challenged.
class OpponentItem : public ListItem {
public:
    static void Describe(TypeBuilder<OpponentItem>& type);
    void Init(std::shared_ptr<QuizPlayer> player, int longestName, Action click);
    const std::shared_ptr<QuizPlayer>& Player() const { return player; }

    Ref<TextGraphic> mainText, secondaryText, rankText;
    Ref<Image> avatarImage;

private:
    void OnDestroyed() override;
    std::shared_ptr<QuizPlayer> player;
    int loadedSpriteId = 0;
};

/// One record of a pairing: its scenario and its outcome, coloured.
class RecordItem : public ListItem {
public:
    static void Describe(TypeBuilder<RecordItem>& type);
    void Init(const std::string& mainText, const std::string& secondaryText, Action click);
    void ColorizeText(const std::string& text);

    Ref<TextGraphic> mainText, secondaryText;
};

/// The way into duels: the player's standing, emblem and stars, and the open duels, sent and received. Reloaded from
/// the backend each time it is shown.
class DuelHomePage final : public QuizPage {
public:
    static void Describe(TypeBuilder<DuelHomePage>& type);

    /// Settles when the refresh has ended, well or not.
    Promise UpdateSummary();
    void Refresh() override { UpdateSummary().Done(); }

    DebugLevel traceLevel = DebugLevel::Info;
    Ref<DualEmblem> dualEmblem;
    Ref<StarsManager> starsManager;
    int maxCellTextLength = 15;
    Ref<PairingItem> rowTemplate;
    Ref<SceneObject> labelTemplate;
    Ref<TextGraphic> titleText, totalLossAmounText, totalVictoriesAmounText, winningStreakAmounText;
    Ref<SceneObject> overlay;
    Ref<SceneObject> historyButton;
    Ref<SceneObject> issuedParent, receivedParent;
    /// What each list says when it has no row.
    Ref<SceneObject> issuedNone, receivedNone;

private:
    void OnActivated() override;
    void FillLists();
    void AddHeading(SceneObject& parent, Color color, const char* token);
    void FillTexts();
    void ShowEmblem(bool show);

    bool _hasHistory = false;
};

/// The finished pairings.
class DuelArchivesPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<DuelArchivesPage>& type);

    int maxCellTextLength = 15;
    Ref<PairingItem> rowTemplate;
    Ref<SceneObject> historyParent;

private:
    void OnActivated() override;
};

/// Adds a row for a listed pairing that opens it; shared by the home and history pages.
void AddPairingRow(const Ref<PairingItem>& rowTemplate, SceneObject& parent,
                   const std::shared_ptr<DuelPairing>& pairing, int maxCellTextLength);

/// Everything between the player and one opponent: the standing, both emblems, the records, and the one action that
/// the pairing's state allows.
class DuelPairingPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<DuelPairingPage>& type);

    void OnRecordClicked(const std::shared_ptr<DuelRecord>& record);
    void OnRecordsCaches(const std::vector<std::shared_ptr<DuelRecord>>& records);

    DebugLevel traceLevel = DebugLevel::Info;
    int maxCellTextLength = 20;
    Ref<DualEmblem> playerDuelEmblem, opponentDualEmblem;
    Ref<TextGraphic> playerNameText, opponentNameText, titleText;
    Ref<Praxim::Button> button;
    Ref<SceneObject> listParent;
    Ref<RecordItem> rowTemplate;

private:
    void OnActivated() override;
    void FillList();
    Promise SetUpButton();
    void ShowButton(const char* token, Action click);
    void BackHome();
};

/// Stores a finished duel by the player's role, and shows one record's outcome with its one follow-up action.
class DuelResultPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<DuelResultPage>& type);

    static Ref<DuelResultPage> Page();
    /// Creates the record for its issuer, resolves it for its recipient.
    static void PersistData();
    static void SetBackButton(const Ref<QuizPage>& target);
    static std::vector<DuelQuestion> GetQuestionsForUser(int userId, const DuelRecord& record);
    static Promise TakeTheBotsAnswer(const std::shared_ptr<DuelRecord>& record,
                                     const std::shared_ptr<DuelPairing>& pairing);

    void ConfigureButton(Praxim::Button& button, const std::string& title, Action click);

    Ref<Praxim::Button> backButton;
    Ref<ResultVisualizer> resultVisualizer;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void RevealStatus(const ResultVisualizerReturnComponents& returned);
    static void ShowResultsPage();
};

}  // namespace Praxim
