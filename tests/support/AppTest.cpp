/*
 * Drives the whole application against a local server, the way a learner would use it. Launch
 * starts it with an account's token and returns once the sign-in is over. After that
 * PlayToItsResult takes a scenario from its start to its score, and ExpectRoundsFlat repeats such
 * a visit to see whether objects or memory pile up. Waiting is done by stepping the engine until a
 * condition holds, and a wait that runs out throws with a dump of what is on screen.
 */
#include "tests/support/AppTest.h"

#include <algorithm>
#include <iostream>

#include <fmt/format.h>

#include "app/Application.h"
#include "app/questions/simulation/SimulationMinigameElementControl.h"
#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/router/QuizGUI.h"
#include "app/startup/SplashScreen.h"
#include "engine/platform/Key.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/world/WorldSystem.h"
#include "framework/backend/user/User.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "framework/player/Player.h"
#include "framework/scene/reactions/Reaction.h"
#include "tests/support/Memory.h"

namespace Praxim {
namespace {

/// The main scene's splash screen, which is switched off rather than destroyed.
struct SplashOfTheRun {
    Ref<SplashScreen> splash;
};

void RegisterOnAScreen(Engine& engine) {
    RegisterApplication(engine);
    CanvasSystem::Current().SetScreenSize({540, 960});
    // Nothing here is drawn but the pictures that a test takes, for which the 3D world's views are built then.
    WorldSystem::Current().SetUpdatedEveryFrame(false);
}

}  // namespace

AppTest::AppTest(const LocalServerOptions& options) : ServerTest(options, &RegisterOnAScreen) {
    firstScene = MainScene;
}

void AppTest::Launch(const std::string& account) {
    // A second Launch in the same test would otherwise pass two tokens, the old one first.
    std::erase_if(arguments, [](const std::string& argument) { return argument.starts_with("accessToken="); });
    arguments.push_back("accessToken=" + server.Token(account));
    Boot();
    Preferences& preferences = Preferences::Current();
    // Only fills a gap, so a language that is already stored survives the launch.
    if (!preferences.HasKey("Language")) preferences.SetString("Language", "english");
    AwaitSignIn();
}

void AppTest::AwaitSignIn() {
    if (!StepUntil(&User::IsLoggedIn)) throw DriveException("Nobody signed in:\n" + Sight::Dump());
    // Being logged in is not enough to go on: the splash screen or the loading window may still
    // cover the page.
    if (!StepUntil(&SignInEnded)) throw DriveException("The sign-in did not end:\n" + Sight::Dump());
}

bool AppTest::SignInEnded() {
    if (!QuizGUI::Exists() || !QuizGUI::Instance().CurrentPage()) return false;
    // A panel that is still on its way in counts as shown, so the sign-in is not taken as ended
    // during that transition.
    if (LoadingWindow::Exists() && LoadingWindow::Instance().Panel().IsShownOrInShowTransision()) return false;
    // Asked every frame while a sign-in goes on: a search of the whole scene each time costs more than the frame.
    Ref<SplashScreen>& splash = Engine::Current().State<SplashOfTheRun>().splash;
    // Inactive objects have to be included. Once switched off, the splash screen would not be
    // found, and the search would run again on every call.
    if (!splash) splash = Scenes::FindComponent<SplashScreen>(Inactive::Include);
    // Without any splash screen in the scene, nothing is left to wait for.
    return !(splash && splash->IsVisible());
}

void AppTest::AnswerTheFirstScenario() {
    // Each question is awaited before it is answered, so the calls must keep the order in which
    // the scenario asks them.
    user.WaitFor("Boxes block the fire exit. What do you do first?");
    AnswerAndGoOn({"Clear the exit now"});
    user.WaitFor("Visitors must also wear a high-visibility vest on the warehouse floor.");
    AnswerAndGoOn({"True"});
    user.WaitFor("You find oil on the floor. Which two things do you do?");
    AnswerAndGoOn({"Mark off the area", "See that it is cleaned up"});
    user.WaitFor("If nobody was hurt, there is no need to report a near miss.");
    AnswerAndGoOn({"False"});
}

void AppTest::AnswerAndGoOn(std::initializer_list<const char*> answers) {
    for (const char* answer : answers) user.Tap(answer);
    user.Tap("Next");
    StepSeconds(1);
}

void AppTest::PlayToItsResult(const SampleScenario& scenario) {
    const std::string token = scenario.token;
    // The scenario and the container of its questions are looked up separately, and both must be
    // there before the start. For a token "abc" the container's id is "abc-questions".
    if (!StepUntil([&] {
            return ScenarioData::Data() && ScenarioData::Data()->GetScenario(token) &&
                   Minigame::Containers::GetById(token + "-questions");
        })) {
        throw DriveException("The scenario " + token + " is not there:\n" + Sight::Dump());
    }
    QuizGUI::Instance().StartScenario(ScenarioData::Data()->GetScenario(token));
    // A scenario is played in one of three ways: by walking its set, by the fixed answers of the
    // first scenario if it lists no taps, or by its own taps. Taps listed for a set are made after
    // the walk.
    if (scenario.walksTheSet) {
        WalkTheFirstShift();
    } else if (scenario.taps.empty()) {
        AnswerTheFirstScenario();
    }
    for (const char* tap : scenario.taps) user.Tap(tap);
    user.WaitFor(std::to_string(scenario.score));
}

void AppTest::WalkTheFirstShift() {
    // The panel can be there before its runner is, so both are awaited.
    if (!StepUntil([] {
            const auto panel = Find<SimulationMinigameElementControl>();
            return panel && panel->Runner();
        })) {
        throw DriveException("The set never opened:\n" + Sight::Dump());
    }
    user.WaitFor("Learn to move");
    // Each hold has to complete its task, since the wait after it looks for the text of the next
    // one.
    user.Hold(Key::W, 0.6);
    user.WaitFor("Walk back: hold S or the down arrow, or drag a finger down the screen.");
    user.Hold(Key::S, 0.6);
    user.WaitFor("Look around: hold A or D, or drag a finger sideways.");
    user.Hold(Key::A, 0.6);
    user.Hold(Key::D, 0.7);
    user.WaitFor("Talk to the foreman");
    // Returns once the reply is on screen, so the tap that follows can choose it.
    TapInTheSet("Foreman", "I'll fetch one from the office right away.");
    user.Tap("I'll fetch one from the office right away.");
    TapInTheSet("Helmet", "Bring the helmet to the new colleague");
    TapInTheSet("New colleague", "Put a warning cone at the spill");
    TapInTheSet("Spill", "Report back to the foreman");
    TapInTheSet("Foreman", "He has his helmet, and the spill has a cone.");
    user.Tap("He has his helmet, and the spill has a cone.");
    user.WaitFor("5 of 5 tasks done");
    user.Tap("Next");
}

void AppTest::TapInTheSet(std::string_view name, std::string_view then) {
    Ref<Trigger> trigger;
    // Runs again at every step until the expected text is seen, so the trigger may be tried
    // several times before it answers.
    const bool answered = StepUntil([&] {
        // By the object that answers, since what marks it on the minimap may share its name. The set is searched
        // again only once the one found has gone or is switched off.
        if (!trigger || !trigger->Object().ActiveInHierarchy()) {
            // Cleared before the search, so that a miss leaves it empty and the next step searches
            // again instead of using an object that is switched off.
            trigger = nullptr;
            const auto triggers = Scenes::FindComponents<Trigger>();
            const auto named =
                std::ranges::find_if(triggers, [&](const Ref<Trigger>& each) { return each->Object().Name() == name; });
            if (named != triggers.end()) trigger = *named;
        }
        if (trigger) {
            Transform& player = Player::Instance()->GetTransform();
            const Vector3 at = trigger->GetTransform().Position();
            // Puts the player 1.5 beside the object along x and keeps the player's own height: for
            // an object at (4, 0, 7) and a player at height 1, that is (5.5, 1, 7). Done at each
            // step, this also follows an object that moves.
            player.SetPosition({at.x + 1.5f, player.Position().y, at.z});
            trigger->TryTrigger();
        }
        return Person::Sees(then);
    });
    if (!answered)
        throw DriveException(fmt::format("A tap on {} in the set never led to \"{}\":\n{}", name, then, Sight::Dump()));
}

// Needs 1 <= warmUp <= rounds, since the last warm-up round is the yardstick. With 5 rounds and a
// warm-up of 2, rounds 3, 4 and 5 must match the object counts of round 2, and the bytes after
// round 5 must be less than those after round 2 plus noise.
SceneCounts AppTest::ExpectRoundsFlat(FunctionRef<void()> enterAndLeave, int rounds, int warmUp, size_t noise) {
    std::vector<SceneCounts> counts;
    std::vector<size_t> bytes;
    for (int round = 0; round < rounds; ++round) {
        enterAndLeave();
        // Counting starts only when the game is gone, or a round would include objects of a
        // scenario still in progress.
        if (!StepUntil([] { return !QuizMaster::Instance().CurrentGame; })) {
            throw DriveException("The scenario never ended:\n" + Sight::Dump());
        }
        StepSeconds(2);
        // What the test itself keeps of the log is no concern of the application's.
        log.Take(LogKind::Info);
        log.Take(LogKind::Warning);
        counts.push_back(SceneCounts::Now());
        bytes.push_back(AllocatedBytes());
        std::cout << "round " << round + 1 << ": " << counts.back() << ", " << bytes.back() / 1024 << " KiB in use"
                  << std::endl;
    }
    for (int round = warmUp; round < rounds; ++round) {
        EXPECT_EQ(counts[round], counts[warmUp - 1]) << "round " << round + 1;
    }
    // Only the last round's memory is judged, so a peak in between is allowed. The comparison is
    // strict: growth by exactly the noise already fails.
    EXPECT_LT(bytes.back(), bytes[warmUp - 1] + noise) << "bytes in use after the last round and the warm-up";
    // These are the counts after the very first round, which the checks above leave out when the
    // warm-up is longer than one.
    return counts.front();
}

}  // namespace Praxim
