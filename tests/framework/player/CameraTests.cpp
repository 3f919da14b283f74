/*
 * Exercises the custom camera that glides between the player's view and staged places, alone and
 * when dialog events drive it, along with the player's navigation messages and tag requirements.
 * The fixture puts a PlayerControl, a CustomCameraControl and a Player on one object, and each
 * test moves the camera, steps simulated time past the length of the glide and then compares
 * poses, enabled flags and the control's motion state. Tests that expect log output take it from
 * the log, and a message once taken is no longer found by a later Take.
 */
#include "engine/animation/MotionClip.h"
#include "engine/physics3d/Colliders.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/dialog/requirements/Requirement.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/player/camera/CustomCameraControl.h"
#include "framework/player/control/PlayerControl.h"
#include "framework/services/config/App.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using Motion = PlayerControl::SmoothMotion;

/// A player at the origin with its eye above it, and the custom camera control on the player's object.
struct CustomCameraTest : FrameworkTest {
    // The eye with its Camera exists before the three components are added, so they find a
    // complete player. Player comes last, when both controls it gives access to are already on the
    // object.
    void SetUp() override {
        FrameworkTest::SetUp();
        Simulation::SetIsRunning(true);
        playerObject = SceneObject::Create("Player");
        const auto eye = SceneObject::Create("Camera", playerObject);
        eye->GetTransform().SetLocalPosition({0, 1.6f, 0});
        eye->AddComponent<Camera>();
        control = playerObject->AddComponent<PlayerControl>([](PlayerControl& c) { c.debug = false; });
        custom = playerObject->AddComponent<CustomCameraControl>();
        player = playerObject->AddComponent<Player>();
        place = SceneObject::Create("Place");
        // Most tests glide to this pose, which differs from the eye at (0, 1.6, 0) on all three
        // axes, so that a camera that stayed behind cannot pass for one that arrived.
        place->GetTransform().SetPosition({4, 2, 4});
        place->GetTransform().SetEulerAngles({0, 90, 0});
    }
    void TearDown() override {
        Simulation::SetIsRunning(false);
        FrameworkTest::TearDown();
    }

    // Needs a custom camera to exist. The transform is fetched at each call, so the position read
    // is that of the current frame.
    Transform& Custom() { return custom->GetCustomCamera()->GetTransform(); }

    Ref<SceneObject> playerObject;
    Ref<PlayerControl> control;
    Ref<CustomCameraControl> custom;
    Ref<Player> player;
    Ref<SceneObject> place;
};

TEST_F(CustomCameraTest, GlidesFromThePlayersViewAndBackFreezingThePlayerMeanwhile) {
    ASSERT_EQ(&Player::CustomCameraControl(), custom.Get());
    ASSERT_TRUE(custom->GetCustomCamera());
    EXPECT_FALSE(custom->GetCustomCamera()->Enabled()) << "off until a staged view wants it";
    // The camera has no parent, so a move of the player does not carry it along.
    EXPECT_EQ(custom->GetCustomCamera()->Object().Parent(), nullptr);

    // The glide takes half a second. The third argument, false here, is the one that turns on
    // follow mode, as the test of following shows.
    custom->MoveTo(place->GetTransform(), 0.5f, false, true);
    EXPECT_EQ(Custom().Position(), Vector3(0, 1.6f, 0)) << "it starts where the player looks from";
    EXPECT_TRUE(custom->GetCustomCamera()->Enabled());
    EXPECT_FALSE(custom->PlayerCamera()->Enabled());
    EXPECT_EQ(control->State(), Motion::FREEZE);
    // A tenth of a second more than the glide needs, so that the check does not hang on the last
    // frame.
    StepSeconds(0.6);
    EXPECT_LT(glm::distance(Custom().Position(), Vector3(4, 2, 4)), 0.01f);

    custom->MoveToPlayer(0.3f);
    // The way back takes 0.3 seconds: after 0.2 the custom camera still draws, after 0.4 the
    // player's own camera has taken over and the player can move again.
    StepSeconds(0.2);
    EXPECT_TRUE(custom->IsCustomCameraActive());
    StepSeconds(0.2);
    EXPECT_FALSE(custom->IsCustomCameraActive()) << "off at the end of the glide";
    EXPECT_TRUE(custom->PlayerCamera()->Enabled());
    EXPECT_EQ(control->State(), Motion::PLAYER_CONTROLLER);

    // With a duration of 0 both moves take effect within the call, so no step is needed before the
    // check.
    custom->MoveTo(place->GetTransform(), 0, false, true);
    custom->MoveToPlayer(0);
    EXPECT_FALSE(custom->IsCustomCameraActive()) << "a glide of no time ends at once";
}

