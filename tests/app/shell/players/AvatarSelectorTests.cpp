/*
 * Opens the avatar selection by an event, picks with taps and follows the choice to the backend,
 * to the player and to the announcement on the event bus. Confirming the avatar already worn must
 * send no request, while a new one must reach all three places.
 */
#include "app/shell/QuizMaster.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/players/AvatarSelector.h"
#include "app/shell/players/QuizPlayer.h"
#include "framework/events/bus/EventBus.h"
#include "tests/support/AppTest.h"

namespace Praxim {
namespace {

class AvatarSelectorTest : public AppTest {
protected:
    void Open() {
        EventBus::Publish<UINavigation::ShowAvatarSelection>();
        // The selector is ready for taps only once it has a selection, so both openings wait for
        // that.
        ASSERT_TRUE(StepUntil([] { return Find<AvatarSelector>()->HasSelection(); }));
    }

    // Reads the server's own table, so the check does not rest on what the client believes. With
    // no such user, at(0) throws.
    static int StoredAvatar(LocalServer& server) {
        return static_cast<int>(
            server.Query("SELECT avatar_id FROM users WHERE username = 'alex'").at(0).Number("avatar_id"));
    }
};

TEST_F(AvatarSelectorTest, APickedAvatarReachesTheBackendAndThePlayer) {
    std::string announced;
    EventBus::Subscribe<AvatarSelector::UserAvatarUpdated>(
        Detached([&announced](AvatarSelector::UserAvatarUpdated& message) { announced = message.NewAvatarUrl; }));
    ASSERT_TRUE(StepUntil([] { return QuizMaster::Instance().Player() != nullptr; }));
    const auto player = QuizMaster::Instance().Player();
    const std::string before = player->AvatarUrl;
    Open();
    const Ref<AvatarSelector> selector = Find<AvatarSelector>();
    ASSERT_GE(selector->Buttons().size(), 2U);
    const auto chosen =
        std::ranges::find_if(selector->Buttons(), [](const auto& button) { return button->IsSelected(); });
    ASSERT_NE(chosen, selector->Buttons().end());
    EXPECT_EQ((*chosen)->GetAvatar().Url(), before);

    // Confirming the avatar one has sends nothing.
    user.Tap("Confirm");
    // A second in which a wrongly sent request would have shown up.
    StepSeconds(1);
    EXPECT_TRUE(Requests("PATCH /api/v1/users/me").empty());

    Open();
    // Counts on the player's present avatar not being the last button, as confirming that one
    // would announce nothing.
    const Ref<AvatarSelectorButton> other = selector->Buttons().back();
    user.Tap(other->Object());
    EXPECT_TRUE(other->IsSelected());
    user.Tap("Confirm");
    ASSERT_TRUE(StepUntil([&] { return !announced.empty(); }));
    EXPECT_EQ(announced, other->GetAvatar().Url());
    EXPECT_EQ(player->AvatarUrl, announced);
    EXPECT_EQ(StoredAvatar(server), other->GetAvatar().id);
}

}  // namespace
}  // namespace Praxim
