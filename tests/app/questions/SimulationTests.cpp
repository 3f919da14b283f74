#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "app/questions/QuestionsPage.h"
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/questions/simulation/SimulationMinigameElementControl.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/settings/LocalSettings.h"
#include "engine/audio/AudioListener.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics3d/Colliders.h"
#include "engine/physics3d/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Icon.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/world/DepthOfField.h"
#include "engine/world/QualitySettings.h"
#include "engine/world/Renderers.h"
#include "engine/world/WorldSystem.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/dialog/panels/DialogPanel.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/player/Player.h"
#include "framework/player/camera/CustomCameraControl.h"
#include "framework/player/control/FirstPersonControl.h"
#include "framework/player/control/Looking.h"
#include "framework/player/map/ArrowNav.h"
#include "framework/player/map/MiniMap.h"
#include "framework/player/missions/Mission.h"
#include "framework/player/missions/MissionRunner.h"
#include "framework/player/settings/SettingsMenu.h"
#include "framework/player/story/MissionFrames.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/scene/quality/FPSMaintainer.h"
#include "framework/scene/reactions/Reaction.h"
#include "framework/services/config/App.h"
#include "framework/services/storage/PersistentData.h"
#include "framework/services/texts/Texts.h"
#include "tests/support/AppTest.h"
#include "tests/support/Contrast.h"
#include "tools/drive/Sight.h"

namespace Praxim {
namespace {

/// The application, signed in, playing the sample's 3D scenario: the set loaded beside the quiz, with its mission.
class SimulationTest : public AppTest {
protected:
    Ref<SimulationMinigameElementControl> Enter() {
        EXPECT_TRUE(StepUntil([&] {
            return ScenarioData::Data() && ScenarioData::Data()->GetScenario("first-shift") &&
                   Minigame::Containers::GetById("first-shift-questions");
        }));
        QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario("first-shift"));
        Ref<SimulationMinigameElementControl> panel;
        EXPECT_TRUE(StepUntil([&] {
            panel = Find<SimulationMinigameElementControl>();
            return panel && panel->Runner();
        }));
        return panel;
    }

    /// Enters the set and begins its mission: the foreman, once he offers the mission's first talk.
    Ref<Character> EnterToTheForemansTalk() {
        const Ref<SimulationMinigameElementControl> panel = Enter();
        if (!panel) return nullptr;
        panel->Runner()->BeginMission();
        const Ref<Character> foreman = Character::Tracker::Get("Foreman");
        if (!foreman || !StepUntil([&] { return foreman->DialogForOverride != nullptr; })) return nullptr;
        return foreman;
    }

    /// Ends each phase of the mission as it comes, every objective succeeding but the one at `failed`, counted over
    /// the whole mission, until the mission is over.
    bool Finish(const Ref<SimulationMinigameElementControl>& panel, int failed) {
        panel->Runner()->BeginMission();
        int index = 0;
        return StepUntil(
            [&] {
                if (panel->IsFinished()) return true;
                const Ref<MissionRunner> runner = panel->Runner();
                const std::shared_ptr<MissionPhase> phase =
                    runner && runner->Mission() ? runner->Mission()->CurrentPhase() : nullptr;
                if (!phase) return false;
                for (const std::shared_ptr<MissionObjective>& objective : phase->Objectives()) {
                    if (!objective || objective->Status() != MissionObjective::ObjectiveStatus::InProgress) continue;
                    if (index++ == failed) {
                        objective->Fail();
                    } else {
                        objective->Succeed();
                    }
                }
                return false;
            },
            120);
    }

    static Ref<Canvas> QuizCanvas() { return Scenes::Find("Canvas")->GetComponent<Canvas>(); }

    /// Opens the set's settings and closes them by their button, scrolled to; their title and the button each pass
    /// `shows`.
    void OpenAndCloseTheSettings(const std::function<bool(const char*)>& shows) {
        user.Press(Key::F1);
        user.WaitFor("Drawing quality");
        user.Sleep(0.5);
        EXPECT_TRUE(shows("Settings"));
        user.ScrollTo("Close");
        EXPECT_TRUE(shows("Close"));
        user.Tap("Close");
        user.WaitUntilAbsent("Drawing quality");
    }

    /// Where a text shows on the screen, when all of it shows; none when it is not there or cut off.
    static std::optional<Rect> ShownWhole(const char* text) {
        const Sight::Sighting seen = Sight::Find(Target::Text(text));
        if (!seen.Object) return std::nullopt;
        const Rect all = RectTransformExtensions::GetScreenRect(seen.Object->GetRectTransform());
        const Rect shown = CanvasSystem::Current().VisibleArea(*seen.Object);
        if (all.height <= 1 || shown.height < all.height - 1) return std::nullopt;
        return all;
    }

    /// Taps the middle of a character of the set, as the player's camera shows it.
    void TapOn(const Character& character) {
        const Ref<Camera> camera = Camera::Main();
        ASSERT_TRUE(camera);
        const Vector3 at = camera->WorldToScreenPoint(character.GetTransform().Position() + Vector3(0, 1.1f, 0));
        user.TapAt({at.x, at.y});
    }
};

TEST_F(SimulationTest, TheSetsObjectivesAreScoredAsAnswersAndThePlayIsReportedOnce) {
    std::vector<std::shared_ptr<PraximScoreEventMessage>> scores;
    EventBus::Subscribe<PraximScoreEventMessage>(
        {this, [&](PraximScoreEventMessage& message) { scores.push_back(EventBus::Share(message)); }});
    const Ref<SimulationMinigameElementControl> panel = Enter();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->LoadedScene());
    EXPECT_TRUE(Simulation::IsRunning());
    EXPECT_FALSE(QuizCanvas()->Enabled()) << "the set shows itself, not the quiz";