TEST_F(CustomCameraTest, ACameraMadeBesideAPlayerThatCarriesItsCameraStaysOffUntilWanted) {
    const auto walker = SceneObject::Create("Walker");
    walker->AddComponent<Camera>();
    walker->AddComponent<Player>();
    // This local control hides the fixture's member of the same name. The walker, which carries
    // camera and player on one object, is put below it before the camera control is added, so that
    // the new component finds them there.
    const auto control = SceneObject::Create("Control");
    walker->SetParent(control);
    const Ref<CustomCameraControl> other = control->AddComponent<CustomCameraControl>();
    ASSERT_TRUE(other->GetCustomCamera());
    EXPECT_EQ(other->GetCustomCamera()->Object().Name(), "CustomCamera");
    EXPECT_FALSE(other->GetCustomCamera()->Enabled()) << "or two cameras would draw";
    log.Take("Highlander");
}

TEST_F(CustomCameraTest, FindsANamedPlaceAnywhereBelowACharacter) {
    const auto npc = SceneObject::Create("Npc");
    EXPECT_FALSE(custom->MoveToNamedChild(npc, "DefaultDialog", 0, false, true));
    // The expected text has no space between the object's name and "has"; it must match the log
    // exactly.
    EXPECT_EQ(log.Take("Designated parent object Npchas no children"), 1);
    const auto body = SceneObject::Create("Body", npc);
    const auto spot = SceneObject::Create("CloseUp", body);
    spot->SetActive(false);
    EXPECT_FALSE(custom->MoveToNamedChild(npc, "Wide", 0, false, true));
    // The place lies two levels below the character, so the search goes deeper than the direct
    // children.
    EXPECT_TRUE(custom->MoveToNamedChild(npc, "CloseUp", 0, false, true)) << "inactive ones too";
    EXPECT_TRUE(custom->MoveToNamedChild(npc, "Npc", 0, false, true)) << "and the parent itself";
}

TEST_F(CustomCameraTest, FollowsSmoothlyOnlyWhileTimeRuns) {
    custom->MoveTo(place->GetTransform(), 0.3f, true, true);
    EXPECT_TRUE(custom->InFollowMode());
    // With the time scale at 0 frames still pass, but the camera must not move in them.
    Time::SetScale(0);
    StepSeconds(0.5);
    EXPECT_EQ(Custom().Position(), Vector3(0, 1.6f, 0));
    Time::SetScale(1);
    // Following draws near its target gradually, so the test waits ten times the 0.3 seconds and
    // allows a wider tolerance than for a plain glide.
    StepSeconds(3);
    EXPECT_LT(glm::distance(Custom().Position(), Vector3(4, 2, 4)), 0.05f);
}

