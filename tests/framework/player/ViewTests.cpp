/*
 * Checks what the learner sees: the instruction card, the mission card, the frame between two
 * mission phases and the minimap. Scenes are built from objects or markup, then driven through the
 * event bus, the MissionManager or the player's transform, and the resulting texts, active states
 * and positions are read back. Mission tests compile a mission text before spawning it by name,
 * and step frames before looking, because the views follow the mission from frame to frame.
 */
#include "engine/markup/Markup.h"
#include "engine/physics3d/Colliders.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/text/Icon.h"
#include "engine/ui/text/Text.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/player/map/MiniMap.h"
#include "framework/player/missions/MissionManager.h"
#include "framework/player/story/Storyboard.h"
#include "framework/player/tutorial/TaskInstruction.h"
#include "framework/player/views/MissionViews.h"
#include "framework/player/views/TaskInstructionView.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

struct ViewTest : FrameworkTest {
    Ref<Text> AddText(const char* name, const Ref<SceneObject>& parent) {
        return SceneObject::Create(name, parent)->AddComponent<Text>();
    }

    /// A player with missions, and the mission card with a title and one row of an icon and words to copy.
    Ref<MissionListView> AddMissionCard() {
        const auto player = SceneObject::Create("Player");
        player->AddComponent<Player>();
        player->AddComponent<MissionAgent>();
        SceneObject::Create("Missions")->AddComponent<MissionManager>();
        const auto root = SceneObject::Create("Mission");
        const auto card = SceneObject::Create("Card", root);
        const Ref<Text> title = AddText("Title", card);
        const auto row = SceneObject::Create("Row", card);
        SceneObject::Create("Box", row)->AddComponent<Icon>();
        AddText("Words", row);
        // The lambda captures locals by reference, which works because AddComponent runs it before
        // returning. The view holds the row only as a prototype; the rows it lists are copies.
        return root->AddComponent<MissionListView>([&](MissionListView& v) {
            v.card = card;
            v.titleText = title;
            v.rowPrototype = row;
        });
    }
};

TEST_F(ViewTest, TheInstructionCardShowsTellsAndHidesWhenItsTaskSays) {
    const auto root = SceneObject::Create("Instruction");
    const auto card = SceneObject::Create("Card", root);
    const Ref<Text> title = AddText("Title", card);
    const Ref<Text> body = AddText("Body", card);
    root->AddComponent<TaskInstructionView>([&](TaskInstructionView& view) {
        view.card = card;
        view.titleText = title;
        view.bodyText = body;
    });
    // The card is hidden as soon as the view is added, before any step or message.
    EXPECT_FALSE(card->ActiveSelf());

    int visible = 0, hidden = 0;
    const auto send = [&](const char* text) {
        TaskInstructionEventMessage message;
        message.Title = "Learn to move";
        message.Body = text;
        message.OnMessageBecameVisible = Action(this, [&visible] { ++visible; });
        message.OnMessageBecameHidden = Action(this, [&hidden] { ++hidden; });
        // The hide event has to be copied out before the message is moved into Publish. The copy
        // still refers to the event the view listens to, so invoking it later acts as the task
        // that sent the message would.
        const auto hide = message.OnHideMessageEvent;
        EventBus::Publish(std::move(message));
        return hide;
    };
    const auto first = send("Walk forward");
    EXPECT_TRUE(card->ActiveSelf());
    EXPECT_EQ(title->GetText(), "Learn to move");
    EXPECT_EQ(body->GetText(), "Walk forward");
    EXPECT_EQ(visible, 1);

    const auto second = send("Walk back");
    EXPECT_EQ(hidden, 1) << "the newer instruction takes the place of the older";
    // The first task hides its instruction late, after it was replaced. This must neither close
    // the newer card nor report hidden again: the final count of 2 is one for the replacement and
    // one for the second task's own hiding.
    first->Invoke();
    EXPECT_TRUE(card->ActiveSelf()) << "the older task's hiding no longer concerns the card";
    second->Invoke();
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_EQ(hidden, 2);
}