    ASSERT_TRUE(Finish(panel, 3));
    ASSERT_EQ(scores.size(), 5u);
    int right = 0, points = 0;
    for (const auto& score : scores) {
        right += score->IsCorrect ? 1 : 0;
        points += score->Score();
        EXPECT_TRUE(score->CountsTowardsPercentage);
    }
    EXPECT_EQ(right, 4);
    EXPECT_EQ(points, 4 * 100) << "a done task is worth a right answer, a missed one nothing";

    user.WaitFor("4 of 5 tasks done");
    EXPECT_FALSE(panel->LoadedScene());
    EXPECT_FALSE(Scenes::FindComponent<MissionRunner>(Inactive::Include)) << "the set is let go of";
    EXPECT_FALSE(Simulation::IsRunning());
    EXPECT_TRUE(QuizCanvas()->Enabled());

    user.Tap("Next");
    user.WaitFor("Play another");
    ASSERT_TRUE(StepUntil([&] {
        const std::vector<StoredPlaythrough> plays = server.Playthroughs();
        return !plays.empty() && plays.back().State == "stopped";
    }));
    const std::vector<StoredPlaythrough> plays = server.Playthroughs();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].Scenario, "first-shift");
    EXPECT_EQ(plays[0].Score, 400);
    EXPECT_EQ(plays[0].Correct, 4);
}

// Loading the set is a frame's work of its own: the screen keeps the quiz's picture through it, and the next frame
// draws the set, its world among the views.
TEST_F(SimulationTest, TheFrameThatLoadsTheSetDrawsNothingAndTheNextOneDrawsTheSet) {
    const Ref<SimulationMinigameElementControl> panel = Enter();
    ASSERT_TRUE(panel && panel->LoadedScene());
    EXPECT_FALSE(QuizCanvas()->Enabled());
    EXPECT_FALSE(CanvasSystem::Current().NeedsDrawing()) << "the frame that loaded the set";
    Step();
    EXPECT_TRUE(CanvasSystem::Current().NeedsDrawing());
    WorldSystem::Current().Update();
    EXPECT_FALSE(WorldSystem::Current().Views().empty()) << "the set's camera";
}

TEST_F(SimulationTest, ATapOnTheForemanStartsTheConversationThatTheMissionOffersAndItsEndDoesTheTask) {
    QualitySettings::SetQualityLevel(3);
    const Ref<SimulationMinigameElementControl> panel = Enter();
    ASSERT_TRUE(panel);
    const Ref<Character> foreman = Character::Tracker::Get("Foreman");
    ASSERT_TRUE(foreman);
    TapOn(*foreman);
    StepSeconds(0.5);
    EXPECT_FALSE(DialogManager::Instance().IsInDialog()) << "he has nothing to say before the mission";

    panel->Runner()->BeginMission();
    ASSERT_TRUE(StepUntil([&] { return foreman->DialogForOverride != nullptr; }));
    TapOn(*foreman);
    user.WaitFor(
        "Morning, welcome to the floor! Our new colleague over there has no helmet yet. Can you help him out?");
    const Ref<DepthOfField> lens = Scenes::FindComponent<DepthOfField>(Inactive::Include);
    ASSERT_TRUE(lens);
    EXPECT_TRUE(lens->Enabled()) << "the conversation blurs what lies behind the speaker";

    user.Tap("I'll fetch one from the office right away.");
    ASSERT_TRUE(StepUntil([&] { return !DialogManager::Instance().IsInDialog(); }));
    EXPECT_FALSE(lens->Enabled());
    const std::shared_ptr<MissionObjective> talk = panel->Runner()->Mission()->Phases().front()->Objectives().front();
    EXPECT_EQ(talk->Status(), MissionObjective::ObjectiveStatus::Success);
}