TEST_F(CustomCameraTest, AnAnimationsCallbackRunsOnceAndAnActiveCameraStaysOn) {
    auto clip = std::make_shared<MotionClip>();
    clip->Length = 0.5f;
    // The clip moves x from 0 to 1 at height 3 within half a second. A position uses the first
    // three of the four values.
    clip->Curves.push_back(
        {.Channel = MotionChannel::Position, .Times = {0, 0.5f}, .Values = {{0, 3, 0, 0}, {1, 3, 0, 0}}});
    custom->animations.push_back({"Sweep", clip});
    int done = 0;
    // An unknown animation does not start the animation mode. Its callback raises the same counter
    // as the next one, so the 1 below also rules out that both ran.
    custom->PlayAnimation("Nothing", true, Detached([&done] { ++done; }));
    EXPECT_FALSE(custom->InAnimationMode());
    custom->PlayAnimation("Sweep", true, Detached([&done] { ++done; }));
    EXPECT_TRUE(custom->IsCustomCameraActive());
    StepSeconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(custom->IsCustomCameraActive()) << "it switched itself on, so it switches itself off";

    // Turns the custom camera on before the animation, which is what decides whether it stays on
    // afterwards.
    custom->MoveTo(place->GetTransform(), 0, false, true);
    // No callback is passed this time; the counter would reach 2 if the one from the first run had
    // been kept.
    custom->PlayAnimation("Sweep", true);
    StepSeconds(1);
    EXPECT_EQ(done, 1) << "a later animation without a callback calls none";
    EXPECT_TRUE(custom->IsCustomCameraActive()) << "it was on before, so it stays on";
    log.Take("FINISHED PLAYING ANIM");
}

TEST_F(CustomCameraTest, ADialogsCameraFindsAFreeLineOfSightToTheCharacter) {
    const Ref<Character> foreman =
        SceneObject::Create("Foreman")->AddComponent<Character>([](Character& c) { c.SetArchetype("Foreman"); });
    // A layer other than 0 is needed: with layer 0 the calculation logs that the layer is Default,
    // as checked further down.
    foreman->Object().SetLayer(8);
    foreman->Object().AddComponent<CharacterInDialog>();
    foreman->GetTransform().SetPosition({0, 0, 5});
    Step();
    // A wall between the player and the first pose, offset to the right of the head.
    const auto wall = SceneObject::Create("Wall");
    wall->GetTransform().SetPosition({0.5f, 1, 4.2f});
    // The wall covers x from 0.2 to 0.8 and z from 4.1 to 4.3. The line from the first pose at
    // (0.5, 4) to the head above (0, 5) crosses z 4.2 at x 0.4, so it is blocked.
    wall->AddComponent<BoxCollider>()->SetSize({0.6f, 3, 0.2f});
    Step();
    player->SetCameraPosition(*foreman);
    EXPECT_EQ(log.Take("Calculating camera position for character:Foreman"), 1);
    StepSeconds(0.6);
    const Vector3 seen = Custom().Position();
    // The pose is turned about the character and keeps its distance: 0.5 to the side and 1 in
    // front give about 1.12 metres.
    EXPECT_NEAR(glm::distance(Vector2(seen.x, seen.z), Vector2(0, 5)), std::hypot(0.5f, 1.0f), 0.05f);
    EXPECT_GT(std::abs(seen.x - 0.5f), 0.05f) << "turned off the blocked pose";

    foreman->Object().SetLayer(0);
    player->SetCameraPosition(*foreman);
    EXPECT_EQ(log.Take("Character Foreman layer is Default"), 1);
    // A character without camera places: its rig's orientation target is its only child.
    EXPECT_FALSE(Ref<SceneObject>(&foreman->Object())->Children().empty());
    // Clears the message of the second calculation, which the exact check above did not take.
    log.Take("Calculating camera position");

    // The foreman stands unturned at (0, 0, 5), so this local place lies at (0, 1.7, 6) in the
    // world. A child of this name replaces the calculated pose.
    SceneObject::Create("DefaultDialog", Ref<SceneObject>(&foreman->Object()))
        ->GetTransform()
        .SetLocalPosition({0, 1.7f, 1});
    EventBus::Publish(DialogEvent::Start(nullptr, CharacterInDialog::Of(foreman), {}));
    EXPECT_TRUE(control->IsTalking());
    StepSeconds(0.8);
    EXPECT_LT(glm::distance(Custom().Position(), Vector3(0, 1.7f, 6)), 0.01f) << "the character's own place";
    EventBus::Publish(DialogEvent::End(nullptr, CharacterInDialog::Of(foreman), {}));
    StepSeconds(0.3);
    EXPECT_FALSE(control->IsTalking());
    EXPECT_FALSE(custom->IsCustomCameraActive());
    EXPECT_EQ(control->State(), Motion::PLAYER_CONTROLLER);
}

