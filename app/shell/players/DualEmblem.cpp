/*
 * Draws a player's rank emblem and keeps its avatar up to date. Init sets the sprites from the
 * rank's EmblemSet, disables all marks and then enables those that belong to the rank, at once or
 * by a row of pulses. VisibilityCount, the index of the last mark, bounds each of these steps and
 * must be set first. The emblem holds at most one use in AvatarSpriteCache, remembered in
 * loadedSpriteId, and gives it back before taking another and when it is destroyed.
 */
#include "app/shell/players/DualEmblem.h"

#include "app/duel/EmblemManager.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/overlays/PunchGui.h"
#include "app/shell/players/AvatarSpriteCache.h"
#include "app/shell/players/QuizPlayer.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/events/bus/EventBus.h"

namespace Praxim {
namespace {

// Seconds between the starts of two marks' pulses: five marks start at 0, 0.1, 0.2, 0.3 and 0.4.
constexpr float ItemInterval = 0.1f;

// Switches the whole object, while SetEnabled, used for the marks below, switches only the image
// on it.
void SetShown(const Ref<Image>& image, bool shown) {
    if (image) image->Object().SetActive(shown);
}

}  // namespace

void DualEmblem::Describe(TypeBuilder<DualEmblem>& type) {
    type.Base<Component>()
        .Field("VisibilityCount", &DualEmblem::VisibilityCount)
        .Field("AvatarImage", &DualEmblem::AvatarImage)
        .Field("BackgroundImage", &DualEmblem::BackgroundImage)
        .Field("PlaqueImage", &DualEmblem::PlaqueImage)
        .Field("FrameImage", &DualEmblem::FrameImage)
        .Field("UnknownImage", &DualEmblem::UnknownImage)
        .Field("EmblemItems", &DualEmblem::EmblemItems)
        .Field("RankText", &DualEmblem::RankText)
        .Method("InitUnknown", &DualEmblem::InitUnknown)
        .Method("RankUp", &DualEmblem::RankUp)
        .Method("RankDown", &DualEmblem::RankDown);
}

int DualEmblem::VisibilityCountFor(int rank) {
    // The remainder keeps the rank's sign, so rank 0 and below show a full row.
    const int inBand = rank % 5;
    // Rank 6 gives 0 and so one mark, rank 7 gives 1 and two marks, and rank 10 has no remainder
    // and gives 4, the full five.
    return inBand > 0 ? inBand - 1 : 4;
}

void DualEmblem::InitUnknown() {
    for (const Ref<Image>& item : EmblemItems) SetShown(item, false);
    SetShown(AvatarImage, false);
    SetShown(PlaqueImage, false);
    SetShown(FrameImage, true);
    SetShown(UnknownImage, true);
}

void DualEmblem::Init(std::shared_ptr<QuizPlayer> player, bool animate) {
    if (!player) return InitUnknown();
    // An earlier Init with a lower place in the band may have switched off the later marks, so all
    // come back before the surplus is taken out again.
    for (const Ref<Image>& item : EmblemItems) SetShown(item, true);
    SetShown(AvatarImage, true);
    SetShown(PlaqueImage, true);
    SetShown(UnknownImage, false);

    const int rank = player->Rank();
    const EmblemSet& set = EmblemManager::Instance().GetEmblemSet(rank);
    userId = player->UserId;
    // The cache shows the default avatar for a player without one.
    UpdateAvatar(player->AvatarUrl);
    if (PlaqueImage) PlaqueImage->SetSprite(set.Plaque);
    VisibilityCount = VisibilityCountFor(rank);
    // The last index is included: rank 8 gives 2 and fills marks 0, 1 and 2. The other two bounds
    // allow for a scene with fewer images or a set with fewer sprites.
    for (int i = 0; i <= VisibilityCount && i < std::ssize(EmblemItems) && i < std::ssize(set.Items); ++i) {
        if (EmblemItems[i]) EmblemItems[i]->SetSprite(set.Items[i]);
    }
    if (RankText) RankText->SetText(std::to_string(rank));

    for (int i = 0; i < std::ssize(EmblemItems); ++i) {
        if (!EmblemItems[i]) continue;
        // Both ways of showing start from disabled images, so a mark left enabled by an earlier
        // Init does not appear ahead of its pulse.
        EmblemItems[i]->SetEnabled(false);
        // Marks beyond the rank take no room either, so that the row stays centred.
        if (i > VisibilityCount) EmblemItems[i]->Object().SetActive(false);
    }
    if (animate) {
        Animate();
    } else {
        ShowItems();
    }
    EventBus::Subscribe(this, &DualEmblem::OnAvatarUpdated);
}

void DualEmblem::ShowItems() {
    for (int i = 0; i <= VisibilityCount && i < std::ssize(EmblemItems); ++i) {
        if (EmblemItems[i]) EmblemItems[i]->SetEnabled(true);
    }
}

void DualEmblem::Animate() {
    if (!IsActiveAndEnabled()) return;
    Pulse(PlaqueImage, false);
    Pulse(BackgroundImage, false);
    if (!EmblemItems.empty() && EmblemItems[0]) EmblemItems[0]->SetEnabled(true);
    // A row still pulsing from an earlier call would otherwise run on beside the new one.
    StopAllRoutines();
    StartRoutine(PulseItems());
}

Routine DualEmblem::PulseItems() {
    for (int i = 0; i <= VisibilityCount && i < std::ssize(EmblemItems); ++i) {
        Pulse(EmblemItems[i], true);
        co_await WaitForSeconds(ItemInterval);
    }
}

void DualEmblem::Pulse(const Ref<Image>& image, bool enableAtMiddle) {
    if (!image) return;
    const Ref<PunchGui> pulse = image->GetComponent<PunchGui>();
    if (!pulse) return;
    const EmblemManager& emblems = EmblemManager::Instance();
    Action onMiddle = nullptr;
    // The mark appears in the middle of its pulse instead of at the start. The plaque and
    // background are pulsed without this, since Init does not disable them.
    if (enableAtMiddle) onMiddle = {image, [image] { image->SetEnabled(true); }};
    pulse->Punch(emblems.PunchAmount, emblems.PunchSpeed, std::move(onMiddle), nullptr, false, false, 0.5f);
}

void DualEmblem::UpdateAvatar(const std::string& url) {
    // The old use has to go first, because loading overwrites loadedSpriteId and the former id
    // could then no longer be freed.
    ReleaseAvatar();
    if (AvatarImage) AvatarSpriteCache::Instance().LoadAndSetSpriteInto(url, AvatarImage, loadedSpriteId);
}

void DualEmblem::OnAvatarUpdated(AvatarSelector::UserAvatarUpdated& message) {
    const std::shared_ptr<QuizPlayer> me = QuizMaster::Exists() ? QuizMaster::Instance().Player() : nullptr;
    // The message carries only an address and concerns the signed-in user, so emblems of other
    // players must ignore it.
    if (me && me->UserId == userId) UpdateAvatar(message.NewAvatarUrl);
}

void DualEmblem::ReleaseAvatar() {
    // Zero stands for no picture held. The cache may also be gone before the emblem is, and then
    // there is nothing to free.
    if (loadedSpriteId > 0 && AvatarSpriteCache::Exists()) {
        AvatarSpriteCache::Instance().FreeUpSprite(loadedSpriteId);
    }
    // Resetting the id keeps a second call, such as the one from OnDestroyed, from freeing the
    // same use twice.
    loadedSpriteId = 0;
}

void DualEmblem::OnDestroyed() {
    ReleaseAvatar();
}

void DualEmblem::ChangeRank(int change) {
    const std::shared_ptr<QuizPlayer> me = QuizMaster::Exists() ? QuizMaster::Instance().Player() : nullptr;
    if (!me) return;
    // Changes the shared player object itself, so others who read its rank see the new value. Init
    // then works out the marks afresh: going from rank 5 to 6 turns five marks into one. The
    // emblem shows the signed-in player afterwards, whoever it showed before.
    me->rank += change;
    Init(me, true);
}

}  // namespace Praxim