// The ticks of a done phase and of the shift's end, and the minimap's pin, are drawn in their verdict's colour, not in
// the pale tint that cards of that verdict are filled with: on white, a tick in the tint is all but invisible.
TEST_F(SimulationTest, TheDoneTicksAndTheMinimapsPinStandOutFromWhatTheyAreDrawnOn) {
    const Ref<SimulationMinigameElementControl> panel = Enter();
    ASSERT_TRUE(panel);
    const auto iconIn = [](const Ref<SceneObject>& object) {
        return object ? object->GetComponentInChildren<Icon>(Inactive::Include) : nullptr;
    };
    const Ref<MissionInterludeFrame> storyboard = Scenes::FindComponent<MissionInterludeFrame>(Inactive::Include);
    ASSERT_TRUE(storyboard);
    panel->Runner()->BeginMission();
    ASSERT_TRUE(StepUntil([&] {
        const std::shared_ptr<MissionPhase> phase = panel->Runner()->Mission()->CurrentPhase();
        return phase && phase->Objectives().front()->Status() == MissionObjective::ObjectiveStatus::InProgress;
    }));
    for (const auto& objective : panel->Runner()->Mission()->CurrentPhase()->Objectives()) objective->Succeed();
    ASSERT_TRUE(StepUntil([&] { return storyboard->Object().ActiveInHierarchy(); }));
    const Ref<Icon> phaseDone = iconIn(Ref<SceneObject>(&storyboard->Object()));
    ASSERT_TRUE(phaseDone);
    EXPECT_GE(Contrast(phaseDone->GetColor(), Color::White()), 3) << "the storyboard's tick";
    Ref<Icon> pin;
    ASSERT_TRUE(StepUntil([&] {
        for (const Ref<Icon>& icon : Scenes::FindComponents<Icon>()) {
            const Ref<SceneObject> parent = icon->Object().Parent();
            const bool onTheMap = parent && parent->Name() == "Picture" && icon->Object().Name() != "You";
            if (onTheMap && icon->Object().ActiveInHierarchy()) pin = icon;
        }
        return pin != nullptr;
    })) << "the next task's place on the minimap";
    EXPECT_GE(Contrast(pin->GetColor(), Color::White()), 3) << "the minimap's pin";

    ASSERT_TRUE(StepUntil(
        [&] {
            const std::shared_ptr<MissionPhase> phase =
                panel->Runner() && panel->Runner()->Mission() ? panel->Runner()->Mission()->CurrentPhase() : nullptr;
            if (phase) {
                for (const auto& objective : phase->Objectives()) {
                    if (objective->Status() == MissionObjective::ObjectiveStatus::InProgress) objective->Succeed();
                }
            }
            return panel->IsFinished();
        },
        120));
    user.WaitFor("5 of 5 tasks done");
    const Ref<Icon> shiftOver = iconIn(Ref<SceneObject>(&panel->Object()));
    ASSERT_TRUE(shiftOver);
    EXPECT_GE(Contrast(shiftOver->GetColor(), Color::White()), 3) << "the shift-over card's tick";
}

// The talk to the foreman pins him on the minimap; a task that points at an item shows the arrow above it, a head and
// a body that the player's camera draws, which moves on to the next item and goes once no task points at one.
TEST_F(SimulationTest, TheArrowHoversOverWhatATaskPointsAtAndTheForemansTaskPinsHim) {
    const Ref<SimulationMinigameElementControl> panel = Enter();
    ASSERT_TRUE(panel);
    panel->Runner()->BeginMission();
    const auto current = [&] {
        const std::shared_ptr<MissionPhase> phase = panel->Runner()->Mission()->CurrentPhase();
        return phase && phase->Objectives().front()->Status() == MissionObjective::ObjectiveStatus::InProgress
                   ? phase->Objectives().front()
                   : nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return current() != nullptr; }));
    const Ref<Character> foreman = Character::Tracker::Get("Foreman");
    ASSERT_TRUE(foreman);
    Step();
    const std::vector<MapIcon>& icons = MiniMap::Instance().GetIcons();
    const auto pin = std::ranges::find_if(
        icons, [&](const MapIcon& icon) { return icon.TrackTransform.Get() == &foreman->GetTransform(); });
    ASSERT_NE(pin, icons.end()) << "the foreman's task puts him on the map";
    EXPECT_LT(glm::distance(pin->WorldPos, foreman->GetTransform().Position()), 0.01f);

    const Ref<NavigationArrow> arrow = ArrowNav::Instance().MainArrow();
    ASSERT_TRUE(arrow);
    const auto drawnParts = [&] {
        int drawn = 0;
        for (const Ref<SceneObject>& part : {arrow->Head(), arrow->Body()}) {
            const Ref<MeshRenderer> renderer = part ? part->GetComponent<MeshRenderer>() : nullptr;
            if (!renderer || !renderer->Enabled() || !part->ActiveInHierarchy() || !renderer->DrawnMesh()) continue;
            const Vector3 size = renderer->WorldBounds().Size();
            if (std::min({size.x, size.y, size.z}) > 0.05f) ++drawn;
        }
        return drawn;
    };
    EXPECT_EQ(drawnParts(), 0) << "no arrow while the task is a talk";

    const auto moveOn = [&] {
        current()->Succeed();
        return StepUntil([&] { return current() != nullptr; });
    };
    const auto expectAbove = [&](Vector3 item, const char* what) {
        StepSeconds(1);
        EXPECT_EQ(drawnParts(), 2) << what;
        const Vector3 at = arrow->GetTransform().Position();
        EXPECT_LT(glm::distance(Vector2(at.x, at.z), Vector2(item.x, item.z)), 0.01f) << what;
        EXPECT_GT(at.y, item.y + 1) << what;
        EXPECT_LT(at.y, item.y + 2.5f) << what;
        // Turned towards it, the player's camera has it in view.
        const Ref<Camera> camera = Camera::Main();
        ASSERT_TRUE(camera);
        camera->GetTransform().SetRotation(Looking::LookRotation(at - camera->GetTransform().Position()));
        const Vector3 seen = camera->WorldToViewportPoint(at);
        EXPECT_TRUE(seen.z > 0 && seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1) << what;
    };
    ASSERT_TRUE(moveOn());
    expectAbove(Scenes::Find("Helmet")->GetTransform().Position(), "over the helmet");
    ASSERT_TRUE(moveOn());
    expectAbove({-4.4f, 1.9f, 2.9f}, "over the new colleague's head");
    ASSERT_TRUE(moveOn());
    expectAbove(Scenes::Find("Spill")->GetTransform().Position(), "over the spill");
    ASSERT_TRUE(moveOn());
    StepSeconds(1);
    EXPECT_EQ(drawnParts(), 0) << "gone with the last item's task";
}

