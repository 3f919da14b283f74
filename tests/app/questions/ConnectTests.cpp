/*
 * Plays a question of matching pairs by dragging between two columns, and checks the scores,
 * attempts, time bonuses and marks. SetUp loads the scoring values and then plays the question on
 * its page, so a test begins with the panel up and the bonus time already running. Most drags go
 * through Join, which also waits for the buttons to glide. Where a test has to look or act at the
 * moment of release it drags by hand, because that wait would take it past the moment.
 */
#include <fmt/format.h>

#include "app/questions/QuestionsPage.h"
#include "app/questions/connect/ConnectAnswerBezierLine.h"
#include "app/questions/connect/ConnectMinigameElementControl.h"
#include "app/questions/connect/ConnectTextButton.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/text/Icon.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/services/config/App.h"
#include "framework/services/scoring/ScoringDefinition.h"
#include "tests/app/questions/QuestionTest.h"
#include "tools/drive/Person.h"

namespace Praxim {
namespace {

using State = ConnectTextButton::ResolvedStates;

// The order gives the ids: the pair at index 0 becomes `pair-1`. The outer braces are for the
// array and the next ones for the plain array inside it.
constexpr std::array<std::pair<const char*, const char*>, 3> Pairs = {
    {{"Helmet", "Falling goods"}, {"Gloves", "Sharp edges"}, {"Ear muffs", "Noise"}}};

std::string Connect() {
    std::string answers;
    for (size_t i = 0; i < Pairs.size(); ++i) {
        answers += fmt::format(
            "<ConnectAnswer><ResourceId>pair-{0}</ResourceId>"
            "<Left><ResourceId>pair-{0}-left</ResourceId><Alternative><Text>{1}</Text></Alternative></Left>"
            "<Right><ResourceId>pair-{0}-right</ResourceId><Alternative><Text>{2}</Text></Alternative></Right>"
            "</ConnectAnswer>",
            i + 1, Localized(Pairs[i].first), Localized(Pairs[i].second));
    }
    return fmt::format(
        "<ConnectMinigameElement><ResourceId>gear</ResourceId><Question>{}</Question>"
        "<Answers>{}</Answers></ConnectMinigameElement>",
        Localized("Match the gear with what it protects you from"), answers);
}

class ConnectTest : public PageQuestionTest {
protected:
    void SetUp() override {
        PageQuestionTest::SetUp();
        // These values are what the scores are checked against: 30 for a match and -5 for a wrong
        // attempt. The load has to be finished when Initialize returns, as the question is played
        // straight after it.
        ASSERT_TRUE(ScoringDefinition::Initialize(R"([
            {"name": "Minigame.Connect.Correct", "category": "Minigame", "value": 30},
            {"name": "Minigame.Connect.Incorrect", "category": "Minigame", "value": -5}])")
                        .IsResolved());
        panel = Play(Read(Connect()).at(0)).As<ConnectMinigameElementControl>();
        ASSERT_TRUE(panel);
    }

    // The panel's list holds one button for each pair, the left one, and it goes by the pair's id
    // and not by the `-left` id of its half. The argument counts from 0, so it has to be 0 to 2
    // here; any other gives null, which Right() would dereference.
    Ref<ConnectTextButton> Left(int pair) const {
        for (const auto& button : panel->ConnectTextButtons()) {
            if (button->Answer().AnswerResourceId == fmt::format("pair-{}", pair + 1)) return button;
        }
        return nullptr;
    }
    // The right buttons are not in the panel's list and are reached through their partners.
    Ref<ConnectTextButton> Right(int pair) const { return Left(pair)->Counterpart; }

    // In screen coordinates, which is what the pointer is driven with.
    static Vector2 Middle(const Ref<ConnectTextButton>& button) {
        return RectTransformExtensions::GetScreenRect(button->GetRectTransform()).Center();
    }

