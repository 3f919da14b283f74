#include <algorithm>

#include <fmt/format.h>

#include "app/questions/hotspot/HotspotMinigameElementControl.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/Graphic.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/app/shell/ShellTest.h"
#include "tools/drive/Sight.h"

namespace Praxim {
namespace {

class ShapeTest : public ShellTest {
protected:
    /// Whether nothing of the object is clipped away by a scroll view or the screen's edge.
    static bool ShowsWhole(const std::string& page, const std::string& path) {
        const Ref<SceneObject> root = Scenes::Find(page);
        const Ref<SceneObject> object = root ? root->Find(path) : Ref<SceneObject>();
        if (!object) return false;
        const Rect whole = RectTransformExtensions::GetScreenRect(object->GetRectTransform());
        const Rect shown = CanvasSystem::Current().VisibleArea(*object);
        return whole.height > 1 && shown.height >= whole.height - 1 && shown.width >= whole.width - 1;
    }
};

// The home page's picture shows whole above the main button on a phone and on a tablet held upright, with room to
// spare: a line of the learner's that is a little taller, or a number drawn a little larger, does not cut it.
TEST_F(ShapeTest, TheHomePictureShowsWholeAtEveryShape) {
    for (const Vector2& size : {Vector2(540, 960), Vector2(540, 1200), Vector2(768, 1024)}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        CanvasSystem::Current().SetScreenSize(size);
        user.Sleep(0.2);
        EXPECT_TRUE(ShowsWhole("StartPage", "Scroll/content/Cards/Module/Picture"));
        const Ref<SceneObject> page = Scenes::Find("StartPage");
        const Rect picture = RectTransformExtensions::GetScreenRect(
            page->Find("Scroll/content/Cards/Module/Picture")->GetRectTransform());
        const Rect view = RectTransformExtensions::GetScreenRect(page->Find("Scroll")->GetRectTransform());
        const float spare = std::min(picture.Min().y - view.Min().y, view.Max().y - picture.Max().y);
        EXPECT_GE(spare, 0.02f * size.y);
    }
}

// On a tablet held upright a question with a picture and three answers shows every answer whole above its button.
TEST_F(ShapeTest, AQuestionsAnswersShowWholeUnderItsPictureAtThreeToFour) {
    CanvasSystem::Current().SetScreenSize({768, 1024});
    user.Tap("@PlayButton");
    user.Tap("Loading dock");
    user.Tap("Your first day");
    user.Tap("@ScenarioIntroductionPanel/Play");
    user.WaitFor("Boxes block the fire exit. What do you do first?");
    user.Sleep(1);
    for (const char* answer :
         {"Clear the exit now", "Mention it at the next meeting", "Finish the order you are picking"}) {
        const Sight::Sighting seen = Sight::Find(Target::Text(answer));
        ASSERT_TRUE(seen.Object) << answer;
        // The answer's card, not only its text.
        const Ref<SceneObject> card = seen.Object->Parent();
        const Rect whole = RectTransformExtensions::GetScreenRect(card->GetRectTransform());
        const Rect shown = CanvasSystem::Current().VisibleArea(*card);
        EXPECT_GE(shown.height, whole.height - 1) << answer;
    }
}

// On a tablet held upright a hotspot's picture, which is its answer, shows whole above the button, and so does the mark
// of a place missed at its foot.
TEST_F(ShapeTest, AHotspotsPictureAndItsMarksShowWholeAtThreeToFour) {
    CanvasSystem::Current().SetScreenSize({768, 1024});
    QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario("forklift-zones"));
    user.Tap("Next");
    user.WaitFor("Find the three hazards on the loading dock");
    user.Sleep(1);
    const Ref<HotspotMinigameElementControl> panel = Scenes::FindComponent<HotspotMinigameElementControl>();
    ASSERT_TRUE(panel);
    ASSERT_FALSE(panel->CorrectHotspots().empty());
    const Ref<SceneObject> picture = panel->CorrectHotspots()[0].Graphic->Object().Parent();
    const auto hidden = [](const SceneObject& object) {
        return RectTransformExtensions::GetScreenRect(object.GetRectTransform()).height -
               CanvasSystem::Current().VisibleArea(object).height;
    };
    EXPECT_LE(hidden(*picture), 1);
    const Rect shown = RectTransformExtensions::GetScreenRect(picture->GetRectTransform());
    for (int miss = 0; miss < 3; ++miss) user.TapAt(Vector2(shown.Center().x, shown.Min().y + shown.height * 0.03f));
    user.Sleep(2);
    int marks = 0;
    for (const Ref<SceneObject>& area : picture->Children()) {
        if (const Ref<SceneObject> missed = area->Find("Missed")) {
            ++marks;
            EXPECT_LE(hidden(*missed), 1);
        }
    }
    EXPECT_EQ(marks, 3);
}

}  // namespace
}  // namespace Praxim