// The foreman's face, framed in the middle of the view while he talks, shows between his line and the replies at
// every shape of the screen, a wide window's among them, whose cards and menus keep 3:4 in its middle: while the
// replies are offered, and while he answers the one chosen. Meanwhile the reply chosen stands as it was, and the
// other turns quiet.
TEST_F(SimulationTest, TheSpeakersFaceShowsBetweenHisLineAndTheRepliesAtEveryShapeAndTheChosenReplyStands) {
    const Ref<Character> foreman = EnterToTheForemansTalk();
    ASSERT_TRUE(foreman);
    const Ref<SceneObject> head = Ref<SceneObject>(&foreman->Object())->Find("Hips/Spine/Chest/UpperChest/Neck/Head");
    ASSERT_TRUE(head);
    const auto expectFaceClear = [&](const char* when) {
        for (const Vector2& shape : {Vector2(540, 960), Vector2(540, 1200), Vector2(768, 1024), Vector2(1280, 720)}) {
            CanvasSystem::Current().SetScreenSize(shape);
            Step(3);
            const Ref<Camera> camera = Player::CustomCameraControl().GetCustomCamera();
            ASSERT_TRUE(camera && camera->Enabled()) << when;
            // From where his head sits on his neck to the top of his helmet, and as wide as the helmet.
            const Transform& view = camera->GetTransform();
            const Vector3 at = head->GetTransform().Position();
            const Vector3 side = view.Rotation() * Vector3(0.14f, 0, 0);
            Rect face = Rect::FromCorners(Vector2(camera->WorldToScreenPoint(at - side)),
                                          Vector2(camera->WorldToScreenPoint(at + side + Vector3(0, 0.32f, 0))));
            if (face.width < 0) face = Rect(face.x + face.width, face.y, -face.width, face.height);
            const std::string where = fmt::format("{} at {}x{}", when, shape.x, shape.y);
            EXPECT_TRUE(Rect(0, 0, shape.x, shape.y).Contains(face.Center())) << where;
            for (const char* card : {"Line", "Replies"}) {
                const Ref<SceneObject> shown = Scenes::Find(card);
                ASSERT_TRUE(shown) << card << " " << where;
                const Rect over = RectTransformExtensions::GetScreenRect(shown->GetRectTransform());
                EXPECT_FALSE(over.Overlaps(face)) << card << " covers his face " << where;
            }
        }
        CanvasSystem::Current().SetScreenSize({540, 960});
    };
    TapOn(*foreman);
    user.WaitFor("Your reply");
    StepSeconds(1);
    expectFaceClear("offering the replies");
    const auto fill = [](const char* reply) {
        const Ref<SceneObject> text = Sight::Find(Target::Text(reply)).Object;
        const Ref<SelectableDialogNodeAlternative> item =
            text ? text->GetComponentInParent<SelectableDialogNodeAlternative>() : nullptr;
        return item ? item->GetComponent<Image>()->GetColor() : Color();
    };
    const Color offered = fill("He can share mine for today.");
    EXPECT_EQ(fill("I'll fetch one from the office right away."), offered);
    user.Tap("I'll fetch one from the office right away.");
    user.WaitFor(
        "Good. The helmets are on the shelf in the office. And someone spilled oil by the main aisle: put a "
        "cone there, then come back to me.");
    StepSeconds(0.5);
    expectFaceClear("answering");
    EXPECT_EQ(fill("I'll fetch one from the office right away."), offered) << "the chosen reply";
    EXPECT_NE(fill("He can share mine for today."), offered) << "the other";
}

