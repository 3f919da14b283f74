#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "tests/app/shell/ShellTest.h"
#include "tools/drive/Sight.h"

namespace Praxim {
namespace {

/// Whether nothing of the object is clipped away by a scroll view or the screen's edge.
bool ShowsWhole(const Ref<SceneObject>& object) {
    if (!object) return false;
    const Rect whole = RectTransformExtensions::GetScreenRect(object->GetRectTransform());
    const Rect shown = CanvasSystem::Current().VisibleArea(*object);
    return whole.height > 1 && shown.height >= whole.height - 1 && shown.width >= whole.width - 1;
}

class ShapeTest : public ShellTest {
protected:
    static bool ShowsWhole(const std::string& page, const std::string& path) {
        const Ref<SceneObject> root = Scenes::Find(page);
        return Praxim::ShowsWhole(root ? root->Find(path) : Ref<SceneObject>());
    }
};

/// The application from its start, which the test makes itself, so that it can publish content before.
class ShapeOfContentTest : public AppTest {
protected:
    ShapeOfContentTest() : AppTest({.Editable = true}) {}

    void SetUp() override {}
};

// The home page's picture shows whole above the main button on a phone and on a tablet held upright.
TEST_F(ShapeTest, TheHomePictureShowsWholeAtEveryShape) {
    for (const Vector2& size : {Vector2(540, 960), Vector2(540, 1200), Vector2(768, 1024)}) {
        CanvasSystem::Current().SetScreenSize(size);
        user.Sleep(0.2);
        EXPECT_TRUE(ShowsWhole("StartPage", "Scroll/content/Cards/Module/Picture")) << size.x << "x" << size.y;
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

// On a tablet held upright the dialogue's stage is lower, so that the line and every reply show whole under it.
TEST_F(ShapeTest, ADialoguesRepliesShowWholeUnderItsStageAtThreeToFour) {
    CanvasSystem::Current().SetScreenSize({768, 1024});
    user.Tap("@PlayButton");
    user.Tap("Speaking up");
    user.Tap("A word with Jonas");
    user.Tap("@ScenarioIntroductionPanel/Play");
    user.WaitFor("Read the site rules on the board first.");
    user.Sleep(1);
    for (const char* reply : {"Welcome, Jonas. Before anything else: where is your helmet?",
                              "Read the site rules on the board first.", "Grab that pallet jack and follow me."}) {
        const Sight::Sighting seen = Sight::Find(Target::Text(reply));
        ASSERT_TRUE(seen.Object) << reply;
        EXPECT_TRUE(Praxim::ShowsWhole(seen.Object->Parent())) << reply;
    }
}

// On a tablet held upright a question of two picture answers shows both whole under it, above its button, so that
// neither has to be scrolled to past the other.
TEST_F(ShapeOfContentTest, TwoPictureAnswersShowWholeAtThreeToFour) {
    PublishEdited("Containers/first-day-questions.xml", "<MultipleChoiceTextMinigameElement>", R"(
    <MultipleChoiceImagesMinigameElement>
      <ResourceId>posture</ResourceId>
      <Question><Text><Elements><Element><Language>english</Language><Value>Who is lifting safely?</Value></Element>
      </Elements></Text></Question>
      <NumCorrect>1</NumCorrect>
      <AnswerCount>2</AnswerCount>
      <Answers>
        <MultipleChoiceAnswer><ResourceId>posture-good</ResourceId><Alternative><Image>lift-good</Image></Alternative>
          <IsCorrect>true</IsCorrect></MultipleChoiceAnswer>
        <MultipleChoiceAnswer><ResourceId>posture-bad</ResourceId><Alternative><Image>lift-bad</Image></Alternative>
          <IsCorrect>false</IsCorrect></MultipleChoiceAnswer>
      </Answers>
    </MultipleChoiceImagesMinigameElement>
    <MultipleChoiceTextMinigameElement>)");
    Launch();
    user.WaitFor("@PlayButton");
    CanvasSystem::Current().SetScreenSize({768, 1024});
    user.Tap("@PlayButton");
    user.Tap("Loading dock");
    user.Tap("Your first day");
    user.Tap("@ScenarioIntroductionPanel/Play");
    user.WaitFor("Who is lifting safely?");
    user.Sleep(1);
    for (const char* answer : {"posture-good", "posture-bad"}) {
        EXPECT_TRUE(ShowsWhole(Scenes::Find(answer))) << answer;
    }

    // Held upright again, the pictures take their full height back.
    CanvasSystem::Current().SetScreenSize({540, 960});
    user.Sleep(0.5);
    const Ref<SceneObject> good = Scenes::Find("posture-good");
    ASSERT_TRUE(good);
    EXPECT_NEAR(good->GetRectTransform().Size().y, 500, 1);
}

}  // namespace
}  // namespace Praxim
