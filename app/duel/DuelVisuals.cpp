/*
 * Holds the smaller reward displays of a duel: an object that stays hidden once dismissed, stars
 * that light up one after another, and an overlay that lists rank changes. The overlay's Show
 * turns the player's RankModifierPackage into one group per duel record and hands the groups to
 * ShowGroups, a routine that spawns them with pauses. When the last group has had its time, stars
 * and emblem are animated, the predicted rank and stars are written to the player and the package
 * is dropped. Hide ends the routine, closes the panel and runs the caller's completion.
 */
#include "app/duel/DuelVisuals.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/duel/DuelResultVisuals.h"
#include "app/duel/NullSafe.h"
#include "app/navigation/util/Util.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/overlays/PunchGui.h"
#include "app/shell/players/DualEmblem.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/startup/FeatureToggles.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

using NullSafe::Recolour;
using NullSafe::SetActive;
using NullSafe::SetText;

}  // namespace

// One-click hide

void OneClickHidePersistor::Describe(TypeBuilder<OneClickHidePersistor>& type) {
    type.Base<Component>().Field("token", &OneClickHidePersistor::token).Method("Fire", &OneClickHidePersistor::Fire);
}

// True only for the call that first stores the token; a token that already has a value is left
// untouched. The token itself is the preference key, so objects with the same token are dismissed
// together.
bool OneClickHidePersistor::LocalResolver::Set(const std::string& token) {
    auto& preferences = Preferences::Current();
    if (preferences.HasKey(token)) return false;
    preferences.SetInt(token, 1);
    return true;
}

// Works in both directions: a stored 1 hides the object, and any other value activates it.
void OneClickHidePersistor::LocalResolver::Resolve(SceneObject& source, const std::string& token) {
    source.SetActive(Preferences::Current().GetInt(token) != 1);
}

void OneClickHidePersistor::OnFirstFrame() {
    _resolver = std::make_unique<LocalResolver>();
    _resolver->Resolve(Object(), token);
}

void OneClickHidePersistor::Fire() {
    // Fire may come before OnFirstFrame has made the resolver, so it is made here when needed.
    if (!_resolver) _resolver = std::make_unique<LocalResolver>();
    if (_resolver->Set(token)) _resolver->Resolve(Object(), token);
}

// Stars

void Star::Describe(TypeBuilder<Star>& type) {
    type.Base<Component>();
}

// The colour needs a Graphic and the punch a PunchGui on the same object; a star lacking either
// still counts as on.
void Star::TurnOn() {
    IsOn = true;
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetColor(ThemeColors::Current().Primary);
    Punch();
}

void Star::TurnOff() {
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetColor(ThemeColors::Current().DisabledStar);
    IsOn = false;
}

void Star::Punch() {
    if (const auto punch = GetComponent<PunchGui>()) punch->Punch(2, 10, nullptr, nullptr, false, false, 0.5f);
}

void StarsManager::Describe(TypeBuilder<StarsManager>& type) {
    type.Base<Component>()
        .Field("ActivationDelay", &StarsManager::ActivationDelay)
        .Field("Stars", &StarsManager::Stars);
}

void StarsManager::Resett() {
    for (const auto& star : Stars) {
        if (star) star->TurnOff();
    }
}

// Lights the stars at even intervals, then reports. With an ActivationDelay of 0.5 and 3 stars
// they light after 0.5, 1 and 1.5 seconds, and the completion runs after 2.
void StarsManager::Animate(int starCount, Action completion) {
    Resett();
    onComplete = std::move(completion);
    // The count is held to the stars that exist, since the timers below index into Stars. A count
    // of 5 with 3 stars lights 3; a negative one lights none, and the completion still follows
    // after one delay.
    const int count = std::clamp(starCount, 0, static_cast<int>(Stars.size()));
    for (int index = 0; index < count; ++index) {
        Execute::Delayed(ActivationDelay * static_cast<float>(index + 1), {this, [this, index] {
                                                                               if (Stars[index]) Stars[index]->TurnOn();
                                                                           }});
    }
    Execute::Delayed(ActivationDelay * static_cast<float>(count + 1), {this, [this] {
                                                                           if (onComplete) onComplete();
                                                                       }});
}

// Rank change lines

void ModifierItem::Describe(TypeBuilder<ModifierItem>& type) {
    type.Base<Component>().Field("title", &ModifierItem::title).Field("amount", &ModifierItem::amount);
}

void ModifierItem::Init(const RankModifier& content) {
    SetText(title, content.Title);
    // The plus sign is added by hand because a number prints only its minus: 3 becomes "+3", 0
    // becomes "+0" and -2 stays "-2".
    SetText(amount, content.Amount >= 0 ? fmt::format("+{}", content.Amount) : std::to_string(content.Amount));
}