// The dialog's camera glides in a straight line from the player's eye to the foreman's own place for a talk, and back
// along it when the talk ends, unless the set stands in the way, where it cuts. From every place on the floor where a
// tap on him can start the talk (within his reach, with nothing of the set between the eye and him), it never passes
// through the set's walls, racks or glass, and from most of them it glides.
TEST_F(SimulationTest, TheTalksCameraNeverPassesThroughTheSet) {
    const Ref<SimulationMinigameElementControl> panel = Enter();
    ASSERT_TRUE(panel);
    const Ref<Character> foreman = Character::Tracker::Get("Foreman");
    ASSERT_TRUE(foreman);
    const Ref<SceneObject> set = Scenes::Find("Warehouse");
    const Ref<SceneObject> place = Ref<SceneObject>(&foreman->Object())->Find("DefaultDialog");
    ASSERT_TRUE(set && place);
    const auto setBetween = [&](Vector3 from, Vector3 to) -> const Collider* {
        const float length = glm::distance(from, to);
        if (length < 1e-4f) return nullptr;
        for (const RaycastHit& hit : Physics::RaycastAll({from, (to - from) / length}, length)) {
            for (const SceneObject* at = &hit.Collider->Object(); at; at = at->ParentOrNull()) {
                if (at == set.Get()) return hit.Collider.Get();
            }
        }
        return nullptr;
    };

    // The floor the player can stand on near him: the navigation mesh, walked out from where the player starts.
    const Ref<Player> player = Player::Instance();
    ASSERT_TRUE(player);
    const Vector3 him = foreman->GetTransform().Position();
    const float reach = foreman->GetComponent<Trigger>()->InteractionDistance();
    const float cell = 0.25f;
    const auto key = [&](Vector3 at) { return std::pair(std::lround(at.x / cell), std::lround(at.z / cell)); };
    Vector3 start = player->GetTransform().Position();
    start = Vector3(std::round(start.x / cell) * cell, start.y, std::round(start.z / cell) * cell);
    std::set<std::pair<long, long>> seen{key(start)};
    std::vector<Vector3> floor{start};
    for (size_t next = 0; next < floor.size(); ++next) {
        for (const Vector3& step :
             {Vector3(cell, 0, 0), Vector3(-cell, 0, 0), Vector3(0, 0, cell), Vector3(0, 0, -cell)}) {
            const Vector3 to = floor[next] + step;
            if (glm::distance(Vector2(to.x, to.z), Vector2(him.x, him.z)) > reach + 1 || !seen.insert(key(to)).second) {
                continue;
            }
            const Vector3 reached = NavMesh::Current().StepAlong(floor[next], to);
            if (glm::distance(Vector2(reached.x, reached.z), Vector2(to.x, to.z)) < 0.01f) floor.push_back(to);
        }
    }

    Transform& custom = Player::CustomCameraControl().GetCustomCamera()->GetTransform();
    const Transform& eye = Camera::Main()->GetTransform();
    int starts = 0, glides = 0;
    std::vector<std::string> through;
    for (Vector3 stand : floor) {
        // On the dock's platform as on the hall's floor.
        if (const auto ground = Physics::Raycast({stand + Vector3(0, 3, 0), Vector3(0, -1, 0)})) stand = ground->Point;
        player->GetTransform().SetPosition(stand);
        if (glm::distance(stand, him) >= reach || glm::distance(eye.Position(), him) > reach) continue;
        const bool sees = std::ranges::any_of(std::initializer_list<float>{0.9f, 1.6f}, [&](float height) {
            return !setBetween(eye.Position(), him + Vector3(0, height, 0));
        });
        if (!sees) continue;
        ++starts;
        const auto expectClear = [&](const char* way, Vector3 from, Vector3 to) {
            if (const Collider* wall = setBetween(from, to) ? setBetween(from, to) : setBetween(to, from)) {
                through.push_back(
                    fmt::format("{} from ({:.2f}, {:.2f}) through {}", way, stand.x, stand.z, wall->Object().Name()));
            }
        };
        EventBus::Publish(DialogEvent::Start(nullptr, CharacterInDialog::Of(foreman), {}));
        const bool cut = glm::distance(custom.Position(), place->GetTransform().Position()) < 0.001f;
        if (!cut) {
            ++glides;
            expectClear("in", custom.Position(), place->GetTransform().Position());
        }
        custom.SetPosition(place->GetTransform().Position());
        EventBus::Publish(DialogEvent::End(nullptr, CharacterInDialog::Of(foreman), {}));
        if (Player::CustomCameraControl().IsCustomCameraActive()) expectClear("out", custom.Position(), eye.Position());
        Player::CustomCameraControl().MoveToPlayer(0);
    }
    EXPECT_GT(starts, 500) << "places to start the talk from";
    EXPECT_GT(glides, starts * 9 / 10) << "glides";
    EXPECT_TRUE(through.empty()) << through.size() << " of " << starts << " glide through the set, such as "
                                 << (through.empty() ? "" : through.front());
}

// A tap on the foreman starts his talk only within his reach: from across the hall it neither talks nor walks, for he
// is no floor, and from within reach it talks.
TEST_F(SimulationTest, ATapOnTheForemanTalksOnlyWithinHisReach) {
    const Ref<Character> foreman = EnterToTheForemansTalk();
    ASSERT_TRUE(foreman);
    const Ref<Player> player = Player::Instance();
    const float reach = foreman->GetComponent<Trigger>()->InteractionDistance();
    EXPECT_EQ(reach, 7);
    const auto standFacing = [&](Vector3 at, Vector3 seen) {
        player->GetTransform().SetPosition(at);
        player->GetTransform().SetRotation(Looking::LookRotation(Vector3(seen.x - at.x, 0, seen.z - at.z)));
        Step(2);
    };
    const Vector3 him = foreman->GetTransform().Position();
    const Vector3 far = him + Vector3(-reach - 0.5f, 0, -1.4f);
    standFacing(far, him);
    const Ref<Camera> camera = Camera::Main();
    const Vector3 tapped = camera->WorldToScreenPoint(him + Vector3(0, 1.1f, 0));
    const auto seen = Physics::Raycast(camera->ScreenPointToRay(Vector2(tapped)));
    ASSERT_TRUE(seen);
    EXPECT_EQ(&seen->Collider->Object(), &foreman->Object()) << "the tap is on him";
    TapOn(*foreman);
    StepSeconds(1);
    EXPECT_FALSE(DialogManager::Instance().IsInDialog()) << "out of reach";
    EXPECT_LT(glm::distance(player->GetTransform().Position(), far), 0.05f) << "a tap on him walks nowhere";

    standFacing(him + Vector3(-reach + 1.5f, 0, -1.4f), him);
    TapOn(*foreman);
    ASSERT_TRUE(StepUntil([&] { return DialogManager::Instance().IsInDialog(); }));
    DialogManager::Instance().EndDialog();
    StepSeconds(1);
}

// The reply prompt sits over the set, whose floor is about as grey as the prompt's text: it has a card of its own.
TEST_F(SimulationTest, TheReplyPromptReadsOverTheSet) {
    const Ref<Character> foreman = EnterToTheForemansTalk();
    ASSERT_TRUE(foreman);
    TapOn(*foreman);
    const Ref<SceneObject> prompt = user.WaitFor("Your reply");
    ASSERT_TRUE(prompt);
    const Ref<TextGraphic> text = prompt->GetComponentInChildren<TextGraphic>();
    ASSERT_TRUE(text);
    Ref<Image> behind;
    for (Ref<SceneObject> at = prompt; at && !behind; at = at->Parent()) {
        const Ref<Image> image = at->GetComponent<Image>();
        if (image && image->GetColor().a == 1) behind = image;
    }
    ASSERT_TRUE(behind) << "nothing opaque lies between the prompt and the set";
    EXPECT_GE(Contrast(text->GetColor(), behind->GetColor()), 4.5);
}

