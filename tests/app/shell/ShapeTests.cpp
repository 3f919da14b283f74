#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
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

}  // namespace
}  // namespace Praxim
