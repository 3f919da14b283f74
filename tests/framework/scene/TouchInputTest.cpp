/*
 * Sends pointer actions through the input and checks what reaches a crate in the middle of the
 * screen, by touch and by mouse. An action is posted and then a frame is stepped, so a press and
 * its release fall in different frames. The crate's handler writes down each call it gets, and the
 * tests compare that list, the order included. The later tests cover the finger count gesture,
 * clicks under a locked cursor and the colliders that block the world.
 */
#include <string>
#include <vector>

#include "engine/markup/Markup.h"
#include "engine/physics3d/Colliders.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Input.h"
#include "framework/scene/cursor/MouseCursor.h"
#include "framework/scene/input/TouchInput.h"
#include "framework/scene/pointer/MouseInWorldDisabler.h"
#include "framework/scene/pointer/PointerInteractable.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using Kind = PointerAction::Kind;

// Records the calls in the order they come. takesDrags is the answer given to OnStartDrag, and a
// test sets it before the touch.
struct Crate : Component, ITouchInputHandler {
    void OnTap() override { heard.push_back("tap"); }
    void OnTouchStart() override { heard.push_back("start"); }
    void OnTouchEnd() override { heard.push_back("end"); }
    bool OnStartDrag() override {
        heard.push_back("drag");
        return takesDrags;
    }
    void OnEndDrag() override { heard.push_back("end drag"); }

    std::vector<std::string> heard;
    bool takesDrags = false;
};

class TouchInputTest : public FrameworkTest {
protected:
    // The base comes first, since the stage is built in the running engine. The closing Step gives
    // the new objects a frame before the first touch.
    void SetUp() override {
        FrameworkTest::SetUp();
        // A camera looking down +z at a crate in the middle of the screen.
        const auto scene = Markup::Create(R"(<Object name="Stage">
            <Object name="Eye" tag="MainCamera" localPosition="0 0 -6"><Camera/><PhysicsRaycaster/></Object>
            <Object name="Crate"><BoxCollider size="2 2 2"/><PointerInteractable/></Object>
            <Object name="Input"><TouchInput toggleDevSequence="1, 2, 1"/><LockedCursorInput/><LockedCursorInputModule/></Object>
          </Object>)");
        crate = scene->Find("Crate")->AddComponent<Crate>();
        Step();
    }

    void Touch(Kind what, Vector2 position, int finger = 0) {
        Input::Current().Post(PointerAction{what, position, finger});
        Step();
    }

    // Half of a screen 540 wide and 960 high, which is where the 5.4 pixels for one per cent of
    // the width come from.
    static constexpr Vector2 Middle{270, 480};
    Ref<Crate> crate;
};

TEST_F(TouchInputTest, AQuickTouchOfAnObjectIsATapAndALongOneIsNot) {
    Touch(Kind::Down, Middle);
    Touch(Kind::Up, Middle);
    EXPECT_EQ(crate->heard, (std::vector<std::string>{"start", "end", "tap"}));

    crate->heard.clear();
    Touch(Kind::Down, Middle);
    // 0.6 seconds is beyond the time allowed for a tap, so the release brings an end and nothing
    // after it.
    StepSeconds(0.6);
    Touch(Kind::Up, Middle);
    EXPECT_EQ(crate->heard, (std::vector<std::string>{"start", "end"}));

    // Nothing there: no handler hears of it.
    crate->heard.clear();
    Touch(Kind::Down, {20, 20});
    Touch(Kind::Up, {20, 20});
    EXPECT_TRUE(crate->heard.empty());
}

TEST_F(TouchInputTest, MovingBeyondTheLimitAsksForADragAndIsNoTap) {
    crate->takesDrags = true;
    Touch(Kind::Down, Middle);
    // One per cent of the width, 5.4 pixels, is not yet a move.
    Touch(Kind::Move, Middle + Vector2(5.4f, 0));
    // A move of exactly the limit does not count; it has to be exceeded.
    EXPECT_EQ(crate->heard, std::vector<std::string>{"start"});
    Touch(Kind::Move, Middle + Vector2(30, 0));
    Touch(Kind::Move, Middle + Vector2(60, 0));
    Touch(Kind::Up, Middle + Vector2(60, 0));
    // Both later moves are beyond the limit, yet the handler is asked for a drag only once.
    EXPECT_EQ(crate->heard, (std::vector<std::string>{"start", "drag", "end"})) << "a drag is no tap";
}