TEST_F(SimulationTest, TheNewColleagueWearsTheHelmetHeIsGivenAndTheSpillGetsItsCone) {
    const Ref<SimulationMinigameElementControl> panel = Enter();
    ASSERT_TRUE(panel);
    const auto shown = [](std::string_view name) {
        const Ref<SceneObject> object = Scenes::Find(name);
        EXPECT_TRUE(object) << name;
        const Ref<MeshRenderer> renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
        return renderer && renderer->Enabled() && object->ActiveInHierarchy();
    };
    const std::vector<std::string_view> helmet{"Helmet shell", "Helmet brim"};
    const std::vector<std::string_view> cone{"Cone foot", "Cone body", "Cone band"};
    const auto allShown = [&](const std::vector<std::string_view>& names) { return std::ranges::all_of(names, shown); };
    const auto noneShown = [&](const std::vector<std::string_view>& names) {
        return std::ranges::none_of(names, shown);
    };
    // A tap within reach, as the learner gives what the task asks for.
    const auto tapNear = [&](std::string_view key) {
        const auto triggers = Scenes::FindComponents<Trigger>();
        const auto trigger =
            std::ranges::find_if(triggers, [&](const Ref<Trigger>& each) { return each->Key() == key; });
        ASSERT_NE(trigger, triggers.end()) << key;
        Player::Instance()->GetTransform().SetPosition((*trigger)->GetTransform().Position() + Vector3(1.5f, 0, 0));
        (*trigger)->TryTrigger();
        StepSeconds(0.5);
    };
    const auto reachPhase = [&](int index) {
        ASSERT_TRUE(StepUntil(
            [&] {
                const auto& mission = panel->Runner()->Mission();
                return mission->GetCurrentPhaseIndex() == index && mission->CurrentPhase() &&
                       mission->CurrentPhase()->Objectives().front()->Status() ==
                           MissionObjective::ObjectiveStatus::InProgress;
            },
            600));
    };
    panel->Runner()->BeginMission();
    reachPhase(0);
    EXPECT_TRUE(noneShown(helmet));
    EXPECT_TRUE(noneShown(cone));
    tapNear("NewColleague");
    EXPECT_TRUE(noneShown(helmet)) << "a tap before the task asks for it gives him nothing";

    for (int phase = 0; phase < 2; ++phase) {
        for (const auto& objective : panel->Runner()->Mission()->CurrentPhase()->Objectives()) objective->Succeed();
        reachPhase(phase + 1);
    }
    tapNear("NewColleague");
    EXPECT_TRUE(allShown(helmet));
    EXPECT_TRUE(noneShown(cone));
    reachPhase(3);
    tapNear("Spill");
    EXPECT_TRUE(allShown(cone));
    EXPECT_TRUE(allShown(helmet)) << "he keeps it on";
}

// Every control of the set's settings shows whole without scrolling, on a phone and on a tablet held upright, in
// either language.
TEST_F(SimulationTest, TheSetsSettingsShowEveryControlWithoutScrollingAtEveryShape) {
    ASSERT_TRUE(Enter());
    const auto everyControlShows = [&](const char* where) {
        SCOPED_TRACE(where);
        user.Press(Key::F1);
        user.WaitFor(Texts::Get("settings_quality"));
        user.Sleep(0.5);
        for (const char* token : {"settings_title", "settings_quality", "quality_low", "quality_medium", "quality_high",
                                  "settings_screen", "settings_windowed", "settings_fullscreen", "lbl_sounds",
                                  "settings_sensitivity", "settings_touch_movement", "settings_touch_normal",
                                  "settings_touch_inverted", "settings_copy_log", "btn_leave_scenario", "btn_close"}) {
            EXPECT_TRUE(ShownWhole(Texts::Get(token).c_str())) << Texts::Get(token);
        }
        const Ref<SceneObject> slider = Scenes::Find("Sensitivity");
        ASSERT_TRUE(slider);
        const Rect row = RectTransformExtensions::GetScreenRect(slider->GetRectTransform());
        EXPECT_EQ(CanvasSystem::Current().VisibleArea(*slider).height, row.height);
        const Vector3 standing = Player::Instance()->GetTransform().Position();
        user.Tap(Texts::Get("btn_close"));
        user.WaitUntilAbsent(Texts::Get("settings_quality"));
        user.Sleep(2);
        EXPECT_LT(glm::distance(Player::Instance()->GetTransform().Position(), standing), 0.05f)
            << "the tap that closes the settings walks nobody";
    };
    for (const Vector2& shape : {Vector2(540, 960), Vector2(540, 1200), Vector2(768, 1024)}) {
        CanvasSystem::Current().SetScreenSize(shape);
        everyControlShows(fmt::format("{}x{}", shape.x, shape.y).c_str());
    }
    App::State::SetLanguage("norwegian");
    everyControlShows("768x1024 in Norwegian");
    App::State::SetLanguage("english");
}

// The mission's card and the minimap beside it keep a gap between them at every shape, and the card's title and task
// show whole, in either language.
class MissionCardShapeTest : public SimulationTest, public testing::WithParamInterface<const char*> {};

