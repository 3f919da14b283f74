#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/questions/QuestionsPage.h"
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/questions/simulation/SimulationMinigameElementControl.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/settings/LocalSettings.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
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
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/player/Player.h"
#include "framework/player/control/FirstPersonControl.h"
#include "framework/player/control/Looking.h"
#include "framework/player/map/ArrowNav.h"
#include "framework/player/map/MiniMap.h"
#include "framework/player/missions/Mission.h"
#include "framework/player/missions/MissionRunner.h"
#include "framework/player/settings/SettingsMenu.h"
#include "framework/player/story/MissionFrames.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/scene/reactions/Reaction.h"
#include "framework/services/config/App.h"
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

// The reply prompt sits over the set, whose floor is about as grey as the prompt's text: it has a card of its own.
TEST_F(SimulationTest, TheReplyPromptReadsOverTheSet) {
    const Ref<SimulationMinigameElementControl> panel = Enter();
    ASSERT_TRUE(panel);
    panel->Runner()->BeginMission();
    const Ref<Character> foreman = Character::Tracker::Get("Foreman");
    ASSERT_TRUE(foreman);
    ASSERT_TRUE(StepUntil([&] { return foreman->DialogForOverride != nullptr; }));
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

// On a tablet held upright the set's settings are taller than the screen: they scroll, so that Close is reached.
TEST_F(SimulationTest, TheSetsSettingsScrollToTheirCloseButtonAtThreeToFour) {
    CanvasSystem::Current().SetScreenSize({768, 1024});
    ASSERT_TRUE(Enter());
    OpenAndCloseTheSettings([](const char* text) { return ShownWhole(text).has_value(); });
}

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
    ask();
    user.Press(Key::Escape);
    user.WaitUntilAbsent(Question);
    EXPECT_TRUE(set) << "Escape closes the window and stays in the set";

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