    /// Drags from one button to a point, in small steps as a finger does, and lets go there once `seconds` have
    /// passed since the score handler's time-bonus start.
    void DragTo(const Ref<ConnectTextButton>& from, Vector2 to, double seconds = 0) {
        // Read before the press, so the path stays the same if the button moves under the finger.
        const Vector2 start = Middle(from);
        user.Down(start);
        // Eighths of the way, the last of which, 8 / 8, is the target itself.
        for (int i = 1; i <= 8; ++i) user.Move(glm::mix(start, to, i / 8.0f));
        // The wait is counted from the start of the bonus and not from this drag. After a join at
        // 1.3 s, one asked for at 2.1 s waits only for what remains. The loop relies on each Move
        // letting time pass, and with 0 seconds it does not hold the finger at all.
        const double bonusStart = PraximScoreHandler::Instance().CurrentTimeBonusStart();
        while (Time::UnscaledNow() - bonusStart < seconds) user.Move(to);
        user.Up(to);
        // The buttons glide to their places.
        StepSeconds(0.3);
    }
    void Join(const Ref<ConnectTextButton>& from, const Ref<ConnectTextButton>& to, double seconds = 0) {
        DragTo(from, Middle(to), seconds);
    }

    int Lines() const { return static_cast<int>(Scenes::FindComponents<ConnectAnswerBezierLine>().size()); }

    Ref<ConnectMinigameElementControl> panel;
};

TEST_F(ConnectTest, ShowsEachPairsHalvesInTwoColumnsWithTheAttemptsLeft) {
    // Three and not six, because only the left halves are listed.
    ASSERT_EQ(panel->ConnectTextButtons().size(), 3u);
    EXPECT_EQ(panel->Attempts(), 3);
    EXPECT_EQ(panel->CounterText(), "Attempts left: 3");
    // The button stays off until the question is over.
    EXPECT_FALSE(page->IsContinueButtonEnabled());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Left(i)->Side, ConnectTextButton::Sides::Left);
        EXPECT_EQ(Right(i)->Side, ConnectTextButton::Sides::Right);
        EXPECT_EQ(Right(i)->Counterpart, Left(i));
        EXPECT_EQ(Left(i)->AnswerText(), Pairs[i].first);
        // In their columns, the left ones on the left.
        EXPECT_LT(Middle(Left(i)).x, Middle(Right(i)).x);
        EXPECT_TRUE(Left(i)->Dadidede()) << "the styling root above the button";
    }
    EXPECT_EQ(panel->GetWikiWords(),
              "Match the gear with what it protects you from Helmet Falling goods Gloves Sharp edges Ear muffs Noise");
}

TEST_F(ConnectTest, TheAttemptsLeftAndTheButtonFollowALanguageChosenUnderThem) {
    EXPECT_EQ(panel->CounterText(), "Attempts left: 3");
    EXPECT_EQ(page->ContinueText(), "Next");
    // Changed while the question is up, so the texts already on the panel and the page have to be
    // replaced, one frame later.
    App::State::SetLanguage("norwegian");
    Step();
    EXPECT_EQ(panel->CounterText(), "Gjenstående forsøk: 3");
    EXPECT_EQ(page->ContinueText(), "Neste");
    // A wrong match uses up an attempt in one language, and the count of 2 has to survive the
    // change back to the other.
    Join(Left(0), Right(1));
    EXPECT_EQ(panel->CounterText(), "Gjenstående forsøk: 2");
    App::State::SetLanguage("english");
    Step();
    EXPECT_EQ(panel->CounterText(), "Attempts left: 2");
}

// A tap joins nothing: for a moment the counter's place says how a pair is joined, and no attempt is used.
TEST_F(ConnectTest, ATapInsteadOfADragSaysHowAPairIsJoined) {
    user.TapAt(Middle(Left(0)));
    Step();
    EXPECT_TRUE(panel->ShowDragHint());
    EXPECT_TRUE(Person::Sees("Drag a line from it to its match."));
    EXPECT_FALSE(Person::Sees("Attempts left: 3"));
    EXPECT_EQ(panel->Selections(), 0);
    // Longer than the hint stays up, after which the counter takes its place again.
    StepSeconds(3.5);
    EXPECT_FALSE(panel->ShowDragHint());
    EXPECT_TRUE(Person::Sees("Attempts left: 3"));
    // A drag that ends beside its button is no tap.
    DragTo(Left(0), Middle(Left(0)) + Vector2(0, 400));
    EXPECT_FALSE(panel->ShowDragHint());
}