TEST_F(ViewTest, TheMissionCardListsThePhasesObjectivesAndTicksThemOff) {
    const Ref<MissionListView> view = AddMissionCard();
    const Ref<SceneObject> card = view->card;
    Step();
    EXPECT_FALSE(card->ActiveSelf()) << "no mission, no card";

    // The objective needs two triggers, which gives the "(0 / 2)" in its row. The optional one has
    // HIDE in place of a description, and that keeps it off the card.
    MissionManager::Instance().Compile(
        "Tidy\n\tmust trigger 2 Swept \"Sweep the aisle\"\n\tmay trigger Mopped \"HIDE\"\n");
    MissionManager::Instance().SpawnMission("Tidy");
    Step(2);
    ASSERT_TRUE(card->ActiveSelf());
    EXPECT_EQ(view->Lines(), (std::vector<std::string>{"Tidy", "1 Sweep the aisle (0 / 2)"}))
        << "the hidden objective has no row";
    // Both triggers arrive within the same frame and both must count, so that a single step takes
    // the row from 0 to 2.
    EventBus::Publish<Mission::ObjectiveTriggeredEvent>("Swept");
    EventBus::Publish<Mission::ObjectiveTriggeredEvent>("Swept");
    Step();
    EXPECT_EQ(view->Lines()[1], "3 Sweep the aisle (2 / 2)");
    const auto rows = card->GetComponentsInChildren<Icon>();
    ASSERT_FALSE(rows.empty());
    // The last icon under the card belongs to the copied row; the prototype, created along with
    // the card, comes before it.
    EXPECT_EQ(rows.back()->Name(), IconName("check_circle"));
}

TEST_F(ViewTest, ATimedObjectivesRowKeepsOneSpaceBeforeItsTimer) {
    const Ref<MissionListView> view = AddMissionCard();
    MissionManager::Instance().Compile("Bell\n\tmust trigger Rung \"Ring the bell\" within 95 seconds\n");
    MissionManager::Instance().SpawnMission("Bell");
    Step(2);
    ASSERT_EQ(view->Lines().size(), 2u);
    // 95 seconds are 1 min 35 s. A little time has passed after two steps, so the last digit is
    // left open and both 01:35 and 01:34 are accepted. The objective has no count, and the text
    // must not leave a second space where the count would be.
    EXPECT_TRUE(view->Lines()[1].starts_with("1 Ring the bell - 01:3")) << view->Lines()[1];
}

}  // namespace
}  // namespace Praxim

#include "framework/player/story/MissionFrames.h"

