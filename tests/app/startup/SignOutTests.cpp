/*
 * Drives the whole application through a sign-out and a second sign-in, to see that neither the
 * pages nor the stored results of one learner reach the next. The first test leaves traces on
 * purpose (an unsent result, two scroll positions, a picture on the home page), signs out, signs
 * in as robin and looks for what could have been carried over. Its last step launches the
 * application again, to see that the unsent result was kept for alex. The second test has no
 * sign-out: it empties the picture's address, raises the update event and watches the home page
 * alone.
 */
#include "app/shell/QuizMaster.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/settings/StartPage.h"
#include "app/startup/LoginController.h"
#include "app/startup/PlaythroughCache.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/web/WebView.h"
#include "framework/backend/user/User.h"
#include "framework/services/storage/Crypto.h"
#include "tests/support/AppTest.h"

namespace Praxim {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class SignOutTest : public AppTest {
protected:
    // All four conditions are needed before a test types, since a web view can exist and be shown
    // while its page is still loading or not yet drawn.
    bool ShowsLoginPage() {
        return StepUntil([] {
            const Ref<WebView> view = Scenes::FindComponent<WebView>();
            return view && view->IsShown() && !view->IsLoading() && view->MainTexture();
        });
    }
};

TEST_F(SignOutTest, TheNextLearnerSeesNothingOfTheOneWhoSignedOut) {
    PlaythroughRecord unsent;
    unsent.ScenarioToken = "lifting";
    unsent.Score = 300;
    PlaythroughCache::Instance().ArchivePlaythrough(unsent);
    Preferences::Current().SetInt("remember_me", 1);
    Preferences::Current().SetString("access_token", Crypto::Encrypt(server.Token()));
    // Shows the page before it looks for it, and looks again at each call, so that the call after
    // the second sign-in gets the page as it is then.
    const auto wikiScroll = [] {
        QuizGUI::Instance().ShowPage("WikiPage");
        return Require(Scenes::Find("WikiPage")).GetComponentInChildren<ScrollView>();
    };
    user.Sleep(1);
    // Zero is the far end from the 1 that is expected after the second sign-in, so a position kept
    // from alex could not pass for a fresh one.
    wikiScroll()->SetNormalizedPosition({0, 0});
    QuizGUI::Instance().ShowHamburgerBar(true);
    user.Sleep(1);
    // Unlike the wiki's scroll view, this one is looked up once and read again after the sign-in.
    const Ref<ScrollView> menuScroll = Require(Scenes::Find("Drawer")).GetComponentInChildren<ScrollView>();
    menuScroll->SetVerticalPosition(0);
    QuizGUI::Instance().ShowHamburgerBar(false);

    const auto homePicture = [] {
        const Ref<StartPageProfile> home = Scenes::FindComponent<StartPageProfile>(Inactive::Include);
        return Require(home).Object().Find("content/Learner/Avatar/Picture");
    };
    ASSERT_TRUE(homePicture());
    // Without a picture showing here, its absence after the second sign-in would prove nothing.
    EXPECT_TRUE(homePicture()->ActiveSelf());
    // Done before robin signs in, so that the sign-in already finds no picture.
    server.Query("UPDATE users SET avatar_id = 0 WHERE username = 'robin'");

    QuizGUI::Instance().OnLogOut(true, false);
    ASSERT_TRUE(ShowsLoginPage());
    user.Type("robin");
    user.Press(Key::Tab);
    user.Type("safety-first");
    user.Press(Key::Return);
    AwaitSignIn();

    EXPECT_EQ(User::Info()->Username, "robin");
    // Robin has no picture: home shows the person, not alex's picture.
    EXPECT_FALSE(homePicture()->ActiveSelf());
    EXPECT_EQ(LoginController::LoadCurrentUser()->Username, "robin");
    EXPECT_THAT(PlaythroughCache::Instance().PlayerData().UnresolvedPlaythroughRecords, IsEmpty());
    // Empty for both names: the result was neither sent as robin's nor sent while alex signed out.
    EXPECT_THAT(server.Playthroughs("robin"), IsEmpty());
    EXPECT_THAT(server.Playthroughs("alex"), IsEmpty());
    // Nor where alex had scrolled to.
    const Ref<ScrollView> scroll = wikiScroll();
    user.Sleep(1);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
    QuizGUI::Instance().ShowHamburgerBar(true);
    user.Sleep(1);
    EXPECT_FLOAT_EQ(menuScroll->VerticalPosition(), 1);

    // What alex left waits for alex.
    QuizGUI::Instance().OnLogOut(false, true);
    Launch();
    ASSERT_TRUE(StepUntil([this] { return server.Playthroughs("alex").size() == 1; }));
    log.Take("Uploading");
}

// The home page shows a learner without a picture as a person, not with the picture of the one signed in before.
TEST_F(SignOutTest, ALearnerWithoutAPictureIsNotShownWithThePreviousLearnersPicture) {
    QuizGUI::Instance().ShowHome();
    Ref<SceneObject> picture;
    ASSERT_TRUE(StepUntil([&] {
        for (const Ref<Image>& image : Scenes::FindComponents<Image>(Inactive::Include)) {
            const Ref<SceneObject> parent = image->Object().Parent();
            // The name of the parent is compared too, as "Picture" alone could fit other images.
            // The search runs anew at each step until the picture found is active.
            if (image->Object().Name() == "Picture" && parent && parent->Name() == "Avatar") picture = &image->Object();
        }
        return picture && picture->ActiveSelf();
    })) << "alex's picture";
    const std::shared_ptr<QuizPlayer>& player = QuizMaster::Instance().Player();
    ASSERT_TRUE(player);
    // The player is held by reference, so this empties the address in the application's own
    // player; the event after it tells the listeners to read it again.
    player->AvatarUrl.clear();
    QuizMaster::Instance().PlayerUpdated().Invoke();
    Step();
    EXPECT_FALSE(picture->ActiveSelf());
}

}  // namespace
}  // namespace Praxim
