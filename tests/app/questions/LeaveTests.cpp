/*
 * Plays single elements of the sample as scenarios, leaves each while something may still be
 * moving, and checks that the page closes and the stored plays are stopped. Each case names a
 * container and an element and brings the action that sets it going. Both ways out are taken in
 * turn within one running application, so the second play also starts from whatever the first one
 * left. A separate test keeps the leave prompt open to show that the question waits behind it.
 */
#include <functional>

#include "app/questions/QuestionsPage.h"
#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/questions/panels/QuestionPanel.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/platform/Key.h"
#include "framework/events/bus/EventBus.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/scenarios/ScenarioData.h"
#include "tests/support/AppTest.h"

namespace Praxim {
namespace {

/// One kind of the sample, and what sets its animation going: the answer's feedback, a drag or a flight.
struct LeaveCase {
    const char* Container;
    const char* Element;
    // Called once the panel is shown. It may be null where a case serves only to start a play, as
    // in the test of the prompt.
    std::function<void(Person&)> Animate;
    /// How far into the animation the learner leaves.
    double Seconds = 0.2;
    /// Whether the top bar with its exit button stands over the kind.
    bool HasExitButton = true;
};

// Googletest finds this by its name and argument type, and so names the element in its messages
// instead of printing the raw bytes of the case.
void PrintTo(const LeaveCase& leave, std::ostream* out) {
    *out << leave.Element;
}

enum class Way { Escape, ExitButton };

/// The whole application, playing one element of the sample as a scenario of its own and leaving it half-way.
class LeaveTest : public AppTest, public testing::WithParamInterface<LeaveCase> {
protected:
    /// A copy of the first scenario whose only question is the element.
    void Play(const LeaveCase& leave) {
        // Declared outside the wait because its condition is tried again until the data has
        // arrived, and the last values found are used below.
        std::shared_ptr<MinigameContainer> sample;
        std::shared_ptr<MinigameElementBase> element;
        ASSERT_TRUE(StepUntil([&] {
            sample = ScenarioData::Data() ? Minigame::Containers::GetById(leave.Container) : nullptr;
            element = sample ? Minigame::Elements::GetByUniqueName(leave.Element) : nullptr;
            return element != nullptr;
        }));
        // With the flags of its own container, which some kinds are chosen by.
        auto container = std::make_shared<MinigameContainer>();
        // The prefix keeps the copy apart from the sample's own containers, for example
        // "leave-oil-on-floor".
        container->ResourceId = std::string("leave-") + leave.Element;
        if (sample->HasOptionalData()) container->SetOptionalDatas(sample->OptionalDatas());
        // The element is shared with the sample, not copied.
        container->Elements().push_back(element);
        Minigame::AddContainer(container);

        auto step = std::make_shared<ScenarioStepMinigameContainer>();
        step->ContainerId = container->ResourceId;
        // The new scenario borrows id, name and token from this one and differs in its single
        // step. It is handed straight to QuizGUI and not added to the scenario data.
        const std::shared_ptr<Scenario> firstDay = ScenarioData::Data()->GetScenario("first-day");
        auto scenario = std::make_shared<Scenario>();
        scenario->Id = firstDay->Id;
        scenario->Name = firstDay->Name;
        scenario->HasAccess = true;
        scenario->SetScenarioToken(firstDay->ScenarioToken());
        scenario->Steps = {step};
        QuizGUI::Instance().StartScenario(scenario);
        StepSeconds(1.5);
        ASSERT_TRUE(Find<QuestionsPage>()->CurrentQuestionPanel());
    }

    // Both ways lead to the same prompt, so one "Yes" confirms either.
    void Leave(Way way) {
        if (way == Way::Escape) {
            user.Press(Key::Escape);
        } else {
            user.Tap("@Exit");
        }
        user.Tap("Yes");
    }

