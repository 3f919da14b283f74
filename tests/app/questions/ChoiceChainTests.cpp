/*
 * Plays a chain of answer pairs by tapping and checks that the scores come together after the last
 * pair, one for each pair. Show builds pairs numbered from 1, and Answer is then called once for
 * each pair in order, because its counter decides which pair it waits for. The time stepped before
 * a tap decides that pair's time bonus, and the sum of the bonuses is expected on the last score.
 */
#include <fmt/format.h>

#include "app/questions/QuestionsPage.h"
#include "app/questions/chain/ChoiceChainAnswerPairControl.h"
#include "app/questions/chain/ChoiceChainMinigameElementControl.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/text/Icon.h"
#include "framework/minigames/model/MinigameElements.h"
#include "tests/app/questions/QuestionTest.h"

namespace Praxim {
namespace {

class ChoiceChainTest : public QuestionTest {
protected:
    std::string_view SceneObjects() const override { return R"(<Object template="pages/QuestionsPage"/>)"; }

    Ref<ChoiceChainMinigameElementControl> Show(int numPairs) {
        std::string pairs;
        for (int i = 1; i <= numPairs; ++i) {
            pairs += fmt::format(
                "<ChoiceChainAnswerPair><Correct><ResourceId>right{0}</ResourceId><Alternative><Text>{1}</Text>"
                "</Alternative></Correct><Incorrect><ResourceId>wrong{0}</ResourceId><Alternative><Text>{2}</Text>"
                "</Alternative></Incorrect></ChoiceChainAnswerPair>",
                i, Localized(fmt::format("Safe {}", i)), Localized(fmt::format("Risky {}", i)));
        }
        const std::string element = fmt::format(
            "<ChoiceChainMinigameElement><ResourceId>habits</ResourceId><Question><Text>{}</Text></Question>"
            "<AnswerPairs>{}</AnswerPairs></ChoiceChainMinigameElement>",
            Localized("Choose the safe habit", "Velg den trygge vanen"), pairs);
        return ShowPanel("questions/ChoiceChain", Read(element).at(0)).As<ChoiceChainMinigameElementControl>();
    }

    /// Waits for the next pair, lets it slide in, and taps one of its answers `seconds` after it is ready.
    void Answer(const ChoiceChainMinigameElementControl& panel, bool right, float seconds = 0) {
        // Answered pairs stay in the list, so the third call, with `answered` at 2, waits until
        // there are 3 pairs and then taps in the last one.
        const size_t shown = answered + 1;
        // If the pair never comes, this ends only the helper: the test itself runs on with the
        // pair untapped.
        ASSERT_TRUE(StepUntil([&] { return panel.Pairs().size() == shown; }));
        ++answered;
        StepSeconds(0.35 + seconds);
        const auto& pair = panel.Pairs().back();
        user.Tap((right ? pair->CorrectAnswer() : pair->IncorrectAnswer())->Object());
    }

    size_t answered = 0;

    QuestionsPage& Page() { return *Scenes::FindComponent<QuestionsPage>(); }
};

TEST_F(ChoiceChainTest, ThePairsAreScoredAfterTheLastWithTheChainsBonusOnTheLast) {
    const auto panel = Show(3);
    // Within the grace period of 0.35 s the full 20; after the grace and the period of 2 s, none.
    Answer(*panel, true);
    // 2.5 s is past 0.35 + 2 = 2.35 s, so this answer is right but earns no bonus. The chain's
    // total is 20 + 0 + 20 = 40.
    Answer(*panel, true, 2.5f);
    EXPECT_TRUE(scores.empty());
    Answer(*panel, true);
    // The scores do not come with the last tap itself, so the chain is given time to finish.
    StepSeconds(4);

    ASSERT_EQ(scores.size(), 3u);
    for (const auto& score : scores) {
        EXPECT_TRUE(score->IsCorrect);
        EXPECT_TRUE(score->CountsTowardsPercentage);
        // The duration is read through its optional, so each score has to carry one.
        EXPECT_TRUE(std::isinf(*score->OverrideTimeBonusDuration));
    }
    EXPECT_FALSE(scores[0]->OverrideTimeBonus);
    EXPECT_FALSE(scores[1]->OverrideTimeBonus);
    EXPECT_EQ(scores[2]->OverrideTimeBonus, 40);
    EXPECT_EQ(completions, 1);
}

TEST_F(ChoiceChainTest, AWrongLastPairStillCarriesTheBonusWhichTheHandlerRefuses) {
    const auto panel = Show(2);
    Answer(*panel, true);
    Answer(*panel, false);
    StepSeconds(4);
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_TRUE(scores[0]->IsCorrect);
    EXPECT_FALSE(scores[1]->IsCorrect);
    // The first pair's 20 and nothing for the wrong one. The total goes with the last score
    // whatever that pair's result.
    EXPECT_EQ(scores[1]->OverrideTimeBonus, 20);
    // Right and wrong are told by an icon too: on the answers, and on each pair's step of the chain.
    EXPECT_TRUE(panel->Pairs()[0]->CorrectAnswer()->IsMarkedRight());
    EXPECT_FALSE(panel->Pairs()[0]->IncorrectAnswer()->IsMarkedWrong()) << "an answer not tapped is not marked wrong";
    EXPECT_TRUE(panel->Pairs()[1]->IncorrectAnswer()->IsMarkedWrong());
    std::string steps;
    // Collects the icons that sit directly under a step, so the string checks their number and
    // their order at once. An icon at the root has no parent, hence the test for one before its
    // name is read.
    for (const Ref<Icon>& icon : Scenes::FindComponents<Icon>()) {
        if (icon->Object().ParentOrNull() && icon->Object().ParentOrNull()->Name() == "Step")
            steps += icon->Object().Name() + " ";
    }
    EXPECT_EQ(steps, "Right Wrong ");
    // A pair is answered once: both its answers are off.
    EXPECT_TRUE(panel->Pairs()[0]->CorrectAnswer()->IsDisabled());
    const ChoiceChainAnswerPair& pair = *panel->Pairs()[0]->AnswerPair();
    // Compared by address: each button has to refer to the answer inside the pair itself and not
    // to a copy.
    EXPECT_EQ(panel->Pairs()[0]->CorrectAnswer()->Answer(), &pair.Correct);
    EXPECT_EQ(panel->Pairs()[0]->IncorrectAnswer()->Answer(), &pair.Incorrect);
}

TEST_F(ChoiceChainTest, TheChainCountsAsOneQuestionAPair) {
    const auto panel = Show(4);
    // Only the third of the four pairs is answered wrongly, and the chain still runs to its end.
    for (int i = 0; i < 4; ++i) Answer(*panel, i != 2);
    StepSeconds(5);
    // Four scores but a single completion, since the page counts the chain as one element.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scores.size(), 4u);
    EXPECT_EQ(panel->GetWikiWords(),
              "Choose the safe habit Safe 1 Risky 1 Safe 2 Risky 2 Safe 3 Risky 3 Safe 4 Risky 4");
    EXPECT_FALSE(panel->Continue(Page()));
}

TEST_F(ChoiceChainTest, LeavingInTheMiddleOfAPairsSlideEndsItQuietly) {
    const auto panel = Show(2);
    Answer(*panel, false);
    // Short enough to leave while the panel is still moving on from the first pair.
    StepSeconds(0.2);
    panel->Unload();
    panel->Object().Destroy();
    // Long enough for the second pair to have come and gone, so a step still running after the
    // unload would show up as a score or a completion.
    StepSeconds(5);
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace Praxim