namespace Praxim {
namespace {

TEST_F(ViewTest, TheStoryboardShowsWhatComesNextBetweenTwoPhases) {
    const auto player = SceneObject::Create("Player");
    player->AddComponent<Player>();
    player->AddComponent<MissionAgent>();
    SceneObject::Create("Missions")->AddComponent<MissionManager>();
    const auto board = Markup::Create(R"(<Object>
        <Storyboard startStoryboardFrame="@play"/>
        <MissionStoryboardDriver/>
        <Object id="play"><MissionPlayFrame/></Object>
        <Object id="interlude"><MissionInterludeFrame nextText="@next:Text"/><Object id="next"><Text/></Object></Object>
    </Object>)");
    // The frames' objects are inactive until the storyboard enters them, so a search without
    // Inactive::Include could miss them.
    const Ref<MissionPlayFrame> play = board->GetComponentInChildren<MissionPlayFrame>(Inactive::Include);
    const Ref<MissionInterludeFrame> interlude =
        board->GetComponentInChildren<MissionInterludeFrame>(Inactive::Include);
    const Ref<SceneObject> interludeObject(&interlude->Object());
    const Ref<Text> next = interludeObject->GetComponentInChildren<Text>(Inactive::Include);
    // Passes the storyboard's start delay of a tenth of a second, so that the play frame is
    // current before the mission begins.
    StepSeconds(0.2);
    ASSERT_EQ(board->GetComponent<Storyboard>()->CurrentStoryboardFrame(), play);

    // The blank line in the mission text separates the two phases. Triggering Swept completes the
    // first, and the interlude then shows the description of the second phase's objective.
    MissionManager::Instance().Compile("Tidy\n\tmust trigger Swept\n\n\tmust trigger Mopped \"Mop the floor\"\n");
    MissionManager::Instance().SpawnMission("Tidy");
    Step(2);
    EventBus::Publish<Mission::ObjectiveTriggeredEvent>("Swept");
    Step(2);
    EXPECT_EQ(board->GetComponent<Storyboard>()->CurrentStoryboardFrame(), interlude);
    EXPECT_TRUE(interludeObject->ActiveSelf());
    EXPECT_FALSE(play->Object().ActiveSelf());
    EXPECT_EQ(next->GetText(), "Mop the floor");
    // The interlude ends by itself: no event is sent here, only time passes.
    StepSeconds(1.2);
    EXPECT_EQ(board->GetComponent<Storyboard>()->CurrentStoryboardFrame(), play)
        << "back to play as the next phase begins";
    // These messages are taken from the log without checking how many there were.
    log.Take("Changing storyboard frame");
    log.Take("kickstart");
}

// The minimap is the hall seen from above, not its mirror image: what lies ahead of the learner is where their arrow
// points, and what lies to their right is to the right of the arrow, whichever way they face.
TEST_F(ViewTest, TheMinimapShowsWhatIsToTheLearnersRightToTheRightOfTheirArrow) {
    // The hall is 20 by 10 and the map 200 by 100, so both axes have the same scale of 10 to 1.
    // With unequal scales the angles on the map would be distorted, and the direction checks would
    // fail at slanting yaws such as 200.
    SceneObject::Create("ShopSize")->AddComponent<BoxCollider>()->SetSize({20, 3, 10});
    const Ref<MiniMap> map = SceneObject::Create("Map")->AddComponent<MiniMap>([](MiniMap& m) {
        m.mapSize = {0, 0, 200, 100};
        m.SetDrawMap(true);
    });
    const auto player = SceneObject::Create("Player");
    player->AddComponent<Player>();
    Markup::Create(R"(<Object name="Canvas"><Canvas/>
        <Object id="picture" name="Picture" rect="center 200 100">
          <Object id="mark" name="Mark" rect="center 10 10"/>
          <Object id="you" name="You" rect="center 10 10"/>
        </Object>
        <MiniMapView picture="@picture" playerMarker="@you" iconPrototype="@mark"/>
      </Object>)");
    Step();
    const Ref<MiniMapView> view = Scenes::FindComponent<MiniMapView>();
    const Ref<RectTransform> you = Scenes::Find("You")->GetComponent<RectTransform>();
    ASSERT_TRUE(view && you);
    for (const float yaw : {0.0f, 90.0f, 200.0f, 300.0f}) {
        SCOPED_TRACE(yaw);
        // A place away from the middle on both axes, so that a marker left at the centre would be
        // noticed.
        player->GetTransform().SetPosition({2, 0, 1});
        player->GetTransform().SetEulerAngles({0, yaw, 0});
        Step();
        // The arrow's picture points up until it is turned, and a turn of the picture goes anticlockwise.
        const float turn = glm::radians(you->LocalEulerAngles().z);
        // The up vector (0, 1) turned anticlockwise by the angle. A turn of 90 degrees gives (-1,
        // 0), an arrow pointing left.
        const Vector2 points{-std::sin(turn), std::cos(turn)};
        const Vector2 at = view->PlaceOf(*map, player->GetTransform().Position());
        EXPECT_LT(glm::distance(you->AnchoredPosition(), at), 0.01f);
        const Transform& body = player->GetTransform();
        // Both directions are found by placing a second point, three units from the player, on the
        // map and subtracting the player's own place. They therefore go through the same mapping
        // as the marker, and a mirrored map would show up in them.
        const Vector2 ahead = view->PlaceOf(*map, body.Position() + body.TransformVector({0, 0, 3})) - at;
        const Vector2 right = view->PlaceOf(*map, body.Position() + body.TransformVector({3, 0, 0})) - at;
        EXPECT_GT(glm::dot(glm::normalize(ahead), points), 0.99f) << "ahead";
        // Clockwise from the arrow, as the right hand is from where one faces.
        EXPECT_LT(points.x * right.y - points.y * right.x, 0) << "to the right";
        // The sign alone would accept any direction on the right-hand side; this also requires a
        // right angle to the arrow.
        EXPECT_NEAR(glm::dot(right, points), 0, 0.01f);
    }
}

}  // namespace
}  // namespace Praxim