void ModifierContainer::Describe(TypeBuilder<ModifierContainer>& type) {
    type.Base<Component>()
        .Field("statusText", &ModifierContainer::statusText)
        .Field("itemTemplate", &ModifierContainer::itemTemplate)
        .Field("parent", &ModifierContainer::parent);
}

// Sets the heading at once and adds the lines one by one, with a pause of the interval after each,
// so a list of n lines takes n intervals.
void ModifierContainer::Init(const std::string& status, Color color, float interval,
                             std::vector<RankModifier> modifiers) {
    SetText(statusText, status);
    if (statusText) statusText->SetColor(color);
    // The lambda captures nothing and takes all it needs as parameters. A coroutine copies its
    // parameters into its own frame, while captures would go with the temporary lambda at the end
    // of this statement and be gone when the routine resumes.
    StartRoutine([](Ref<ModifierContainer> self, float pause, std::vector<RankModifier> lines) -> Routine {
        for (const auto& modifier : lines) {
            // Checked again before each line, as the container can be destroyed during a pause,
            // for instance when the overlay is shown anew and clears its children.
            if (!self || !self->itemTemplate || !self->parent) co_return;
            Instantiate(self->itemTemplate, self->parent)->Init(modifier);
            co_await WaitForSeconds(pause);
        }
    }(Ref<ModifierContainer>(this), interval, std::move(modifiers)));
}

// Rank change overlay

void AvatarVisualizer::Describe(TypeBuilder<AvatarVisualizer>& type) {
    type.Base<ObservableBehaviour>()
        .Field("itemSpawnInterval", &AvatarVisualizer::itemSpawnInterval)
        .Field("containerSpawnInterval", &AvatarVisualizer::containerSpawnInterval)
        .Field("groupTemplate", &AvatarVisualizer::groupTemplate)
        .Field("containerParent", &AvatarVisualizer::containerParent)
        .Field("dualEmblem", &AvatarVisualizer::dualEmblem)
        .Field("starsManager", &AvatarVisualizer::starsManager)
        .Field("continueText", &AvatarVisualizer::continueText)
        .Field("panel", &AvatarVisualizer::panel)
        .Field("dummySpawnAmount", &AvatarVisualizer::dummySpawnAmount)
        .Method("BackgroundClick", &AvatarVisualizer::BackgroundClick)
        .Method("AnimateDummyData", &AvatarVisualizer::AnimateDummyData);
}

// Adds a group with a single line at once, without heading or pause. Null when the template or its
// parent is not set.
Ref<ModifierContainer> AvatarVisualizer::CreateItem(const RankModifier& modifier) {
    if (!groupTemplate || !containerParent) return nullptr;
    const auto group = Instantiate(groupTemplate, containerParent);
    group->Object().SetAsFirstSibling();
    if (group->itemTemplate && group->parent) Instantiate(group->itemTemplate, group->parent)->Init(modifier);
    return group;
}

// Makes filler results for trying out the overlay. All rounds go into one record, so the overlay
// shows them as a single group however large the amount is.
OpponentRankModifier AvatarVisualizer::CreateModifiers(int amount) {
    auto& random = Engine::Current().State<Random>();
    RecordModifier record;
    for (int round = 0; round < amount; ++round) {
        for (int count = random.Range(1, 5); count > 0; --count) {
            record.RankModifierList.push_back({"Type", random.Range(-1, 5), "Filler Title"});
        }
    }
    // Mixes the lines across rounds, using the engine's shared random state like the draws above.
    std::ranges::shuffle(record.RankModifierList, random);
    Logger::Info(fmt::format("RESOLVING {} DUMMY MODIFIERS!", record.RankModifierList.size()));
    OpponentRankModifier made;
    made.RecordModifierList.push_back(std::move(record));
    return made;
}

// Replaces the package of the signed-in player, and the run then goes through Show like a real
// one: at its end ShowGroups writes rank and stars to that same player object and drops the
// package.
void AvatarVisualizer::AnimateDummyData() {
    const auto signedIn = QuizMaster::Exists() ? QuizMaster::Instance().Player() : nullptr;
    if (!signedIn) return;
    signedIn->RankModifierPackage = std::vector<OpponentRankModifier>{CreateModifiers(dummySpawnAmount)};
    Show(signedIn, nullptr);
}

void VisualizationManager::Describe(TypeBuilder<VisualizationManager>& type) {
    type.Base<ObservableBehaviour>()
        .Field("resultVisualizer", &VisualizationManager::resultVisualizer)
        .Field("avatarVisualizer", &VisualizationManager::avatarVisualizer);
}

bool AvatarVisualizer::RecordGroupedRankModifiers::HasNegativePoints() const {
    return std::ranges::any_of(RankModifiers, [](const RankModifier& modifier) { return modifier.Amount < 0; });
}

bool AvatarVisualizer::RecordGroupedRankModifiers::HasPositivePoints() const {
    return std::ranges::any_of(RankModifiers, [](const RankModifier& modifier) { return modifier.Amount > 0; });
}

