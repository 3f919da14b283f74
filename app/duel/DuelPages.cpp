/*
 * Draws the duel home, history, pairing and result pages and the rows in their lists. The home
 * page fetches the summary and the opponents into DuelCache, and both it and the history page
 * build their rows from that cache. Clicking a row makes its pairing the manager's current one
 * before the pairing page opens, and clicking a record there does the same for the result page, so
 * both pages must be opened in that order. When a duel has been played, PersistData hands it to
 * DuelOutbox and then shows the result page, whether or not the backend could be reached. The
 * requests run as promise chains whose callbacks are tied to the page or to the manager.
 */
#include "app/duel/DuelPages.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/duel/ChallengeRequests.h"
#include "app/duel/DuelCache.h"
#include "app/duel/DuelChallengePages.h"
#include "app/duel/DuelManager.h"
#include "app/duel/DuelOutbox.h"
#include "app/duel/DuelResultVisuals.h"
#include "app/duel/DuelVisuals.h"
#include "app/duel/ErrorHandler.h"
#include "app/duel/NullSafe.h"
#include "app/navigation/util/Util.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/overlays/PunchGui.h"
#include "app/shell/players/AvatarDataLoader.h"
#include "app/shell/players/AvatarSpriteCache.h"
#include "app/shell/players/DualEmblem.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/FeatureToggles.h"
#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"
#include "framework/minigames/scenarios/Scenario.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/localized/LocalizedUIText.h"

