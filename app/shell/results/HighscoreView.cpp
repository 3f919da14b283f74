/*
 * Fetches a highscore list and draws it as rows that know whether they belong to the current
 * player. An update asks HighscoreGetterAWS, whose answer arrives in two calls, the rows and the
 * user's placement, and drawing waits until both have been received. Each drawing destroys the old
 * row objects and makes new ones from the template, with the player's score taken from local data.
 * The fetch time, the stored rows and the placement flag decide whether to ask, to show loading or
 * to draw.
 */
#include "app/shell/results/HighscoreView.h"

#include "app/shell/QuizMaster.h"
#include "app/shell/config/PraximConfig.h"
#include "app/shell/players/AvatarDataLoader.h"
#include "app/shell/players/AvatarSelector.h"
#include "app/shell/players/AvatarSpriteCache.h"
#include "app/shell/results/HighscoreGetterAWS.h"
#include "app/startup/LoginEvents.h"
#include "engine/core/Format.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/config/App.h"
#include "framework/services/texts/Texts.h"
#include "framework/styling/cascade/QuorbleElement.h"

namespace Praxim {

void HighscoreView::Describe(TypeBuilder<HighscoreView>& type) {
    type.Base<ObservableBehaviour>()
        .Field("rowTemplate", &HighscoreView::rowTemplate)
        .Field("rowParent", &HighscoreView::rowParent)
        .Field("highscoreType", &HighscoreView::highscoreType)
        .Field("numEntries", &HighscoreView::numEntries)
        .Field("alwaysShowMe", &HighscoreView::alwaysShowMe)
        .Property("IsEmpty", &HighscoreView::IsEmpty)
        .Property("IsLoading", [](const HighscoreView& view) { return view.isLoading.Value(); })
        .Property("HasFailed", &HighscoreView::HasFailed)
        .Method("UpdateHighscores", &HighscoreView::UpdateHighscores);
}

void HighscoreView::OnCreated() {
    // Forced past the refresh time, as the stored rows may still hold the address of the old
    // picture.
    EventBus::Subscribe<AvatarSelector::UserAvatarUpdated>({this, [this] { UpdateHighscores(true); }});
    // The next learner sees nothing of the last one's lists.
    EventBus::Subscribe<LogoutEvent::Begin>({this, [this] { Clear(true); }});
}

void HighscoreView::OnDestroyed() {
    Clear();
}

void HighscoreView::UpdateHighscores(bool force) {
    const double now = Time::UnscaledNow();
    // A time of 0 means never asked, and the test for it matters early on: at 10 seconds, 10 - 0
    // is under 60 and would block the first request. After a reset or a failure the time is -60,
    // which passes as well.
    if (!force && lastFetchTime > 0 && now - lastFetchTime < RefreshSeconds) return;
    // A positive number in the configuration replaces the view's own; otherwise the view's number
    // stays.
    if (const auto& config = PraximConfig::Config(); config && config->NumHighscoreEntries > 0) {
        numEntries = config->NumHighscoreEntries;
    }
    // Loading is shown only when no rows are stored; a refresh leaves the present list on screen.
    isLoading.Set(!currentEntries);
    hasFailed.Set(false);
    HighscoreGetterAWS::Instance().GetHighscores(
        scenario, highscoreType, numEntries, {this, &HighscoreView::UpdateScores},
        {this, &HighscoreView::UpdatePlacement}, nullptr, {this, &HighscoreView::Failed});
    lastFetchTime = now;
}

void HighscoreView::Failed() {
    // The rows stay as they were; the next update asks again at once.
    lastFetchTime = -RefreshSeconds;
    isLoading.Set(false);
    // A failure is shown only when no rows are stored, so a failed refresh does not put an error
    // over a list that is still there.
    hasFailed.Set(!currentEntries);
}

// Without the reset only the row objects go, which is what a redraw needs: the stored rows and the
// placement stay and can be drawn again.
void HighscoreView::Clear(bool reset) {
    for (const Ref<HighscoreEntry>& entry : highscoreEntries) {
        if (entry) entry->Object().Destroy();
    }
    highscoreEntries.clear();
    if (!reset) return;
    currentEntries.reset();
    hasPlacement = false;
    lastFetchTime = -RefreshSeconds;
    isEmpty.Set(false);
}

void HighscoreView::UpdateScores(const std::vector<HighscoreData>& rows) {
    currentEntries = rows;
    DrawScores();
}

void HighscoreView::UpdatePlacement(int placement, int) {
    currentPlacement = placement;
    // The flag is needed because -1 is a real answer, for a user without a rank, and so cannot
    // also stand for no answer yet.
    hasPlacement = true;
    DrawScores();
}

int HighscoreView::UserScore() const {
    // One scenario gives its own highscore; without one, the active scenarios are summed, so 120
    // and 80 give 200. With no catalogue the sum stays 0.
    if (scenario) return scenario->PlayerData.Highscore;
    const auto catalogue = ScenarioData::Data();
    int sum = 0;
    if (catalogue) {
        for (const auto& active : catalogue->GetActiveScenarios()) sum += active->PlayerData.Highscore;
    }
    return sum;
}

void HighscoreView::DrawScores() {
    // After a reset, the first of the two calls ends here and the second one draws. On a later
    // refresh both draw, the first of them still with the previous placement.
    if (!currentEntries || !hasPlacement) return;
    Clear();
    isLoading.Set(false);
    // A copy, so that the changed score and the added row do not reach the stored answer.
    std::vector<HighscoreData> rows = *currentEntries;
    const auto& player = QuizMaster::Instance().Player();
    if (player) {
        const auto mine = std::ranges::find(rows, player->UserId, &HighscoreData::UserId);
        if (mine != rows.end()) {
            // The rank stays as the backend gave it; only the score is replaced by the local one.
            mine->Score = UserScore();
        } else if (alwaysShowMe) {
            // The player's row goes to the end, whatever its rank. A placement of -1 becomes 401,
            // which HighscoreEntry::SetData shows as "400+".
            rows.push_back({.UserId = player->UserId,
                            .Type = HighscoreScoreType::Score,
                            .DisplayName = player->DisplayName(),
                            .Rank = currentPlacement < 0 ? 401 : currentPlacement,
                            .Store = player->Department(),
                            .Score = UserScore(),
                            .AvatarUrl = player->AvatarUrl});
        }
    }
    const Ref<SceneObject> parent = rowParent ? rowParent : Ref<SceneObject>(&Object());
    for (const HighscoreData& row : rows) {
        const Ref<SceneObject> copy = Instantiate(rowTemplate, parent);
        // The copy is switched on in case the template itself is kept inactive.
        copy->SetActive(true);
        const Ref<HighscoreEntry> entry = copy->GetComponent<HighscoreEntry>();
        entry->SetData(row);
        highscoreEntries.push_back(entry);
    }
    // The player's added row counts too, so an answer without rows is reported as empty only if no
    // such row was added.
    isEmpty.Set(rows.empty());
}

void HighscoreView::UpdatePlayerScore() {
    const auto& player = QuizMaster::Instance().Player();
    if (!player) return;
    for (const Ref<HighscoreEntry>& entry : highscoreEntries) {
        // Only the player's own row is changed, in place, without a request or a redraw.
        if (!entry || entry->Data().UserId != player->UserId) continue;
        HighscoreData row = entry->Data();
        row.Score = UserScore();
        entry->SetData(row);
    }
}

void HighscoreEntry::Describe(TypeBuilder<HighscoreEntry>& type) {
    type.Base<ObservableBehaviour>()
        .Field("avatarImage", &HighscoreEntry::avatarImage)
        .Field("rankObject", &HighscoreEntry::rankObject)
        .Property("PlayerName", &HighscoreEntry::PlayerName)
        .Property("Department", [](const HighscoreEntry& entry) { return entry.department.Value(); })
        .Property("Score", &HighscoreEntry::Score)
        .Property("Rank", &HighscoreEntry::Rank)
        .Property("IsMe", &HighscoreEntry::IsMe)
        .Property("Highlight", &HighscoreEntry::Highlight);
}

void HighscoreEntry::SetData(const HighscoreData& row, bool) {
    data = row;
    department.Set(row.Store);
    // 400 is still written out, and 401 becomes "400+".
    rank.Set(row.Rank <= 400 ? std::to_string(row.Rank) : "400+");
    const auto& player = QuizMaster::Instance().Player();
    // Has to be set before ShowTexts, which uses it to decide whether an anonymous name is hidden,
    // and before the highlight, which follows it.
    isMe.Set(player && player->UserId == row.UserId);
    ShowTexts();
    highlight.Set(isMe ? "tint" : "");
    if (avatarImage) {
        AvatarSpriteCache& cache = AvatarSpriteCache::Instance();
        // The field goes to 0 before anything is loaded, so a row with the default avatar holds no
        // id to free later. The former sprite is given back only after its replacement has been
        // set or asked for.
        const int previous = std::exchange(avatarId, 0);
        if (row.AvatarUrl.empty()) {
            avatarImage->SetSprite(AvatarDataLoader::Instance().DefaultAvatar().sprite);
        } else {
            cache.LoadAndSetSpriteInto(row.AvatarUrl, avatarImage, avatarId);
        }
        if (previous > 0) cache.FreeUpSprite(previous);
    }
    if (rankObject) {
        QuorbleElement::AddComponentInitializedWith(
            *rankObject, row.Rank <= 3 ? std::vector<std::string>{"numbers3", "primary", "primary-text"}
                                       : std::vector<std::string>{"numbers3", "surface-content", "secondary-text"});
    }
}

void HighscoreEntry::OnCreated() {
    App::State::Events::OnLanguageChanged().Subscribe({this, [this](const std::string&) { ShowTexts(); }});
}

void HighscoreEntry::ShowTexts() {
    // The learner's own row keeps their name: only colleagues are hidden from them.
    playerName.Set(data.IsAnonymous && !isMe ? Texts::Get("lbl_anonymous") : data.DisplayName);
    score.Set(ToText(int64_t{data.Score}, "N0"));
}

void HighscoreEntry::OnDestroyed() {
    // An id of 0 means that no cached sprite is held. The cache is asked for only if it still
    // exists, as it may be gone before the row is.
    if (avatarId > 0 && AvatarSpriteCache::Exists()) AvatarSpriteCache::Instance().FreeUpSprite(avatarId);
}

}  // namespace Praxim