TEST_P(MissionCardShapeTest, TheMissionCardAndTheMinimapKeepApartAtEveryShape) {
    App::State::SetLanguage(GetParam());
    ASSERT_TRUE(EnterToTheForemansTalk());
    for (const Vector2& shape : {Vector2(540, 960), Vector2(540, 1200), Vector2(768, 1024)}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.x, shape.y));
        CanvasSystem::Current().SetScreenSize(shape);
        user.WaitFor(Texts::Get("mission_talk_to_foreman"));
        user.Sleep(1);
        const Ref<SceneObject> card = Scenes::Find("MissionCard");
        const Ref<SceneObject> map = Scenes::Find("Minimap");
        ASSERT_TRUE(card && map);
        const Rect left = RectTransformExtensions::GetScreenRect(card->GetRectTransform());
        const Rect right = RectTransformExtensions::GetScreenRect(map->GetRectTransform());
        EXPECT_GE(right.x - (left.x + left.width), 36 * shape.x / 1080 - 1) << Sight::Dump();
        for (const char* token : {"FirstDay", "mission_talk_to_foreman"}) {
            EXPECT_TRUE(ShownWhole(Texts::Get(token).c_str())) << Texts::Get(token);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MissionCardShapeTest, testing::Values("english", "norwegian"));

// In a window wider than 3:4 the set fills the window, and its cards and menus keep that shape in its middle, whole.
TEST_F(SimulationTest, AWideWindowShowsTheSetsCardsAndMenusAtThreeToFourInItsMiddle) {
    CanvasSystem::Current().SetScreenSize({1280, 720});
    ASSERT_TRUE(Enter());
    const auto inTheMiddle = [](const char* text) {
        const std::optional<Rect> all = ShownWhole(text);
        return all && all->x >= 370 - 1 && all->x + all->width <= 910 + 1;
    };
    user.WaitFor("Learn to move");
    EXPECT_TRUE(inTheMiddle("Learn to move"));
    OpenAndCloseTheSettings(inTheMiddle);

    // The scrim behind the settings and the interlude dims the whole window, beside the middle too.
    user.Press(Key::F1);
    user.WaitFor("Drawing quality");
    std::vector<Ref<Image>> scrims = Scenes::FindComponents<Image>(Inactive::Include);
    std::erase_if(scrims, [](const Ref<Image>& image) {
        const std::string& of = image->Object().Parent()->Name();
        return image->Object().Name() != "Scrim" || (of != "Interlude" && of != "Settings window");
    });
    ASSERT_EQ(scrims.size(), 2u);
    for (const Ref<Image>& scrim : scrims) {
        const Rect covered = RectTransformExtensions::GetScreenRect(scrim->GetRectTransform());
        EXPECT_LE(covered.x, 0) << scrim->Object().Parent()->Name();
        EXPECT_GE(covered.x + covered.width, 1280) << scrim->Object().Parent()->Name();
    }
    const auto shown =
        std::ranges::find_if(scrims, [](const Ref<Image>& image) { return image->IsActiveAndEnabled(); });
    ASSERT_NE(shown, scrims.end());
    EXPECT_EQ(EventSystem::ObjectAt({20, 360}), &(*shown)->Object()) << "a tap beside the settings stays off the set";
    user.Press(Key::F1);
    user.WaitUntilAbsent("Drawing quality");
}

// The set's settings turn the look faster or slower by a slider, and the touch movement round, as the learner likes.
TEST_F(SimulationTest, TheSetsSettingsSetTheTurningSpeedAndWhichWayTouchMoves) {
    ASSERT_TRUE(Enter());
    const Ref<Player> player = Player::Instance();
    ASSERT_TRUE(player);
    const Ref<FirstPersonControl> control = player->CameraControl().As<FirstPersonControl>();
    ASSERT_TRUE(control);
    user.Press(Key::F1);
    user.WaitFor("Turning speed");
    EXPECT_FLOAT_EQ(control->AxisSensitivity(), 1.5f);
    user.ScrollTo("Against the finger");
    const Ref<Slider> slider = Scenes::Find("Sensitivity")->GetComponent<Slider>();
    ASSERT_TRUE(slider);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f) << "a third of the sensitivity";
    const Rect row = RectTransformExtensions::GetScreenRect(slider->GetRectTransform());
    user.TapAt({row.x + row.width - 1, row.y + row.height / 2});
    EXPECT_NEAR(control->AxisSensitivity(), 3, 0.1f) << "tapped at the slider's right end";

    EXPECT_FALSE(control->invertTouchMoveX || control->invertTouchMoveY);
    user.Tap("Against the finger");
    EXPECT_TRUE(control->invertTouchMoveX && control->invertTouchMoveY);
    user.Tap("With the finger");
    EXPECT_FALSE(control->invertTouchMoveX || control->invertTouchMoveY);
}

// The drawing quality that a switch of the set's settings names is the one the set is drawn at, whatever an earlier
// run of the application chose and kept.
TEST_F(SimulationTest, TheSetsQualitySwitchesGiveTheLevelTheyNameWhateverAnEarlierRunChose) {
    LocalPrefsWrapper::Int("RenderQuality", FPSMaintainer::NeverChosen).SetValue(0);
    ASSERT_TRUE(Enter());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    user.Press(Key::F1);
    user.WaitFor("Drawing quality");
    user.Tap("Low");
    StepSeconds(0.5);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    user.Tap("Medium");
    StepSeconds(0.5);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(FPSMaintainer::Instance().VisualQuality(), 1);
}

