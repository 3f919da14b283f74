#include "app/shell/chrome/Banners.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/EventSystem.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "tests/app/shell/ShellTest.h"
#include "tools/drive/Sight.h"

namespace Praxim {
namespace {

using BannerTest = ShellTest;

TEST_F(BannerTest, BannersComeOneAfterAnotherAndTheirPointsCountWhenTheyLand) {
    PraximScoreHandler& handler = PraximScoreHandler::Instance();
    handler.SetCurrentScore(100);
    BannerManager& banners = BannerManager::Instance();
    banners.Show("QUICK ANSWER", 20, "");
    banners.Show("NO BONUS", 0, "");
    banners.Show("PENALTY", -25, "");

    user.WaitFor("QUICK ANSWER");
    EXPECT_TRUE(user.Sees("+20"));
    // It only tells: a tap or a drag on it goes to the quiz under it, as a connect question's next pair does.
    const Ref<SceneObject> title = Sight::Find(Target::Text("QUICK ANSWER")).Object;
    ASSERT_TRUE(title);
    const Ref<SceneObject> hit =
        EventSystem::ObjectAt(RectTransformExtensions::GetScreenRect(title->GetRectTransform()).Center());
    EXPECT_FALSE(hit && hit->IsWithin(Require(Scenes::Find("Banners")))) << hit->Name();
    EXPECT_FALSE(user.Sees("NO BONUS"));
    EXPECT_EQ(handler.CurrentScore(), 100) << "the points are still on the banner";

    user.WaitFor("NO BONUS");
    // The points leave as their banner fades, and land while the next one is in.
    EXPECT_TRUE(StepUntil([&] { return handler.CurrentScore() == 120; }, 1));
    EXPECT_TRUE(user.Sees("0"));
    EXPECT_FALSE(user.Sees("QUICK ANSWER"));
    user.WaitFor("-25");
    user.WaitUntilAbsent("PENALTY");
    StepSeconds(2);
    EXPECT_EQ(handler.CurrentScore(), 95);
    EXPECT_FALSE(banners.ActiveBannerItem());
    EXPECT_FALSE(Scenes::Find("BannerBackground")) << "the quiz is no longer dimmed";
}

}  // namespace
}  // namespace Praxim