// The order of the checks decides. An explicit draw wins, then a single negative line makes a
// defeat even among gains, so +3 and -1 read as a defeat. Lines that are all zero, or no lines,
// count as a draw.
std::string AvatarVisualizer::RecordGroupedRankModifiers::Title() const {
    if (isDraw) return Texts::Get("lbl_draw");
    if (HasNegativePoints()) return Texts::Get("lbl_defeat");
    if (HasPositivePoints()) return Texts::Get("lbl_victory");
    Logger::Info(
        "Neither positive points, negative points or an explicit draw, assuming this is a patch result it "
        "means draw.");
    return Texts::Get("lbl_draw");
}

// Follows the same order as Title; change both together, or heading and colour will disagree.
Color AvatarVisualizer::RecordGroupedRankModifiers::GetColor() const {
    const auto& colors = ThemeColors::Current();
    if (isDraw) return colors.Neutral;
    if (HasNegativePoints()) return colors.Negative;
    if (HasPositivePoints()) return colors.Positive;
    return colors.Neutral;
}

// Flattens opponents and their records into one list, in order: two opponents with 2 and 1 records
// give 3 groups. The modifiers are copied, so the groups stay valid after ShowGroups has dropped
// the package.
std::vector<AvatarVisualizer::RecordGroupedRankModifiers> AvatarVisualizer::GroupedRecordRankModifiers(
    const std::vector<OpponentRankModifier>& package) {
    std::vector<RecordGroupedRankModifiers> groups;
    for (const auto& opponent : package) {
        for (const auto& record : opponent.RecordModifierList) {
            groups.push_back({record.ResultFlag == "Draw", record.RankModifierList});
        }
    }
    return groups;
}

void AvatarVisualizer::Show(std::shared_ptr<QuizPlayer> shown, Action completion) {
    OnComplete = std::move(completion);
    player = std::move(shown);
    isAnimating = true;
    SetActive(continueText, false);
    // Removes the groups of the previous run, which stay in place when the overlay is hidden.
    if (containerParent) Util::DeleteChildren(*containerParent);
    SetActive(panel, true);
    // Remembered before the routine starts, since ShowGroups overwrites the player's rank and
    // Animate needs the old one to tell whether it changed.
    const int lastRank = player ? player->rank : 0;
    if (dualEmblem) dualEmblem->Init(player, false);
    const auto groups = player && player->RankModifierPackage ? GroupedRecordRankModifiers(*player->RankModifierPackage)
                                                              : std::vector<RecordGroupedRankModifiers>{};
    StartRoutine(ShowGroups(groups, lastRank));
}

// Takes the groups by value because it outlives the call in Show that builds them. With no groups
// it goes straight to the stars and the emblem.
Routine AvatarVisualizer::ShowGroups(std::vector<RecordGroupedRankModifiers> groups, int lastRank) {
    for (const auto& group : groups) {
        if (!groupTemplate || !containerParent) break;
        const auto container = Instantiate(groupTemplate, containerParent);
        // Each new group goes to the front of its siblings, so the latest record comes first.
        container->Object().SetAsFirstSibling();
        container->Init(group.Title(), group.GetColor(), itemSpawnInterval, group.RankModifiers);
        // Waits for the container's own routine to add its lines, plus a gap. With a container
        // interval of 1, an item interval of 0.2 and 3 lines, the next group comes after 1.6
        // seconds.
        co_await WaitForSeconds(containerSpawnInterval +
                                itemSpawnInterval * static_cast<float>(group.RankModifiers.size()));
    }
    Animate(lastRank);
    // Shown: the rank below is now the player's own.
    if (player) {
        // The prediction is taken once before anything is written, so rank and stars come from the
        // same result.
        const auto reached = player->GetRankPrediction();
        player->rank = reached.Rank;
        player->stars = reached.Stars;
        player->RankModifierPackage.reset();
    }
    isAnimating = false;
    SetActive(continueText, true);
}

void AvatarVisualizer::Animate(int lastRank) {
    if (!player) return;
    if (starsManager) starsManager->Animate(player->Stars(), nullptr);
    // The emblem already shows the player from Show; it is initialised again, this time with true,
    // only when the rank differs from the one remembered there.
    if (dualEmblem && player->Rank() != lastRank) dualEmblem->Init(player, true);
}

// Taps are ignored for as long as the player reports new results; with no player the overlay
// closes at once.
void AvatarVisualizer::BackgroundClick() {
    if (player && player->HasNewResults()) return;
    Hide();
}

void AvatarVisualizer::Hide() {
    // Also ends a ShowGroups that is still waiting between groups; in that case rank and stars are
    // not written and the package stays with the player.
    StopAllRoutines();
    SetActive(panel, false);
    // Comes last and empties the member first, so a completion that calls Show again does not have
    // its panel closed or its own completion lost, and a second Hide does not run it twice.
    if (auto complete = std::exchange(OnComplete, nullptr)) complete();
}

}  // namespace Praxim