// The quiz's screen is hidden in the set, its leave question with it: the set's settings ask it instead, and leaving
// takes the learner back to where they came from, with nothing scored.
TEST_F(SimulationTest, TheSetsSettingsLeaveTheScenarioOnceTheLearnerSaysSo) {
    const Ref<SimulationMinigameElementControl> panel = Enter();
    ASSERT_TRUE(panel);
    const Ref<Scene> set = panel->LoadedScene();
    constexpr char Question[] = "Leave the scenario? Your answers so far will not count.";
    const auto ask = [&] {
        user.Press(Key::F1);
        user.WaitFor("Drawing quality");
        user.ScrollTo("Leave the scenario");
        user.Tap("Leave the scenario");
        user.WaitFor(Question);
        user.WaitUntilAbsent("Drawing quality");
    };
    ask();
    user.Tap("No");
    user.WaitFor("Drawing quality");
    user.WaitUntilAbsent(Question);
    // Closed and opened again, the window shows its settings.
    user.Press(Key::F1);
    user.WaitUntilAbsent("Drawing quality");
    EXPECT_TRUE(set);
    // Escape answers the question as "No" does, and leaves the settings under it as they were.
    ask();
    user.Press(Key::Escape);
    user.WaitFor("Drawing quality");
    user.WaitUntilAbsent(Question);
    EXPECT_TRUE(set);
    user.Press(Key::Escape);
    user.WaitUntilAbsent("Drawing quality");
    EXPECT_TRUE(set) << "a second Escape closes the window and stays in the set";

    ask();
    user.Tap("Yes");
    ASSERT_TRUE(StepUntil([&] { return !set && !QuizGUI::Instance().CurrentPage().As<QuestionsPage>(); }));
    EXPECT_FALSE(Simulation::IsRunning());
    EXPECT_TRUE(QuizCanvas()->Enabled());
    StepSeconds(1);
    for (const StoredPlaythrough& play : server.Playthroughs()) {
        EXPECT_EQ(play.Score, 0) << play.State;
        EXPECT_EQ(play.Correct, 0) << play.State;
    }
}

// Left in the middle of a conversation, the set ends it: the next dialogue question, whose start would otherwise end
// it, would take that end for its own and offer its Next before a single reply.
TEST_F(SimulationTest, LeavingTheSetInTheMiddleOfATalkEndsItAndTheNextDialogueWaitsForItsReplies) {
    const Ref<Character> foreman = EnterToTheForemansTalk();
    ASSERT_TRUE(foreman);
    TapOn(*foreman);
    user.WaitFor("I'll fetch one from the office right away.");
    ASSERT_TRUE(DialogManager::Instance().IsInDialog());
    Find<SimulationMinigameElementControl>()->Unload();
    Step();
    EXPECT_FALSE(DialogManager::Instance().IsInDialog());

    QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario("helmet-talk"));
    user.WaitFor("Welcome, Jonas. Before anything else: where is your helmet?");
    const Ref<QuestionsPage> page = Find<QuestionsPage>();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->IsContinueButtonEnabled());
}

TEST_F(SimulationTest, LeavingTheScenarioInTheMiddleLetsGoOfTheSetAndGivesTheQuizItsScreenBack) {
    const Ref<SimulationMinigameElementControl> panel = Enter();
    ASSERT_TRUE(panel);
    const Ref<Scene> set = panel->LoadedScene();
    // Sounds turned off in the set's menu stay off in the application, and the application is heard again.
    const Ref<SettingsMenu> menu = Scenes::FindComponent<SettingsMenu>(Inactive::Include);
    ASSERT_TRUE(menu);
    menu->PlaySounds(false);
    EXPECT_EQ(AudioListener::Volume(), 0) << "the set goes silent at once";
    panel->Unload();
    Step();
    EXPECT_FALSE(set);
    EXPECT_FALSE(Simulation::IsRunning());
    EXPECT_TRUE(QuizCanvas()->Enabled());
    EXPECT_FALSE(LocalSettings::PlaysSounds());
    EXPECT_TRUE(AudioManager::Instance().MuteAll);
    EXPECT_EQ(AudioListener::Volume(), 1);
}

TEST_F(SimulationTest, PlayingTheSetThirtyTimesLeavesTheShellAsItWasAndNothingBehind) {
    ASSERT_TRUE(StepUntil([] { return ScenarioData::Data() != nullptr; }));
    const SceneCounts before = SceneCounts::Now();
    // Each task done as soon as it comes: the conversations and the walk are the sweep's.
    const auto play = [this] {
        const Ref<SimulationMinigameElementControl> panel = Enter();
        if (!panel || !Finish(panel, -1)) throw DriveException("The shift never ended:\n" + Sight::Dump());
        user.WaitFor("5 of 5 tasks done");
        user.Tap("Next");
        user.WaitFor("500");
        user.Tap("Play another");
    };
    const SceneCounts first = ExpectRoundsFlat(play, 30, 5, 32 * 1024);
    EXPECT_EQ(first.contexts, before.contexts);
    EXPECT_EQ(first.context, before.context) << "the shell's camera context is on top again";
    EXPECT_EQ(first.cursor, before.cursor);
    EXPECT_EQ(first.volume, before.volume);
    EXPECT_EQ(server.Playthroughs().size(), 30u);
}

}  // namespace
}  // namespace Praxim