    /// Lets whatever was left running play out, on the map again.
    void ExpectLeftCleanly(size_t plays) {
        StepSeconds(5);
        EXPECT_FALSE(Find<QuestionsPage>()->CurrentQuestionPanel());
        EXPECT_FALSE(Find<QuestionsPage>()->Object().ActiveInHierarchy());
        EXPECT_TRUE(StepUntil([&] {
            // The count covers all plays stored since the test began, not just the last: one after
            // Escape, two after the exit button. It is polled, since a stop need not be stored at
            // once.
            const std::vector<StoredPlaythrough> stored = server.Playthroughs();
            return stored.size() == plays &&
                   std::ranges::all_of(stored, [](const StoredPlaythrough& play) { return play.State == "stopped"; });
        }));
    }
};

TEST_P(LeaveTest, LeavingInTheMiddleOfAnAnimationLeavesNothingBehind) {
    size_t plays = 0;
    for (const Way way : {Way::Escape, Way::ExitButton}) {
        // A kind without the top bar can only be left through Escape, so it ends with one stored
        // play.
        if (way == Way::ExitButton && !GetParam().HasExitButton) continue;
        SCOPED_TRACE(way == Way::Escape ? "through Escape" : "through the exit button");
        Play(GetParam());
        GetParam().Animate(user);
        StepSeconds(GetParam().Seconds);
        Leave(way);
        ExpectLeftCleanly(++plays);
    }
}

// With TEST_F it runs once and has no parameter, so GetParam must not be called here; the case is
// passed to Play directly.
TEST_F(LeaveTest, AQuestionWaitsWhileTheLearnerIsAskedWhetherToLeave) {
    int answers = 0;
    EventBus::Subscribe<PraximScoreEventMessage>(Detached([&answers](PraximScoreEventMessage&) { ++answers; }));
    // Items that nobody sorts count as wrong once they have passed.
    Play({"tidy-aisles-questions", "fix-or-report", nullptr});
    user.Sleep(2);
    user.Press(Key::Escape);
    user.WaitFor("Leave the scenario? Your answers so far will not count.");
    StepSeconds(60);
    EXPECT_EQ(answers, 0) << "no item went by while the prompt was open";
    user.Tap("No");
    user.WaitUntilAbsent("Leave the scenario? Your answers so far will not count.");
    // The same counter has to rise once the prompt is closed. Without this, the zero above could
    // also mean that no item would ever have been scored.
    EXPECT_TRUE(StepUntil([&] { return answers > 0; })) << "the question goes on afterwards";
}

// Taps, drags and typing as a learner makes them; each stops where something is still moving.
const LeaveCase Cases[] = {
    {"first-day-questions", "blocked-exit", [](Person& user) { user.Tap("Clear the exit now"); }},
    {"first-day-questions", "vest-for-visitors", [](Person& user) { user.Tap("True"); }},
    {"first-day-questions", "oil-on-floor", [](Person& user) { user.Tap("Mark off the area"); }},
    {"safety-pledge-questions", "pledge", [](Person& user) { user.Tap("I have read this and agree to it"); }, 0.2,
     false},
    {"lifting-questions", "lift-film", [](Person&) {}, 0.1},
    {"lifting-questions", "lift-posture", [](Person& user) { user.Tap("@lift-posture-2"); }},
    {"lifting-questions", "heavy-load", [](Person& user) { user.Tap("@heavy-load-1"); }},
    {"lifting-questions", "lift-order",
     [](Person& user) {
         // Only one sentence is put in its place before the answer is sent; the learner leaves 0.6
         // s later.
         user.Drag("Stand close, feet apart", "1");
         user.Tap("Answer");
     },
     0.6},
    {"lifting-questions", "lift-rule",
     [](Person& user) {
         user.Sleep(1.5);
         user.Drag("knees", "@Slot1");
         user.Drag("straight", "@Slot2");
         user.Drag("close", "@Slot3");
         user.Tap("Answer");
     },
     0.3},
    {"protective-gear-questions", "gear-and-hazard", [](Person& user) { user.Drag("Helmet", "Falling goods"); }, 0.1},
    {"protective-gear-questions", "real-gear", [](Person& user) { user.Tap("@real-gear-1"); }, 0.1},
    {"protective-gear-questions", "toe-cap",
     [](Person& user) {
         // Return sends the typed word, and the learner leaves after the default 0.2 s.
         user.Tap("@answer");
         user.Type("heel");
         user.Press(Key::Return);
     }},
    {"forklift-zones-questions", "reversing-alarm", [](Person&) {}, 0.1},
    {"forklift-zones-questions", "dock-hazards", [](Person& user) { user.Tap(Target::Pixel(142, 636)); }},
    {"forklift-zones-questions", "around-forklifts", [](Person& user) { user.Tap("Use the walkway"); }},
    {"forklift-zones-questions", "who-may-drive", [](Person& user) { user.Tap("@who-may-drive-1"); }, 0.1},
    {"forklift-zones-questions", "speed-limit",
     [](Person& user) {
         // The key and the button are each scrolled to before their tap, and a single digit is
         // enough to send a code.
         user.ScrollTo("@k1");
         user.Tap("@k1");
         user.ScrollTo("Answer");
         user.Tap("Answer");
     }},
    {"safety-signs-questions", "assembly-sign", [](Person& user) { user.Tap("Answer"); }, 0.3},
    {"safety-signs-questions", "warning-or-order",
     [](Person& user) {
         // The drag then runs 190 pixels to the left at an unchanged height, from 270 to 80, and
         // the learner leaves 0.1 s after it.
         user.Sleep(4.4);
         user.Drag(Target::Pixel(270, 380), Target::Pixel(80, 380));
     },
     0.1},
    {"escape-routes-questions", "fire-step-alarm", [](Person& user) { user.Tap("@Correct"); }, 0.5},
    {"tidy-aisles-questions", "fix-or-report", [](Person& user) { user.Sleep(2); }},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, LeaveTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<LeaveCase>& info) {
                             // Googletest allows only letters, digits and underscores in these
                             // names, so "blocked-exit" becomes "blockedexit". Names must also be
                             // unique: two cases with the same element would clash.
                             std::string name = info.param.Element;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace Praxim