TEST_F(ConnectTest, EachRightMatchIsAwardedTheRunningTotalOfTheTimeBonuses) {
    // Three pairs: no bonus is lost for 0.1 s, and it runs out over 2.5 + 3 × 0.5 = 4 s, 5 points a second of base 20.
    // Here no game restarts the handler's clock, so all three count from the question's start: after 1.3, 2.1 and
    // 3.1 s, 20 - 1.2 × 5 = 14, 20 - 2 × 5 = 10 and 20 - 3 × 5 = 5, awarded as 14, 14 + 10 and 14 + 10 + 5.
    Join(Left(0), Right(0), 1.3);
    // Dragged from the right column to the left, which counts just the same.
    Join(Right(1), Left(1), 2.1);
    Join(Left(2), Right(2), 3.1);
    ASSERT_EQ(scores.size(), 3u);
    for (const auto& score : scores) {
        EXPECT_TRUE(score->IsCorrect);
        EXPECT_TRUE(score->CountsTowardsPercentage);
        EXPECT_EQ(score->Score(), 30);
        EXPECT_TRUE(score->Location().has_value());
    }
    EXPECT_EQ(scores[0]->OverrideTimeBonus, 14);
    EXPECT_EQ(scores[1]->OverrideTimeBonus, 24);
    EXPECT_EQ(scores[2]->OverrideTimeBonus, 29);
    // Counted once the question is over, the total starts again.
    EXPECT_EQ(panel->AccumulatedTimeBonus(), 0);
    StepSeconds(2);
    EXPECT_EQ(completions, 1);
    // Right matches use up attempts as well, so three of them leave 3 - 3 = 0.
    EXPECT_EQ(panel->CounterText(), "Attempts left: 0");
    EXPECT_TRUE(page->IsContinueButtonEnabled());
    EXPECT_EQ(Lines(), 3);
    // Matched pairs lead their columns, level with each other.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Left(i)->ResolvedState, State::Positive);
        // Within a pixel, as the two halves have glided there separately.
        EXPECT_NEAR(Middle(Left(i)).y, Middle(Right(i)).y, 1);
    }
}

TEST_F(ConnectTest, WrongAttemptsShakeAndUseUpTheAttemptsAndTheRestAreJoinedGrey) {
    Join(Left(0), Right(1));
    // A wrong attempt leaves the pair unresolved, so it can still be matched while attempts
    // remain.
    EXPECT_EQ(Left(0)->ResolvedState, State::None);
    EXPECT_EQ(panel->CounterText(), "Attempts left: 2");
    Join(Left(2), Right(0));
    // The shaken ones settle. Slow, so no time bonus: more than 0.1 + 4 s have passed since the question began.
    StepSeconds(1.6);
    Join(Left(1), Right(1), 4.2);
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_FALSE(scores[0]->IsCorrect);
    EXPECT_FALSE(scores[1]->IsCorrect);
    EXPECT_TRUE(scores[2]->IsCorrect);
    EXPECT_EQ(scores[0]->OverrideTimeBonus, 0);
    EXPECT_EQ(scores[2]->OverrideTimeBonus, 0);
    EXPECT_EQ(scores[0]->Score(), -5);
    EXPECT_EQ(scores[2]->Score(), 30);
    EXPECT_EQ(completions, 1);
    // One right match against three attempts, which is what tells this ending from a faultless
    // one.
    EXPECT_NE(panel->NumCorrects(), panel->Selections());
    EXPECT_EQ(Left(1)->ResolvedState, State::Positive);
    // These two pairs were never matched. Once the attempts are gone the panel resolves them
    // itself, with a state of their own, and their two lines join the one that was earned.
    for (int pair : {0, 2}) {
        EXPECT_EQ(Left(pair)->ResolvedState, State::NotSelected);
        EXPECT_EQ(Right(pair)->ResolvedState, State::NotSelected);
    }
    EXPECT_EQ(Lines(), 3);
    // Once complete, nothing more is taken.
    Join(Left(0), Right(0));
    EXPECT_EQ(scores.size(), 3u);
}

