/*
 * Covers reactions and the triggers that publish them, along with the hover cursor, the flashing
 * colour and the key listener. Many tests place a trigger at a measured distance from a player,
 * call TryTrigger in place of a real click and read the published keys. Heard hands those over and
 * empties the list, so each check starts afresh. The last test runs a whole scene instead and
 * reaches the sign through pointer input.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/markup/Markup.h"
#include "engine/physics3d/Colliders.h"
#include "engine/platform/Input.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/text/Text.h"
#include "engine/world/Renderers.h"
#include "framework/Framework.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/player/control/PlayerControl.h"
#include "framework/scene/cursor/MouseCursor.h"
#include "framework/scene/hover/FlashColor.h"
#include "framework/scene/input/KeyEventListener.h"
#include "framework/scene/reactions/Reaction.h"
#include "framework/scene/reactions/ReactionTriggered.h"
#include "framework/services/config/App.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {

namespace {

class ReactionTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        EventBus::Subscribe<ReactionTriggered>(
            {this, [this](ReactionTriggered& reaction) { heard.push_back(reaction.Key); }});
        player = Add<Player>("Player");
    }

    /// A trigger at that distance from the player.
    template <class T>
    Ref<T> Place(float distance, std::string attributes = {}) {
        // The type's registered name serves as the markup tag, so T has to be a component that
        // markup knows. The renderer and flash are there for tests that check what the trigger
        // shows or hides.
        const auto object =
            Markup::Create("<Object name='Thing'><MeshRenderer/><FlashColor/><" + std::string(TypeOf<T>().Name()) +
                           " key='thing' " + attributes + "/></Object>");
        object->GetTransform().SetPosition({distance, 0, 0});
        // A step passes before the trigger is returned, so that what it does at its start, such as
        // listenAtStart, is done.
        Step();
        return object->GetComponent<T>();
    }

    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    Ref<Player> player;
    std::vector<std::string> heard;
};

TEST_F(ReactionTest, AReactionPublishesItsKeyOrTheOverride) {
    const auto reaction = Add<Reaction>();
    // No key has been set yet, and the reaction is published all the same, with an empty key.
    reaction->OnTriggered({});
    reaction->SetKey("door");
    reaction->OnTriggered({});
    reaction->OnTriggered("gate");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"", "door", "gate"}));
}

TEST_F(ReactionTest, ATriggerFiresOnlyNearerThanItsDistance) {
    const auto far = Place<Trigger>(7, "listenAtStart='true'");
    // At exactly 7 units the trigger holds back and goes on listening; at 6.9 it fires. A refused
    // try therefore costs nothing, while a successful one ends the listening and makes the third
    // try silent.
    far->TryTrigger();
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(far->Listen());

    far->GetTransform().SetPosition({6.9f, 0, 0});
    far->TryTrigger();
    EXPECT_EQ(Heard(), std::vector<std::string>{"thing"});
    EXPECT_FALSE(far->Listen());
    far->TryTrigger();
    EXPECT_TRUE(Heard().empty());
}

TEST_F(ReactionTest, ListeningAgainAfterFiring) {
    struct Case {
        std::string attributes;
        bool listensAfter;
    };
    // Either flag is enough to keep the trigger listening after it has fired; without one it
    // stops.
    for (const Case& test : {Case{"", false}, Case{"alwaysActive='true'", true}, Case{"listenAlways='true'", true}}) {
        const auto trigger = Place<Trigger>(1, "listenAtStart='true' " + test.attributes);
        trigger->TryTrigger();
        EXPECT_EQ(Heard().size(), 1u) << test.attributes;
        EXPECT_EQ(trigger->Listen(), test.listensAfter) << test.attributes;
        trigger->Object().Destroy();
    }
}

TEST_F(ReactionTest, ATriggerShowsWhileListeningAndHidesWhenDone) {
    const auto arrow = SceneObject::Create("Arrow");
    // Nothing starts this trigger listening, so hideBeforeActivated keeps its renderer off until
    // SetListen.
    const auto trigger = Place<Trigger>(1, "hideBeforeActivated='true' hideWhenDone='true'");
    const auto renderer = trigger->GetComponent<MeshRenderer>();
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_FALSE(trigger->GetComponent<FlashColor>()->IsBlinking());

    trigger->SetListen(true);
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_TRUE(trigger->GetComponent<FlashColor>()->IsBlinking());
    // Somebody else's cursor stays; the trigger's own hover cursor goes with the click.
    const auto other = std::make_shared<CursorAsset>();
    MouseCursor::Push(other);
    trigger->HandleOnMouseEnter({});
    EXPECT_EQ(MouseCursor::Current(), Cursors::Default::Interact());
    trigger->TryTrigger();
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_FALSE(trigger->GetComponent<FlashColor>()->IsBlinking());
    EXPECT_EQ(MouseCursor::Current(), other);
    // The click has already taken the hover cursor away. Leaving must not remove another, or the
    // cursor pushed by somebody else would go.
    trigger->HandleOnMouseExit({});
    EXPECT_EQ(MouseCursor::Current(), other);
}

TEST_F(ReactionTest, APickupSwitchesOnEveryClickNearerThanFiveUnits) {
    // The attribute asks for a distance of 1, yet 4.9 is near enough and 5 is not: the pickup goes
    // by its own limit. Being always active, it can be clicked again to switch back.
    const auto pickup = Place<PickupTrigger>(5, "listenAtStart='true' alwaysActive='true' interactionDistance='1'");
    const auto renderer = pickup->GetComponent<MeshRenderer>();
    pickup->TryTrigger();
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(pickup->HasPickedUp());
    EXPECT_TRUE(renderer->Enabled());

    pickup->GetTransform().SetPosition({4.9f, 0, 0});
    pickup->TryTrigger();
    EXPECT_EQ(Heard(), std::vector<std::string>{"thing"});
    EXPECT_TRUE(pickup->HasPickedUp());
    EXPECT_FALSE(renderer->Enabled());
    pickup->TryTrigger();
    EXPECT_FALSE(pickup->HasPickedUp());
    EXPECT_TRUE(renderer->Enabled());
}

TEST_F(ReactionTest, AFiredLoopSoundTriggerPlaysItsSoundAgainAfterAPause) {
    const auto trigger =
        Place<LoopSoundTrigger>(1, "listenAtStart='true' numberOfSoundLoops='2' delayBetweenLoops='0.5'");
    const auto source = trigger->Object().AddComponent<AudioSource>();
    source->SetClip(Resources::Load<AudioClip>("Sounds/Tap"));
    trigger->SetAudioSource(source);
    trigger->TryTrigger();
    int starts = 0;
    bool wasPlaying = false;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        // Counts changes from silence to sound, so a pause has to show up as at least one silent
        // frame. The two loops are repeats after the first play: 1 + 2 = 3.
        if (source->IsPlaying() && !wasPlaying) ++starts;
        wasPlaying = source->IsPlaying();
    }
    EXPECT_EQ(starts, 3);
}

TEST_F(ReactionTest, AFlashPulsesTheMainColourAndBringsItBack) {
    const auto object = Markup::Create("<Object><MeshRenderer/><FlashColor blinkCurve='0 0, 1 1, 2 0'/></Object>");
    const auto renderer = object->GetComponent<MeshRenderer>();
    renderer->SetSharedMaterials({std::make_shared<Material>()});
    renderer->Materials()[0]->SetMainColor({0.2f, 0.4f, 0.6f, 0.8f});
    const auto flash = object->GetComponent<FlashColor>();
    Step();
    flash->Blink(true);
    // The curve peaks at 1 after one second. Red climbs from 0.2 and blue from 0.6 to nearly 1,
    // while green and alpha keep their values.
    StepSeconds(1);
    const Color pulsed = renderer->Materials()[0]->MainColor();
    EXPECT_NEAR(pulsed.r, 1, 0.05);
    EXPECT_FLOAT_EQ(pulsed.g, 0.4f);
    EXPECT_NEAR(pulsed.b, 1, 0.05);
    EXPECT_FLOAT_EQ(pulsed.a, 0.8f);
    // Stopping restores the exact colour at once, with no step in between.
    flash->Blink(false);
    EXPECT_EQ(renderer->Materials()[0]->MainColor(), Color(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST_F(ReactionTest, AKeyListenerFiresByItsKindOfKeyEvent) {
    const auto listener = Add<KeyEventListener>();
    int fired = 0;
    listener->OnKeyEvent().AddListener({this, [&] { ++fired; }});
    listener->SetKeyEventType(KeyEventListener::EKeyEventType::WhileDown);
    Input::Current().Post(KeyStroke{Key::Space});
    // Held down for three steps, the key fires once in each; its release then fires once over two
    // steps, making 4. The faked press needs no key stroke and brings it to 5.
    Step(3);
    EXPECT_EQ(fired, 3);
    listener->SetKeyEventType(KeyEventListener::EKeyEventType::OnReleased);
    Input::Current().Post(KeyStroke{.Key = Key::Space, .IsDown = false});
    Step(2);
    EXPECT_EQ(fired, 4);
    listener->FakeKeyPress();
    Step();
    EXPECT_EQ(fired, 5);

    const auto developer = Markup::Create("<Object><KeyEventListener isDeveloperKey='true'/></Object>");
    Step();
    App::State::SetIsTestModeEnabled(true);
    Step();
    EXPECT_FALSE(developer->GetComponent<KeyEventListener>()->Enabled());
}

TEST_F(ReactionTest, ATalkingPlayerGetsNoHoverCursorAndCannotClick) {
    const auto control = player->Object().AddComponent<PlayerControl>();
    player->SetCameraControl(control);
    const auto trigger = Place<Trigger>(1, "listenAtStart='true'");
    control->SetIsTalking(true);
    trigger->HandleOnMouseEnter({});
    EXPECT_EQ(MouseCursor::Current(), nullptr);
    // A click refused while talking does not use the trigger up, so the same trigger fires once
    // the talk is over.
    trigger->TryTrigger();
    EXPECT_TRUE(Heard().empty());
    control->SetIsTalking(false);
    trigger->TryTrigger();
    EXPECT_EQ(Heard(), std::vector<std::string>{"thing"});
}

TEST_F(ReactionTest, ACollisionTriggerFiresWhenThePlayerWalksIn) {
    const auto gate = Markup::Create(
        "<Object name='Gate' localPosition='0 0 5'><BoxCollider size='2 2 2' isTrigger='true'/>"
        "<CollisionTrigger key='gate' listenAtStart='true'/></Object>");
    const auto visitor = SceneObject::Create("Visitor");
    visitor->AddComponent<SphereCollider>()->SetRadius(0.3f);
    // The collider sits on a child, so the gate meets a part of the player and not the player's
    // own object.
    const auto body = SceneObject::Create("Body", player->Object());
    body->AddComponent<SphereCollider>()->SetRadius(0.3f);
    Step();
    // The gate covers 4 to 6, so with a radius of 0.3 contact lasts from 3.7 to 6.3. Steps of 0.2
    // are short enough to land inside it many times.
    for (float z = 0; z <= 10; z += 0.2f) {
        visitor->GetTransform().SetPosition({0, 0, z});
        player->GetTransform().SetPosition({0, 0, z});
        Step();
    }
    EXPECT_EQ(Heard(), std::vector<std::string>{"gate"});
}

}  // namespace

}  // namespace Praxim

namespace Praxim {

namespace {

class WarehouseCornerTest : public ScreenTest {
protected:
    WarehouseCornerTest() : ScreenTest(&RegisterFramework) { firstScene = "WorldGallery"; }
};

TEST_F(WarehouseCornerTest, TheSignAnswersATapWithAReactionAndALineAroundTheExit) {
    std::vector<std::string> heard;
    EventBus::Subscribe<ReactionTriggered>({this, [&](ReactionTriggered& reaction) { heard.push_back(reaction.Key); }});
    Step(2);
    const auto door = Scenes::Find("Door")->GetComponent<MeshRenderer>();
    EXPECT_EQ(door->SharedMaterials().size(), 1u);
    const RectTransform& face = Scenes::Find("Sign face")->GetRectTransform();
    // Goes from the middle of the face in its own rectangle to the world and then through the main
    // camera to the screen, so the point follows wherever the scene puts the sign.
    const Vector2 sign(Camera::Main()->WorldToScreenPoint(face.TransformPoint({face.GetRect().Center(), 0})));
    user.Move(sign, MousePointer);
    Step();
    EXPECT_EQ(MouseCursor::Current(), Cursors::Default::Interact());
    EXPECT_EQ(Scenes::Find("Sign")->GetComponentInChildren<Text>()->GetColor(), Color::FromBytes(0xB5, 0x27, 0x1E));
    user.TapAt(sign);
    EXPECT_EQ(heard, std::vector<std::string>{"sign"});
    // The line shows as a second material on the door, beside the one it started with.
    EXPECT_EQ(door->SharedMaterials().size(), 2u);
}

}  // namespace

}  // namespace Praxim