namespace Praxim {
namespace {

using NullSafe::SetText;

// A negative limit counts as zero, because casting it straight to size_t would turn it into a huge
// length and switch the cut off. When the cutoff yields no text, the result is an empty string.
std::string Cut(const std::string& text, int longest) {
    return Util::StringCutoff(text, static_cast<size_t>(std::max(longest, 0))).value_or(std::string());
}

// Null when there is no QuizMaster or nobody is signed in, so callers check the result. The
// promise steps below ask again instead of capturing the player, and so act on whoever is signed
// in when they run.
std::shared_ptr<QuizPlayer> SignedIn() {
    return QuizMaster::Exists() ? QuizMaster::Instance().Player() : nullptr;
}

void ShowHomeWithoutHistory() {
    if (const auto home = DuelManager::Instance().DuelHomePage()) {
        QuizGUI::Instance().ShowPage(home, false, OffscreenPosition::None);
    }
}

// Ids from 1 up stand for a sprite that is held. The id is zeroed afterwards, even if the cache is
// already gone, so that a second call can't give the same sprite back twice.
void ReleaseSprite(int& id) {
    if (id > 0 && AvatarSpriteCache::Exists()) AvatarSpriteCache::Instance().FreeUpSprite(id);
    id = 0;
}

}  // namespace

// Rows

void ListItem::Describe(TypeBuilder<ListItem>& type) {
    type.Base<ObservableBehaviour>().Field("button", &ListItem::button);
}

// The old listeners go first, so a row that is set up again runs just its latest click and not the
// earlier ones as well.
void ListItem::Init(Action click) {
    if (!button) return;
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(std::move(click));
}

void PairingItem::Describe(TypeBuilder<PairingItem>& type) {
    type.Base<ListItem>()
        .Field("mainText", &PairingItem::mainText)
        .Field("secondaryText", &PairingItem::secondaryText)
        .Field("avatarImage", &PairingItem::avatarImage);
}

// The variant for a row without a player: it hides the avatar image, which the other Init switches
// back on.
void PairingItem::Init(const std::string& main, const std::string& secondary, Action click) {
    SetText(mainText, main);
    SetSecondary(secondary);
    if (avatarImage) avatarImage->Object().SetActive(false);
    ListItem::Init(std::move(click));
}

// The id kept in loadedSpriteId is what OnDestroyed later gives back to the sprite cache. A name
// longer than longestName is cut, while the secondary text is shown whole.
void PairingItem::Init(const QuizPlayer& player, const std::string& secondary, int longestName, Action click) {
    SetText(mainText, Cut(player.DisplayName(), longestName));
    SetSecondary(secondary);
    if (avatarImage) {
        avatarImage->Object().SetActive(true);
        AvatarSpriteCache::Instance().LoadAndSetSpriteInto(player.AvatarUrl, avatarImage, loadedSpriteId);
    }
    ListItem::Init(std::move(click));
}

void PairingItem::SetSecondary(const std::string& secondary) {
    SetText(secondaryText, secondary);
    // A row without a line of status is its name alone, in the middle of the row beside its arrow.
    if (secondaryText) secondaryText->Object().SetActive(!secondary.empty());
}

// The sprite is given back here because the row holds it for as long as it exists; without this
// the cache would go on counting it as in use.
void PairingItem::OnDestroyed() {
    ReleaseSprite(loadedSpriteId);
    ListItem::OnDestroyed();
}

void OpponentItem::Describe(TypeBuilder<OpponentItem>& type) {
    type.Base<ListItem>()
        .Field("mainText", &OpponentItem::mainText)
        .Field("secondaryText", &OpponentItem::secondaryText)
        .Field("rankText", &OpponentItem::rankText)
        .Field("avatarImage", &OpponentItem::avatarImage);
}

// The player must not be null, since its name, rank and avatar are read at once. The row keeps a
// shared pointer to it, so the player outlives a cache that is cleared while the row is on screen.
void OpponentItem::Init(std::shared_ptr<QuizPlayer> shown, int longestName, Action click) {
    player = std::move(shown);
    SetText(mainText, Cut(player->DisplayName(), longestName));
    SetText(secondaryText, "Rank");
    SetText(rankText, std::to_string(player->Rank()));
    if (avatarImage) AvatarSpriteCache::Instance().LoadAndSetSpriteInto(player->AvatarUrl, avatarImage, loadedSpriteId);
    ListItem::Init(std::move(click));
}

void OpponentItem::OnDestroyed() {
    ReleaseSprite(loadedSpriteId);
    ListItem::OnDestroyed();
}

void RecordItem::Describe(TypeBuilder<RecordItem>& type) {
    type.Base<ListItem>().Field("mainText", &RecordItem::mainText).Field("secondaryText", &RecordItem::secondaryText);
}

// The secondary text also decides the colour, so it has to be the finished, translated label and
// not its token.
void RecordItem::Init(const std::string& main, const std::string& secondary, Action click) {
    SetText(mainText, main);
    SetText(secondaryText, secondary);
    ColorizeText(secondary);
    ListItem::Init(std::move(click));
}

// Finds the outcome by comparing the text with the translations in the current language. Text
// equal to the translation of lbl_defeat, for example, gets the negative-score style and the
// theme's Negative colour. Text that matches none of the three, such as that of a duel still open,
// keeps the colour it has.
void RecordItem::ColorizeText(const std::string& text) {
    if (!secondaryText) return;
    const struct {
        const char* token;
        const char* style;
        // A pointer to the member rather than a colour, so that the value is read from the theme
        // in force when a row matches.
        Color ThemeColors::* color;
    } outcomes[] = {{"lbl_victory", "positive-score", &ThemeColors::Positive},
                    {"lbl_defeat", "negative-score", &ThemeColors::Negative},
                    {"lbl_draw", "neutral-score", &ThemeColors::Neutral}};
    for (const auto& [token, style, color] : outcomes) {
        if (text != Texts::Get(token)) continue;
        // A styled label takes the colour from the style sheet, which would otherwise paint over one set here.
        NullSafe::Recolour(secondaryText, style, ThemeColors::Current().*color);
        return;
    }
}

// Home and history

void DuelHomePage::Describe(TypeBuilder<DuelHomePage>& type) {
    using Self = DuelHomePage;
    // The strings are the registered names and don't follow a rename of the C++ members. The
    // method registered as UpdateSummary is Refresh, not the UpdateSummary below that returns a
    // promise.
    type.Base<QuizPage>()
        .Field("traceLevel", &Self::traceLevel)
        .Field("dualEmblem", &Self::dualEmblem)
        .Field("starsManager", &Self::starsManager)
        .Field("maxCellTextLength", &Self::maxCellTextLength)
        .Field("rowTemplate", &Self::rowTemplate)
        .Field("labelTemplate", &Self::labelTemplate)
        .Field("titleText", &Self::titleText)
        .Field("totalLossAmounText", &Self::totalLossAmounText)
        .Field("totalVictoriesAmounText", &Self::totalVictoriesAmounText)
        .Field("winningStreakAmounText", &Self::winningStreakAmounText)
        .Field("overlay", &Self::overlay)
        .Field("historyButton", &Self::historyButton)
        .Field("issuedParent", &Self::issuedParent)
        .Field("receivedParent", &Self::receivedParent)
        .Field("issuedNone", &Self::issuedNone)
        .Field("receivedNone", &Self::receivedNone)
        .Method("UpdateSummary", &Self::Refresh);
}

// Every visit starts from a clean state: duel mode is set, no pairing is current, and the summary
// is fetched anew. The emblem stays hidden until UpdateSummary has the figures for it.
void DuelHomePage::OnActivated() {
    QuizMaster::Instance().GameMode = GameModes::Duel;
    auto& manager = DuelManager::Instance();
    manager.SetCurrentPairing(nullptr);
    // The duel that was being set up is dropped: the way back no longer leads to the pages that set it up, where a
    // choice would begin a duel that is not there.
    QuizGUI::Instance().RemoveFromHistory(manager.DuelOpponentsPage());
    QuizGUI::Instance().RemoveFromHistory(manager.DuelSubjectSelectionPage());
    ShowEmblem(false);
    UpdateSummary().Done();
}

void DuelHomePage::ShowEmblem(bool show) {
    if (dualEmblem) dualEmblem->Object().SetActive(show);
    if (starsManager) starsManager->Object().SetActive(show);
}

// The first Catch stands before the opponents are fetched, so a failed summary request is reported
// and the chain goes on with the summary cached earlier. If there is none, the next step throws
// and the last Catch reports btl_009. One failed request on a first visit therefore gives btl_008
// and then btl_009, while on a later visit it gives btl_008 and the old lists.
Promise DuelHomePage::UpdateSummary() {
    // Covers the page while it loads. Both ends of the chain, the last Then and the last Catch,
    // have to take it away again.
    if (overlay) overlay->SetActive(true);
    // The lambdas capture this reference by reference, which binds them to the cache object itself
    // and not to a local variable that is gone when they run.
    auto& cache = DuelCache::Instance();
    return GetSummaryRequest::Run(traceLevel)
        .Then(this,
              [&cache](const std::shared_ptr<DuelSummary>& summary) {
                  cache.Summary = summary;
                  if (const auto player = SignedIn()) {
                      // The signed-in player's own rank and stars are brought level with the
                      // summary before the rank modifiers and the star animation use them.
                      player->rank = summary->Rank;
                      player->stars = summary->Stars;
                  }
              })
        .Catch(this, [](const Error& error) { ErrorHandler::Handle(Codes::btl_008, error); })
        .Then(this,
              [this, &cache] {
                  ShowEmblem(false);
                  // Reached with no summary only if the request failed and nothing was cached
                  // before. Throwing skips the steps below, which need its pairings.
                  if (!cache.Summary) throw InvalidOperationException("No duel summary has been loaded");
                  return GetUsersSubsetRequest::Run(cache.Summary->Pairings, traceLevel);
              })
        .Then(this,
              [this, &cache](const std::vector<QuizPlayer>& players) {
                  // Cleared only once the new players have arrived, so a failed fetch leaves the
                  // earlier colleagues in place. Clearing also drops those who are no longer in a
                  // pairing.
                  cache.ClearColleagues();
                  std::string names;
                  for (const auto& player : players) {
                      // The response is read-only here, so the avatar address is corrected on a
                      // copy, which the cache then shares.
                      auto kept = std::make_shared<QuizPlayer>(player);
                      kept->AvatarUrl = AvatarDataLoader::FixExtensions(kept->AvatarUrl);
                      names += kept->DisplayName() + "\n";
                      cache.AddColleague(std::move(kept));
                  }
                  if (Allow(traceLevel, DebugLevel::Info)) {
                      Logger::Info(fmt::format("Cached opponents for {} pairings \n{}", players.size(), names));
                  }
                  StopAllRoutines();
                  const auto player = SignedIn();
                  // Without a player there are no modifiers to update, and a resolved promise lets
                  // the chain go on to fill the page.
                  return player ? player->UpdateRankModifiers() : Promise::Resolved();
              })
        .Then(this,
              [] {
                  const auto player = SignedIn();
                  return player ? player->ResolveRankModifiers() : Promise::Resolved();
              })
        .Then(this,
              [this] {
                  // Runs after the rank modifiers are resolved, so that the emblem and the stars
                  // show the final values. The emblem is switched on before it is initialised.
                  FillTexts();
                  ShowEmblem(true);
                  const auto player = SignedIn();
                  if (dualEmblem) dualEmblem->Init(player, true);
                  if (starsManager && player) starsManager->Animate(player->Stars(), nullptr);
                  FillLists();
                  if (overlay) overlay->SetActive(false);
              })
        .Catch(this, [this](const Error& error) {
            // A failure in any step after the summary request ends here. The overlay is lifted so
            // that the learner can still use the page.
            ErrorHandler::Handle(Codes::btl_009, error);
            if (overlay) overlay->SetActive(false);
        });
}

// Without a summary the counts read 0, and without a player the title is empty, so nothing from an
// earlier visit stays on the page.
void DuelHomePage::FillTexts() {
    const auto player = SignedIn();
    const auto& summary = DuelCache::Instance().Summary;
    SetText(titleText, player ? player->DisplayName() : std::string());
    SetText(totalLossAmounText, std::to_string(summary ? summary->DefeatsCount : 0));
    SetText(totalVictoriesAmounText, std::to_string(summary ? summary->VictoryCount : 0));
    SetText(winningStreakAmounText, std::to_string(summary ? summary->WinStreak : 0));
}

// Clones the label template under the parent. The colour goes on the heading's image, not on its
// text, and a template without one of the two just lacks that part.
void DuelHomePage::AddHeading(SceneObject& parent, Color color, const char* token) {
    if (!labelTemplate) return;
    const auto heading = Instantiate(labelTemplate, Ref<SceneObject>(&parent));
    if (const auto image = heading->GetComponentInChildren<Image>()) image->SetColor(color);
    if (const auto text = heading->GetComponentInChildren<TextGraphic>()) {
        text->SetText(Texts::Get(token));
        // A heading stays until the lists are filled again, which a change of language does not do.
        text->Object().AddComponent<LocalizedUIText>()->SetToken(token);
    }
    heading->GetRectTransform().SetLocalScale(Vector3(1));
}

// Shared by the home and history pages. A pairing without a known opponent gets no row. The click
// holds the pairing by shared pointer, so it still works if the cached summary is replaced while
// the row is on screen.
void AddPairingRow(const Ref<PairingItem>& rowTemplate, SceneObject& parent,
                   const std::shared_ptr<DuelPairing>& pairing, int maxCellTextLength) {
    const auto opponent = pairing->OpponentPlayer();
    if (!rowTemplate || !opponent) return;
    Instantiate(rowTemplate, Ref<SceneObject>(&parent))
        ->Init(*opponent, pairing->GetStatus(), maxCellTextLength,
               {&DuelManager::Instance(), [pairing] {
                    auto& manager = DuelManager::Instance();
                    // Must come before ShowPage, because the pairing page reads the current
                    // pairing when it is activated and loads nothing without one.
                    manager.SetCurrentPairing(pairing);
                    if (const auto page = manager.DuelPairingPage()) {
                        QuizGUI::Instance().ShowPage(page, true, OffscreenPosition::None);
                    }
                }});
}

// Rebuilds both lists from the cached summary. Deleting the children takes the headings too, so
// they are added again before the rows. With two pairings Sent, none Received and one in History,
// issued is 2 and received 0: issuedNone is hidden, while receivedNone and the history button are
// shown.
void DuelHomePage::FillLists() {
    if (!issuedParent || !receivedParent) return;
    Util::DeleteChildren(*issuedParent);
    Util::DeleteChildren(*receivedParent);
    const auto& colors = ThemeColors::Current();
    AddHeading(*issuedParent, colors.Negative, "info_btl_issued");
    AddHeading(*receivedParent, colors.Positive, "info_btl_received");
    _hasHistory = false;
    int issued = 0;
    int received = 0;
    const auto& summary = DuelCache::Instance().Summary;
    // The conditional yields a temporary vector, a copy of the pairings or an empty one, and the
    // loop keeps it alive to its end.
    for (const auto& pairing : summary ? summary->Pairings : std::vector<std::shared_ptr<DuelPairing>>{}) {
        // Bots are left out before the state is looked at, so a finished duel against a bot
        // neither counts in a list nor brings up the history button.
        if (pairing->IsVersusBot()) {
            Logger::Info("Bot pairing detected, id -> " + std::to_string(pairing->OpponentId));
            continue;
        }
        // Checked here as well as in AddPairingRow, so that a pairing that gets no row isn't
        // counted and can't hide the notice for an empty list.
        if (!pairing->OpponentPlayer()) {
            Logger::Info("Skipping null opponent");
            continue;
        }
        switch (pairing->State) {
            case DuelPairing::States::Sent:
                AddPairingRow(rowTemplate, *issuedParent, pairing, maxCellTextLength);
                ++issued;
                break;
            case DuelPairing::States::Received:
                AddPairingRow(rowTemplate, *receivedParent, pairing, maxCellTextLength);
                ++received;
                break;
            // Finished pairings get no row on this page; they only make the button appear, and
            // DuelArchivesPage lists them.
            case DuelPairing::States::History: _hasHistory = true; break;
        }
    }
    if (historyButton) historyButton->SetActive(_hasHistory);
    if (issuedNone) issuedNone->SetActive(issued == 0);
    if (receivedNone) receivedNone->SetActive(received == 0);
}

void DuelArchivesPage::Describe(TypeBuilder<DuelArchivesPage>& type) {
    type.Base<QuizPage>()
        .Field("maxCellTextLength", &DuelArchivesPage::maxCellTextLength)
        .Field("rowTemplate", &DuelArchivesPage::rowTemplate)
        .Field("historyParent", &DuelArchivesPage::historyParent);
}

// Sends no request of its own but shows what the home page last cached, so without a summary the
// list is empty. It leaves out the same pairings as FillLists, which keeps it in step with the
// history button.
void DuelArchivesPage::OnActivated() {
    if (!historyParent) return;
    Util::DeleteChildren(*historyParent);
    const auto& summary = DuelCache::Instance().Summary;
    for (const auto& pairing : summary ? summary->Pairings : std::vector<std::shared_ptr<DuelPairing>>{}) {
        if (pairing->IsVersusBot()) {
            Logger::Info("Bot pairing detected, id -> " + std::to_string(pairing->OpponentId));
        } else if (!pairing->OpponentPlayer()) {
            Logger::Info("Skipping null opponent");
        } else if (pairing->State != DuelPairing::States::History) {
            Logger::Info("Skipping none history opponent");
        } else {
            AddPairingRow(rowTemplate, *historyParent, pairing, maxCellTextLength);
        }
    }
}

// Pairing

void DuelPairingPage::Describe(TypeBuilder<DuelPairingPage>& type) {
    using Self = DuelPairingPage;
    type.Base<QuizPage>()
        .Field("traceLevel", &Self::traceLevel)
        .Field("maxCellTextLength", &Self::maxCellTextLength)
        .Field("playerDuelEmblem", &Self::playerDuelEmblem)
        .Field("opponentDualEmblem", &Self::opponentDualEmblem)
        .Field("playerNameText", &Self::playerNameText)
        .Field("opponentNameText", &Self::opponentNameText)
        .Field("titleText", &Self::titleText)
        .Field("button", &Self::button)
        .Field("listParent", &Self::listParent)
        .Field("rowTemplate", &Self::rowTemplate);
}

// Given to the error handler as the way out when the records or the details of a duel can't be
// loaded.
void DuelPairingPage::BackHome() {
    ShowHomeWithoutHistory();
}

// Needs a current pairing, set by the row that was clicked. The records are fetched and attached
// to the pairing first, because both the list and the button are built from them.
void DuelPairingPage::OnActivated() {
    const auto pairing = DuelManager::Instance().CurrentPairing();
    if (!pairing) return;
    SetText(titleText, fmt::format("{} - {}", pairing->Victories, pairing->Defeats));
    // Shown only after the check for a pairing, so the early return can't leave it up. Finally
    // hides it after success and failure alike.
    LoadingWindow::Instance().Show();
    GetRecordsRequest::Run(pairing, traceLevel)
        .Then(this, &DuelPairingPage::OnRecordsCaches)
        .Then(this,
              [this, pairing] {
                  FillList();
                  // Not waited for: the page is filled and the loading window goes while the
                  // details for the accept button may still be on their way. SetUpButton handles
                  // its own failure for that reason.
                  SetUpButton().Done();
                  const auto player = SignedIn();
                  const auto opponent = pairing->OpponentPlayer();
                  if (playerDuelEmblem) playerDuelEmblem->Init(player, false);
                  if (opponentDualEmblem) opponentDualEmblem->Init(opponent, false);
                  SetText(playerNameText, player ? player->DisplayName() : std::string());
                  SetText(opponentNameText, opponent ? opponent->DisplayName() : std::string());
              })
        .Catch(this,
               [this](const Error& error) {
                   ErrorHandler::Handle(Codes::btl_015, error, {this, &DuelPairingPage::BackHome});
               })
        .Finally(this, [] { LoadingWindow::Instance().Hide(); })
        .Done();
}

// The records must be assigned before SetPairingInRecords, which links the pairing's records back
// to it.
void DuelPairingPage::OnRecordsCaches(const std::vector<std::shared_ptr<DuelRecord>>& records) {
    const auto pairing = DuelManager::Instance().CurrentPairing();
    if (!pairing) return;
    pairing->Records = records;
    pairing->SetPairingInRecords();
}

// Reads the records that OnRecordsCaches attached, so it has to run after it.
void DuelPairingPage::FillList() {
    const auto pairing = DuelManager::Instance().CurrentPairing();
    if (!listParent || !rowTemplate || !pairing) return;
    Util::DeleteChildren(*listParent);
    for (const auto& record : pairing->Records) {
        const auto scenario = record->GetScenario();
        // A duel whose scenario can't be found keeps its row, with a placeholder for the name, so
        // its result can still be opened.
        const auto name = Cut(scenario ? scenario->GetName() : Texts::Get("lbl_scenario_missing"), maxCellTextLength);
        const auto row = Instantiate(rowTemplate, listParent);
        row->Init(name, record->StateLabel(true), {this, [this, record] { OnRecordClicked(record); }});
        // Open duels go to the top, the last one handled uppermost. Records A (open), B (finished)
        // and C (open) end up as C, A, B.
        if (record->State == DuelRecord::States::Created) row->Object().SetAsFirstSibling();
    }
}

// The same button serves for the rematch and for accepting, so the label and the listener are both
// replaced.
void DuelPairingPage::ShowButton(const char* token, Action click) {
    if (!button) return;
    button->Object().SetActive(true);
    if (const auto label = button->Object().GetComponentInChildren<TextGraphic>()) label->SetText(Texts::Get(token));
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(std::move(click));
}

// Offers what the state allows: a rematch once the pairing is history, nothing while the learner's
// own challenge is out, and accepting when a challenge was received.
Promise DuelPairingPage::SetUpButton() {
    const auto pairing = DuelManager::Instance().CurrentPairing();
    // Hidden first, so that the button of a pairing shown earlier is gone on every path that
    // offers none and while the details load.
    if (button) button->Object().SetActive(false);
    if (!pairing) return Promise::Resolved();
    switch (pairing->State) {
        case DuelPairing::States::History:
            ShowButton("rematch", {this, [pairing] { DuelManager::Instance().Rematch(pairing->OpponentId); }});
            return Promise::Resolved();
        case DuelPairing::States::Sent: return Promise::Resolved();
        case DuelPairing::States::Received: break;
    }
    // The challenge to accept is the record that the pairing names. With RecordId 7 and records 5,
    // 7 and 9, the button starts 7; with only 5 and 9 it stays hidden.
    const auto open = std::ranges::find_if(
        pairing->Records, [&](const std::shared_ptr<DuelRecord>& record) { return record->Id == pairing->RecordId; });
    if (open == pairing->Records.end()) return Promise::Resolved();
    // Takes the shared pointer out of the vector, since the iterator would dangle if the pairing
    // got new records while the details load.
    const auto record = *open;
    // The button appears only after the details are there, so a duel can't be accepted before
    // them.
    return record->CacheRecordDetails()
        .Then(this,
              [this, pairing, record] {
                  ShowButton("accept_duel", {this, [pairing, record] {
                                                 // The pairing has to know which record is being
                                                 // played before the game starts, as PersistData
                                                 // later asks the manager for the current record.
                                                 pairing->SetCurrentRecord(record);
                                                 DuelManager::Instance().StartGameWith(record);
                                             }});
              })
        .Catch(this, [this](const Error& error) {
            LoadingWindow::Instance().Hide();
            ErrorHandler::Handle(Codes::btl_013, error, {this, &DuelPairingPage::BackHome});
        });
}

// Loads the details of a clicked duel and then opens its result. On failure the error handler gets
// the way back to the home page.
void DuelPairingPage::OnRecordClicked(const std::shared_ptr<DuelRecord>& record) {
    LoadingWindow::Instance().Show();
    record->CacheRecordDetails()
        .Then(this,
              [record] {
                  auto& manager = DuelManager::Instance();
                  // Set before the page is shown, because the result page takes its record from
                  // the manager when it is activated.
                  if (const auto pairing = manager.CurrentPairing()) pairing->SetCurrentRecord(record);
                  // Coming from the list, back leads to the pairing page; after a game,
                  // ShowResultsPage points the same button at the home page.
                  DuelResultPage::SetBackButton(manager.DuelPairingPage());
                  if (const auto page = manager.DuelResultPage()) {
                      QuizGUI::Instance().ShowPage(page, false, OffscreenPosition::None);
                  }
              })
        .Catch(this,
               [this](const Error& error) {
                   ErrorHandler::Handle(Codes::btl_014, error, {this, &DuelPairingPage::BackHome});
               })
        .Finally(this, [] { LoadingWindow::Instance().Hide(); })
        .Done();
}

// Result

void DuelResultPage::Describe(TypeBuilder<DuelResultPage>& type) {
    type.Base<QuizPage>()
        .Field("backButton", &DuelResultPage::backButton)
        .Field("resultVisualizer", &DuelResultPage::resultVisualizer);
}

Ref<DuelResultPage> DuelResultPage::Page() {
    return DuelManager::Instance().DuelResultPage();
}

// Static, so that other pages can choose where back leads before the result page is shown. The
// former target is dropped with its listener, and an empty target leaves a button that does
// nothing.
void DuelResultPage::SetBackButton(const Ref<QuizPage>& target) {
    const auto page = Page();
    if (!page || !page->backButton) return;
    page->backButton->OnClick().RemoveAllListeners();
    page->backButton->OnClick().AddListener({&DuelManager::Instance(), [target] {
                                                 if (target) {
                                                     QuizGUI::Instance().ShowPage(target, false,
                                                                                  OffscreenPosition::None);
                                                 }
                                             }});
}

std::vector<DuelQuestion> DuelResultPage::GetQuestionsForUser(int userId, const DuelRecord& record) {
    return record.GetQuestionsForUser(userId);
}

// Last step of both branches of PersistData, after success and after a reported failure. It also
// takes away the loading window that PersistData put up.
void DuelResultPage::ShowResultsPage() {
    auto& manager = DuelManager::Instance();
    if (const auto record = manager.CurrentRecord()) record->RemoveAsListener();
    SetBackButton(manager.DuelHomePage());
    if (const auto page = manager.DuelResultPage()) QuizGUI::Instance().ShowPage(page, false, OffscreenPosition::None);
    LoadingWindow::Instance().Hide();
}

/// A bot answers a challenge as soon as the backend has it: its side is fetched, so that the issuer sees the outcome
/// rather than a wait. Without it the record waits, as it would for a colleague.
Promise DuelResultPage::TakeTheBotsAnswer(const std::shared_ptr<DuelRecord>& record,
                                          const std::shared_ptr<DuelPairing>& pairing) {
    // The record must already carry the id that the backend gave it, since the details are looked
    // up by it. A failure is only logged and the returned promise still resolves, so PersistData
    // doesn't report a duel as not created when merely the bot's answer is late.
    return GetRecordDetailsRequest::Run(record->Id, DebugLevel::Off)
        .Then(&DuelManager::Instance(),
              [record, pairing](const std::shared_ptr<DuelRecord>& answered) {
                  // No answer yet, or one that isn't from a bot: nothing is copied, and the
                  // record's state is still updated in the next step.
                  if (!answered || !answered->IsRecipientBot || answered->RecipientId <= 0) return Promise::Resolved();
                  // The answer is copied into the existing record instead of replacing it, because
                  // the pairing and the pages hold this very object.
                  record->RecipientId = answered->RecipientId;
                  record->Questions = answered->Questions;
                  // The pairing takes the bot's id and, once it is fetched, its player, so the
                  // result page can show who answered.
                  pairing->OpponentId = answered->RecipientId;
                  return GetBotRequest::Run(answered->RecipientId, DebugLevel::Info)
                      .Then(&DuelManager::Instance(), [pairing](const QuizPlayer& bot) {
                          auto player = std::make_shared<QuizPlayer>(bot);
                          DuelCache::Instance().AddBot(player);
                          pairing->SetOpponentPlayer(std::move(player));
                      });
              })
        .Then(&DuelManager::Instance(), [record] { record->UpdateState(); })
        .Catch(&DuelManager::Instance(),
               [](const Error& error) { Logger::Warning("The bot's answer is not known yet: " + error.Message()); });
}

// The issuer's duel is created and the recipient's is resolved. In both branches the Catch stands
// before the last Then, so after a failure the error is reported and the learner still gets to the
// result page.
void DuelResultPage::PersistData() {
    auto& manager = DuelManager::Instance();
    SetBackButton(manager.DuelHomePage());
    const auto pairing = manager.CurrentPairing();
    const auto record = manager.CurrentRecord();
    if (!pairing || !record) return;
    LoadingWindow::Instance().Show();
    // Kept on the device until the backend has it, so that neither a failure nor a kill loses it.
    if (record->Role() == DuelRecord::Roles::Issuer) {
        DuelOutbox::Instance()
            .Send(*record, DuelOutbox::Kind::Create)
            .Then(&manager,
                  [record, pairing](int id) {
                      // The id has to be stored first, as TakeTheBotsAnswer asks for the details
                      // with it.
                      record->Id = id;
                      return record->IsRecipientBot ? TakeTheBotsAnswer(record, pairing) : Promise::Resolved();
                  })
            .Catch(&manager,
                   [](const Error& error) {
                       // Taken down before the error is handled, so that the loading window
                       // doesn't lie over the message.
                       LoadingWindow::Instance().Hide();
                       ErrorHandler::Handle(Codes::btl_010, error);
                   })
            .Then(&manager,
                  [pairing] {
                      // Stands after the Catch, so the duel is entered in the pairing even when
                      // the backend couldn't be reached.
                      pairing->PersistCurrentRecord();
                      ShowResultsPage();
                  })
            .Done();
        return;
    }
    DuelOutbox::Instance()
        .Resolve(*record)
        .Then(&manager,
              [record](const DuelSummaryPatchRecordChanges& changes) {
                  // The changes that the resolved duel brought go straight into the cached
                  // summary, without fetching it again. If no summary is cached there is nothing
                  // to change, and the home page fetches one when it opens.
                  if (DuelCache::Instance().Summary) DuelCache::Instance().Summary->UpdateSummary(changes);
                  record->UpdateState();
              })
        .Catch(&manager,
               [](const Error& error) {
                   LoadingWindow::Instance().Hide();
                   ErrorHandler::Handle(Codes::btl_011, error);
               })
        .Then(&manager,
              [] {
                  ShowResultsPage();
                  const auto player = SignedIn();
                  // The avatar window comes up over the result page only when the duel brought the
                  // player something new.
                  if (!player || !player->HasNewResults()) return;
                  AvatarVisualizer::Instance().Show(player, {&DuelManager::Instance(), [] {
                                                                 // The page is looked up when the callback runs
                                                                 // instead of being captured, as it may be gone by
                                                                 // then.
                                                                 if (const auto page = Page();
                                                                     page && page->resultVisualizer) {
                                                                     page->resultVisualizer->UpdateAvtars();
                                                                 }
                                                             }});
              })
        .Done();
}

// The visualizer calls RevealStatus with the parts of the page to complete, so the button and the
// subtitle are settled there and not here.
void DuelResultPage::OnActivated() {
    if (!resultVisualizer) return;
    resultVisualizer->Show(SignedIn(), DuelManager::Instance().CurrentRecord(), ResultVisualizer::Modes::Page,
                           {this, &DuelResultPage::RevealStatus});
}

void DuelResultPage::OnDeactivated() {
    if (resultVisualizer) resultVisualizer->Hide();
}

// Replaces the former listener, so a button used first for accepting and later for a rematch does
// just one of them. The title is finished text, not a token.
void DuelResultPage::ConfigureButton(Praxim::Button& shown, const std::string& title, Action click) {
    shown.Object().SetActive(true);
    if (const auto label = shown.Object().GetComponentInChildren<TextGraphic>()) label->SetText(title);
    shown.OnClick().RemoveAllListeners();
    shown.OnClick().AddListener(std::move(click));
}

// Hides the continue label and the button, then brings the button back if there is something to
// offer. An open duel that waits for this player gives accept; a finished one gives a rematch, but
// only if no other duel of the pairing is unresolved. Each part may be missing and is checked on
// its own.
void DuelResultPage::RevealStatus(const ResultVisualizerReturnComponents& returned) {
    const auto& [record, subtitle, continueLabel, shown] = returned;
    if (continueLabel) continueLabel->SetActive(false);
    const auto pairing = DuelManager::Instance().CurrentPairing();
    if (shown && record) {
        shown->Object().SetActive(false);
        // Any one of the three signs is enough. The flags on the record still tell when there is
        // no current pairing. Duels with a bot get neither button.
        const bool versusBot = (pairing && pairing->IsVersusBot()) || record->IsIssuerBot || record->IsRecipientBot;
        if (!versusBot && record->State == DuelRecord::States::Created &&
            record->CreatedState() == DuelRecord::CreatedStates::WaitingForPlayer) {
            // The click keeps its own copy of the record pointer, because the components passed in
            // may be gone when the button is pressed. The visualizer is hidden before the game
            // takes over.
            ConfigureButton(*shown, Texts::Get("accept_duel"), {this, [this, record] {
                                                                    if (resultVisualizer) resultVisualizer->Hide();
                                                                    DuelManager::Instance().StartGameWith(record);
                                                                }});
        } else if (!versusBot && record->State != DuelRecord::States::Created && pairing &&
                   !pairing->HasUnresolvedRecords()) {
            ConfigureButton(*shown, Texts::Get("rematch"), {this, [this, pairing] {
                                                                if (resultVisualizer) resultVisualizer->Hide();
                                                                DuelManager::Instance().Rematch(pairing->OpponentId);
                                                            }});
        }
    }
    if (subtitle && record) {
        subtitle->Object().SetActive(true);
        // Asks for the other form of the label than the rows of the pairing page, which pass true.
        subtitle->SetText(record->StateLabel(false));
        if (const auto punch = subtitle->GetComponent<PunchGui>()) {
            punch->Punch(1.2f, 5, nullptr, nullptr, false, false, 0.5f);
        }
    }
}

}  // namespace Praxim
