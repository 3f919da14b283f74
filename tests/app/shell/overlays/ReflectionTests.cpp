/*
 * Publishes reflection events while a scenario is being played and checks what
 * CompetenceReflectionPanel shows and what its buttons do. Reflect builds a dialogue node,
 * publishes it and hands back the event, on which IsRead turns true once the learner has closed
 * the panel. The tags of the node steer the panel: one names a picture, another turns Continue
 * into a choice between playing again and leaving. Text and pictures arrive over some frames, so
 * the tests wait for them before they tap or compare.
 */
#include "app/questions/QuestionsPage.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/game/QuizGame.h"
#include "app/shell/overlays/CompetenceReflectionPanel.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "framework/dialog/DialogReflectionEvent.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/services/content/VersionedResource.h"
#include "tests/support/AppTest.h"

namespace Praxim {
namespace {

/// The reflection overlay over a scenario being played, as a dialogue would open it.
class ReflectionTest : public AppTest {
protected:
    // The order matters: the scenario data is waited for after the login, the scenario can be
    // looked up only once that data is there, and the question on the screen shows that play has
    // begun.
    void SetUp() override {
        AppTest::SetUp();
        AwaitMoment(AccessMoment::OnLoggedIn);
        ASSERT_TRUE(StepUntil([] { return ScenarioData::Data() != nullptr; }));
        QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario("first-day"));
        user.WaitFor("Clear the exit now");
        panel = Find<CompetenceReflectionPanel>();
    }

    // Without tags the node gives a plain reflection. The event is returned so that a test can
    // follow IsRead on the very object the panel works with.
    std::shared_ptr<DialogReflectionEvent> Reflect(std::vector<std::string> tags = {}) {
        auto node = std::make_shared<DialogNode>();
        node->LanguageSpecifications->push_back(
            {.Language = "english", .Phrase = "What would you have done differently?", .Feedback = "Think it over"});
        for (std::string& tag : tags) node->Tags.push_back({std::move(tag)});
        return EventBus::Publish<DialogReflectionEvent>(std::make_shared<TextNodeFrame>(nullptr, std::move(node)));
    }

    // Returns what the callback has stored by the time Get comes back, which is null if the sprite
    // is not at hand. The tests therefore first wait until the panel itself has a picture.
    static std::shared_ptr<Sprite> SpriteOf(std::string_view name) {
        std::shared_ptr<Sprite> found;
        VersionedSprite::Get(name, Detached([&found](const std::shared_ptr<Sprite>& sprite) { found = sprite; }));
        return found;
    }

    Ref<CompetenceReflectionPanel> panel;
};

TEST_F(ReflectionTest, HoldsTheDialogueUntilTheLearnerHasReadIt) {
    const auto reflection = Reflect();
    user.WaitFor("What would you have done differently?");
    user.WaitFor("Think it over");
    user.WaitFor("Your first day");
    EXPECT_FALSE(panel->ShouldExit());
    EXPECT_TRUE(user.Sees("Continue"));
    EXPECT_FALSE(user.Sees("Leave the scenario"));
    ASSERT_TRUE(StepUntil([this] { return panel->ModuleImage() != nullptr; }));
    EXPECT_EQ(panel->ModuleImage()->GetTexture(), SpriteOf("welcome")->GetTexture());
    // The picture is shown whole: what it draws in has the picture's own shape.
    StepSeconds(1);
    const Ref<Image> picture = user.WaitFor("@Picture/Sprite")->GetComponent<Image>();
    const Vector2 size = picture->PictureSize();
    const Rect drawn = picture->DrawnRect();
    // Guards the division below. Only the proportions are compared: a picture of 400 by 300 drawn
    // at 200 by 150 gives 1.33 both times.
    ASSERT_GT(size.y, 0);
    EXPECT_NEAR(drawn.width / drawn.height, size.x / size.y, 0.02f);

    // Tapping beside it does not close it.
    user.TapAt({270, 20});
    EXPECT_FALSE(reflection->IsRead());
    user.Tap("Continue");
    user.WaitUntilAbsent("What would you have done differently?");
    EXPECT_TRUE(reflection->IsRead());
    EXPECT_TRUE(panel->HasReadReflection());
    // The question is still there to be answered.
    user.Tap("Clear the exit now");
}

TEST_F(ReflectionTest, EscapeReadsItAndLeavesTheQuestionsPageAlone) {
    const auto reflection = Reflect();
    user.WaitFor("Continue");
    user.Press(Key::Escape);
    user.WaitUntilAbsent("What would you have done differently?");
    EXPECT_TRUE(reflection->IsRead());
    // Thirty frames give a question about leaving time to appear, had Escape also reached the page
    // beneath.
    Step(30);
    EXPECT_FALSE(user.Sees("Yes"));
    EXPECT_EQ(QuizGUI::Instance().CurrentPage()->PageName(), "QuestionsPage");
}

TEST_F(ReflectionTest, ATaggedPictureTakesThePlaceOfTheScenarios) {
    // The first tag has nothing to do with pictures and must be passed over; the second names the
    // sprite after its colon.
    Reflect({"voice:calm", "Image:boxes"});
    user.WaitFor("Continue");
    ASSERT_TRUE(StepUntil([this] { return panel->ModuleImage() != nullptr; }));
    EXPECT_EQ(panel->ModuleImage()->GetTexture(), SpriteOf("boxes")->GetTexture());
    user.Tap("Continue");
}

TEST_F(ReflectionTest, AnEndingNodeLeavesTheScenarioOrStartsItAgain) {
    // The tag is written with capitals here and without them further down, and both must make an
    // ending node.
    Reflect({"Scenario_Exit"});
    user.Tap("Play again");
    user.WaitUntilAbsent("What would you have done differently?");
    // Playing again has to leave a current game with the same scenario token, not merely close the
    // panel.
    const Ref<QuizGame> again = QuizMaster::Instance().CurrentGame;
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Scenario()->ScenarioToken(), "first-day");
    user.WaitFor("Clear the exit now");

    Reflect({"scenario_exit"});
    user.Tap("Leave the scenario");
    EXPECT_TRUE(StepUntil([] { return !QuizMaster::Instance().CurrentGame; }));
    user.WaitUntilAbsent("What would you have done differently?");
    user.WaitFor("@PlayButton");
}

TEST_F(ReflectionTest, LeavingWhileItFadesInIsClean) {
    Reflect();
    // Two frames are too few for the panel to have faded in, which is the moment this test is
    // after.
    Step(2);
    QuizGUI::Instance().GetPage<QuestionsPage>()->ExitScenario();
    // The page has already been told to leave, so this second request meets a scenario that is on
    // its way out. The two seconds after it let what is still fading come to its end.
    panel->ExitScenario();
    StepSeconds(2);
    EXPECT_FALSE(QuizMaster::Instance().CurrentGame);
}

}  // namespace
}  // namespace Praxim