TEST_F(TouchInputTest, TheFingerCountSequenceTogglesTestMode) {
    std::vector<bool> modes;
    DebugModeTouch::OnTestModeChanged().AddListener({this, [&](bool on) { modes.push_back(on); }});
    // One finger, two, then back to one: the gesture.
    Touch(Kind::Down, {10, 10}, 0);
    Touch(Kind::Down, {30, 10}, 1);
    Touch(Kind::Up, {30, 10}, 1);
    Step();
    // The counts ran 1, 2, 1, as toggleDevSequence in the markup demands. The first finger is
    // still down here: the gesture is complete without lifting it.
    EXPECT_EQ(modes, std::vector{true});
    Touch(Kind::Up, {10, 10}, 0);
    // Lifting the last finger brings the count to none and must not toggle again.
    EXPECT_EQ(log.Take("Toggle test mode: "), 1);
}

TEST_F(TouchInputTest, WithTheCursorLockedTheMouseClicksWhatIsInTheMiddle) {
    int clicks = 0;
    Scenes::Find("Crate")->GetComponent<PointerInteractable>()->OnPointerClick().AddListener({this, [&] { ++clicks; }});
    Input& input = Input::Current();
    // Far off the crate, where the system holds the locked mouse.
    input.Post(PointerAction{Kind::Move, {20, 20}});
    Step();
    // As the player's camera locks it for looking around: the cursor's picture shows at the middle, over the crate,
    // and must not take the click itself.
    MouseCursor::Lock();
    ASSERT_TRUE(SystemCursor::Current().IsLocked());
    // The position is still the corner, away from the crate. While locked, the click has to land
    // in the middle all the same.
    input.Post(PointerAction{Kind::Down, {20, 20}});
    Step();
    input.Post(PointerAction{Kind::Up, {20, 20}});
    Step();
    EXPECT_EQ(clicks, 1);

    MouseCursor::Unlock();
    input.Post(PointerAction{Kind::Down, {20, 20}});
    Step();
    input.Post(PointerAction{Kind::Up, {20, 20}});
    Step();
    EXPECT_EQ(clicks, 1) << "unlocked, the mouse is where it is";
}

TEST_F(TouchInputTest, WhileTheWorldIsBlockedTouchesAndClicksStopInFrontOfTheCamera) {
    // The main camera's blocker, and the custom camera's, which leaves only its collider behind.
    const auto blockers = Markup::Create(R"(<Object name="Blockers">
        <Object name="Main blocker" localPosition="0 0 -5"><BoxCollider size="8 8 0.01"/><MouseInWorldDisabler/></Object>
        <Object name="CustomCamera"><Object name="Custom blocker" localPosition="0 0 -5.5">
          <BoxCollider size="8 8 0.01"/><MouseInWorldDisabler/></Object></Object>
      </Object>)");
    Step();
    ASSERT_TRUE(MouseInWorldDisabler::MainCameraCollider());
    ASSERT_TRUE(MouseInWorldDisabler::CustomCameraCollider());
    EXPECT_FALSE(MouseInWorldDisabler::MainCameraCollider()->Enabled()) << "switched off at the start";
    EXPECT_FALSE(blockers->Find("CustomCamera/Custom blocker")->GetComponent<MouseInWorldDisabler>());
    EXPECT_TRUE(blockers->Find("Main blocker")->GetComponent<MouseInWorldDisabler>());

    // The camera is at z -6 and the near face of the crate at -1. The blockers, at -5 and -5.5,
    // lie between them and are wide enough to cover the middle, so once enabled they meet the ray
    // first.
    MouseInWorldDisabler::Block();
    Touch(Kind::Down, Middle);
    Touch(Kind::Up, Middle);
    EXPECT_TRUE(crate->heard.empty());
    // One call to Block covers both cameras: the custom one's collider is switched on too,
    // although its disabler component is gone.
    EXPECT_TRUE(MouseInWorldDisabler::CustomCameraCollider()->Enabled());

    MouseInWorldDisabler::UnBlock();
    Touch(Kind::Down, Middle);
    Touch(Kind::Up, Middle);
    // The same touch as before now gets through, so it was the colliders that held it back.
    EXPECT_EQ(crate->heard, (std::vector<std::string>{"start", "end", "tap"}));
}

}  // namespace
}  // namespace Praxim