/// The icons that the card shows.
std::vector<std::string> IconsOn(const ConnectTextButton& button) {
    std::vector<std::string> names;
    for (const Ref<Icon>& icon : button.GetComponentsInChildren<Icon>()) names.push_back(icon->Name().ToString());
    return names;
}

TEST_F(ConnectTest, RightAndWrongAreToldByAnIconAsWellAsByColour) {
    EXPECT_THAT(IconsOn(*Left(0)), testing::IsEmpty());
    // Marked wrong while the pair shakes red.
    const Vector2 from = Middle(Left(0));
    const Vector2 to = Middle(Right(1));
    // Done by hand because Join lets 0.3 s pass after the release, and the marks are to be read at
    // once. Both points were taken before the press.
    user.Down(from);
    for (int i = 1; i <= 8; ++i) user.Move(glm::mix(from, to, i / 8.0f));
    user.Up(to);
    EXPECT_THAT(IconsOn(*Left(0)), testing::ElementsAre("cancel"));
    EXPECT_THAT(IconsOn(*Right(1)), testing::ElementsAre("cancel"));
    // Once it has shaken, the card is as it was and can be tried again.
    StepSeconds(1.6);
    EXPECT_THAT(IconsOn(*Left(0)), testing::IsEmpty());
    Join(Left(0), Right(0));
    EXPECT_THAT(IconsOn(*Left(0)), testing::ElementsAre("check_circle"));
    EXPECT_THAT(IconsOn(*Right(0)), testing::ElementsAre("check_circle"));
}

TEST_F(ConnectTest, ADragReleasedAwayOrOnItsOwnColumnIsNoAttempt) {
    // Three drags that reach no button of the other column: one into the open, one from left to
    // left and one from right to right.
    DragTo(Left(0), Middle(Left(0)) + Vector2(0, -600));
    Join(Left(0), Left(1));
    Join(Right(2), Right(0));
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(panel->Selections(), 0);
    EXPECT_EQ(panel->CounterText(), "Attempts left: 3");
    // Shows that the ignored drags have left the buttons able to take a proper one.
    Join(Left(0), Right(0));
    EXPECT_EQ(scores.size(), 1u);
}

TEST_F(ConnectTest, LeavingWhileTheButtonsGlideAndShakeIsClean) {
    const Vector2 start = Middle(Left(0));
    user.Down(start);
    for (int i = 1; i <= 6; ++i) user.Move(glm::mix(start, Middle(Right(1)), i / 6.0f));
    user.Up(Middle(Right(1)));
    // The second drag begins with no wait after the first, so a wrong pair and a right one are in
    // motion together.
    user.Down(Middle(Left(2)));
    for (int i = 1; i <= 6; ++i) user.Move(glm::mix(Middle(Left(2)), Middle(Right(2)), i / 6.0f));
    user.Up(Middle(Right(2)));
    // Just two frames, which leaves both animations unfinished when the panel goes.
    Step(2);
    panel->Unload();
    panel->Object().Destroy();
    StepSeconds(3);
    // Both scores were given at release: leaving takes none away, and the 3 s after it add none.
    EXPECT_EQ(scores.size(), 2u);
}

// Built on the plain question fixture, since ConnectTest would already have played a proper
// question in its SetUp.
class ConnectPanelTest : public QuestionTest {};

TEST_F(ConnectPanelTest, AnotherKindOfElementIsRefusedAndMakesNoButtons) {
    const auto panel =
        ShowPanel("questions/Connect", Read("<TrueFalseMinigameElement><ResourceId>tf</ResourceId><Question><Text>" +
                                            Localized("Is it?") + "</Text></Question></TrueFalseMinigameElement>")
                                           .at(0))
            .As<ConnectMinigameElementControl>();
    ASSERT_TRUE(panel);
    // Take returns how often the message was logged, so the refusal has to be reported exactly
    // once.
    EXPECT_EQ(log.Take("Unable to parse the Minigame to an ConnectMinigameElement"), 1);
    EXPECT_TRUE(panel->ConnectTextButtons().empty());
    EXPECT_FALSE(panel->Element());
}

}  // namespace
}  // namespace Praxim