// Both drivers share one archetype and stand 12 metres apart, so a lookup by archetype alone could
// pick the wrong one.
TEST_F(CustomCameraTest, ADialogsCameraTurnsToTheCharacterItNamesAmongThoseOfItsArchetype) {
    const auto driver = [](const char* name, Vector3 at) {
        const Ref<Character> character =
            SceneObject::Create(name)->AddComponent<Character>([](Character& c) { c.SetArchetype("Driver"); });
        character->Object().SetLayer(8);
        character->GetTransform().SetPosition(at);
        return character;
    };
    driver("Driver", {-6, 0, 5});
    const Ref<Character> second = driver("Driver 2", {6, 0, 5});
    Step();
    EventBus::Publish(DialogEvent::Start(nullptr, CharacterInDialog::Of(second), {}));
    EXPECT_EQ(log.Take("Calculating camera position for character:Driver 2"), 1);
    // The message for the second driver is already taken, so 0 here means that no other
    // calculation ran, such as one for the first driver.
    EXPECT_EQ(log.Take("Calculating camera position"), 0);
    StepSeconds(0.6);
    // The calculated pose lies about 1.12 metres from its character, so 1.5 accepts it while a
    // camera at the other driver is far outside.
    EXPECT_LT(glm::distance(Vector2(Custom().Position().x, Custom().Position().z), Vector2(6, 5)), 1.5f);
    EventBus::Publish(DialogEvent::End(nullptr, CharacterInDialog::Of(second), {}));
    StepSeconds(0.3);
}

TEST_F(CustomCameraTest, ThePlayersWalkMessagesAreAboutThePlayer) {
    static_assert(std::is_base_of_v<PlayerEvent, PlayerNavigation::DestinationWasSet>);
    static_assert(std::is_base_of_v<PlayerEvent, PlayerNavigation::Stopped>);
    int heard = 0;
    // The comparison adds 1 when the message carries this player and 0 otherwise, so the count
    // checks the content as well as the delivery.
    EventBus::Subscribe<PlayerNavigation::Stopped>(
        {this, [&](PlayerNavigation::Stopped& message) { heard += message.Player == player; }});
    EventBus::Publish(PlayerNavigation::Stopped(player));
    EXPECT_EQ(heard, 1);
}

TEST_F(CustomCameraTest, TheRequirementsAskTheCurrentPlayersTags) {
    auto& registry = Requirement::Functions::Default();
    player->AddTag("has_helmet");
    EXPECT_TRUE(Requirement::Compile(registry, "playertag=has_helmet")->Evaluate());
    EXPECT_FALSE(Requirement::Compile(registry, "playertagneq=has_helmet")->Evaluate());
    EXPECT_TRUE(Requirement::Compile(registry, "playertagneq=has_vest")->Evaluate());
    // A second player takes over the same two functions, without registering them again.
    const auto second = SceneObject::Create("Second");
    second->AddComponent<Player>();
    // The second player has no tags, so both answers flip although the first player still exists
    // and still has the helmet.
    EXPECT_FALSE(Requirement::Compile(registry, "playertag=has_helmet")->Evaluate());
    EXPECT_TRUE(Requirement::Compile(registry, "playertagneq=has_helmet")->Evaluate());
    second->Destroy();
    playerObject->Destroy();
    // A frame passes after the destruction, so that the players are gone before the requirements
    // ask for one.
    Step();
    EXPECT_FALSE(Requirement::Compile(registry, "playertag=has_helmet")->Evaluate());
    // Without a player both functions answer false, so playertagneq is not simply the opposite of
    // playertag.
    EXPECT_FALSE(Requirement::Compile(registry, "playertagneq=has_helmet")->Evaluate()) << "no player, no tags";
}

}  // namespace
}  // namespace Praxim
