/*
 * Plays a four-step ranking question on its page and checks dragging, slot finding, scoring and
 * the corrections shown afterwards. The fixture loads the point values, plays the question and
 * offers helpers that drag cards by their answer rather than their position, as the cards are
 * dealt in varying order. Tests usually sort the cards first to reach a known order, sometimes
 * disturb it, then tap "Answer" and follow the verdicts over time. The scores gathered hold one
 * verdict for the whole question, followed by one for each card.
 */
#include <fmt/format.h>

#include "app/questions/QuestionsPage.h"
#include "app/questions/ranking/RankTextAlternativeButton.h"
#include "app/questions/ranking/RankingMinigameElementControl.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/services/scoring/ScoringDefinition.h"
#include "tests/app/questions/QuestionTest.h"

namespace Praxim {
namespace {

/// The steps of a safe lift, in their right order.
constexpr std::array Steps = {"Check the weight", "Stand close", "Bend your knees", "Lift with a straight back"};

// Ids count from 1 while CorrectIndex counts from 0, so the card with CorrectIndex 0 is "step-1".
std::string Ranking() {
    std::string answers;
    for (size_t i = 0; i < Steps.size(); ++i) {
        answers += fmt::format(
            "<CompetenceAnswer><ResourceId>step-{}</ResourceId><Alternative><Text>{}</Text></Alternative>"
            "</CompetenceAnswer>",
            i + 1, Localized(Steps[i]));
    }
    return fmt::format(
        "<RankingMinigameElement><ResourceId>lift</ResourceId><Question><Text>{}</Text></Question>"
        "<Answers>{}</Answers></RankingMinigameElement>",
        Localized("Put the steps of a safe lift in order"), answers);
}

class RankingTest : public PageQuestionTest {
protected:
    void SetUp() override {
        PageQuestionTest::SetUp();
        // The sample module's.
        ASSERT_TRUE(ScoringDefinition::Initialize(R"([
            {"name": "Minigame.Ranking.Correct", "category": "Minigame", "value": 50},
            {"name": "Minigame.Ranking.Incorrect", "category": "Minigame", "value": -10}])")
                        .IsResolved());
        panel = Play(Read(Ranking()).at(0)).As<RankingMinigameElementControl>();
        ASSERT_TRUE(panel);
    }

    // Looks a card up by its answer, because its place in Buttons() changes with each drag. Null
    // when no card has that index.
    Ref<RankTextAlternativeButton> CardOf(int correctIndex) const {
        for (const auto& card : panel->Buttons()) {
            if (card->CorrectIndex == correctIndex) return card;
        }
        return nullptr;
    }

    /// Drags the card of that answer, by its middle, to the middle of the slot.
    void DragTo(int correctIndex, int slot) {
        const Ref<RankTextAlternativeButton> card = CardOf(correctIndex);
        // Buttons() is in slot order, so this is whichever card fills the slot now. Both middles
        // are measured before the stroke, since that card moves aside during it.
        const Ref<RankTextAlternativeButton> there = panel->Buttons()[slot];
        const Vector2 from = RectTransformExtensions::GetScreenRect(card->GetRectTransform()).Center();
        const Vector2 to = RectTransformExtensions::GetScreenRect(there->GetRectTransform()).Center();
        user.Stroke(from, {from.x, to.y}, 20, 5);
        // Gives the cards time to settle, so that the next drag measures them at rest.
        StepSeconds(0.5);
    }

    /// Into the right order by real drags, top first.
    void Sort() {
        // Slots above i are already right, so the card wanted at i can only be at i or below, and
        // dragging it up shifts only the cards in between. Dealt {2, 0, 3, 1}, the first drag
        // gives {0, 2, 3, 1} and the second {0, 1, 2, 3}; the last two rounds drag nothing.
        for (int i = 0; i < std::ssize(Steps); ++i) {
            if (CardOf(i)->Index != i) DragTo(i, i);
        }
    }

    std::vector<int> Indices() const {
        std::vector<int> indices;
        for (const auto& card : panel->Buttons()) indices.push_back(card->CorrectIndex);
        return indices;
    }

    int CardPoints() const {
        int points = 0;
        for (const auto& score : scores) {
            // The score that counts towards the percentage is the question's own verdict, so what
            // remains is the cards'.
            if (!score->CountsTowardsPercentage) points += score->Score();
        }
        return points;
    }

    Ref<RankingMinigameElementControl> panel;
};

TEST_F(RankingTest, TheListHasASlotForEachAnswerAndTheirWindowsOverlapSlightly) {
    // Cards 156 high, 24 apart: 24 × 5 + 156 × 4 + 20.
    EXPECT_FLOAT_EQ(panel->TotalHeight(), 764);
    EXPECT_EQ(page->ContinueText(), "Answer");
    EXPECT_TRUE(page->IsContinueButtonEnabled());
    // Window centres 280, 100, -80 and -260, each 92.5 either side.
    EXPECT_EQ(panel->GetIndexOfY(372), 0);
    // Centres are 180 apart and windows 185 high, so neighbours share 5. 188 lies in the first
    // window (from 187.5) and in the second (up to 192.5), and the upper slot wins. 10 and -168
    // test the other two overlaps in the same way.
    EXPECT_EQ(panel->GetIndexOfY(188), 0);
    EXPECT_EQ(panel->GetIndexOfY(10), 1);
    EXPECT_EQ(panel->GetIndexOfY(-168), 2);
    EXPECT_EQ(panel->GetIndexOfY(-175), 3);
    // Outside all the windows, whether below or above, the answer is the last slot.
    EXPECT_EQ(panel->GetIndexOfY(-900), 3);
    EXPECT_EQ(panel->GetIndexOfY(900), 3);

    // The deal may come in any order, so it is sorted before comparing: each answer must be there
    // exactly once.
    std::vector<int> dealt = Indices();
    std::ranges::sort(dealt);
    EXPECT_EQ(dealt, (std::vector<int>{0, 1, 2, 3}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panel->Buttons()[i]->Index, i);
        // One slot is a card and a gap, 156 + 24 = 180, which puts the cards at 274, 94, -86 and
        // -266.
        EXPECT_FLOAT_EQ(panel->Buttons()[i]->GetRectTransform().AnchoredPosition().y, 274 - 180.0f * i);
    }
}

TEST_F(RankingTest, DraggingACardMovesTheOthersAsideAndItSettlesInItsSlot) {
    const Ref<RankTextAlternativeButton> top = panel->Buttons()[0];
    const Ref<RankTextAlternativeButton> bottom = panel->Buttons()[3];
    EXPECT_EQ(bottom->Rank(), " ");
    // Takes out the info lines logged so far, so that the counts below come from the drag alone.
    log.Take(LogKind::Info);
    DragTo(bottom->CorrectIndex, 0);
    // Every step of the drag says where the card is wanted and which slot that is.
    EXPECT_GT(log.Take("DESIRED LOCAL POSITION: "), 0);
    EXPECT_GT(log.Take("DESIRED INDEX: "), 0);
    EXPECT_GT(log.Take("Get Index of y: "), 0);
    EXPECT_GT(log.Take("Testing between: "), 0);
    EXPECT_EQ(bottom->Index, 0);
    EXPECT_EQ(top->Index, 1);
    EXPECT_FLOAT_EQ(bottom->GetRectTransform().AnchoredPosition().y, 274);
    EXPECT_FLOAT_EQ(top->GetRectTransform().AnchoredPosition().y, 94);
    EXPECT_EQ(bottom->Rank(), "");
    // A card let go where it was goes back to its own place.
    const Vector2 middle = RectTransformExtensions::GetScreenRect(top->GetRectTransform()).Center();
    user.Stroke(middle, middle + Vector2(0, 20), 10, 2);
    StepSeconds(0.5);
    EXPECT_EQ(top->Index, 1);
    EXPECT_FLOAT_EQ(top->GetRectTransform().AnchoredPosition().y, 94);
}

TEST_F(RankingTest, ARightOrderScoresEveryCardAndCountsOnceAsRight) {
    Sort();
    ASSERT_EQ(Indices(), (std::vector<int>{0, 1, 2, 3}));
    user.Tap("Answer");
    // The question's own verdict at once, worth nothing; then the cards', one every half second.
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_TRUE(scores[0]->IsCorrect);
    EXPECT_TRUE(scores[0]->CountsTowardsPercentage);
    EXPECT_EQ(scores[0]->Score(), 0);
    EXPECT_FALSE(scores[0]->PlaySound);
    EXPECT_EQ(*scores[0]->Answers, (std::vector<std::string>{"step-1", "step-2", "step-3", "step-4"}));
    // The first card was judged with the tap, the others follow at 0.5, 1 and 1.5 seconds, so 1.6
    // covers all four.
    StepSeconds(1.6);
    ASSERT_EQ(scores.size(), 5u);
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_TRUE(scores[i]->IsCorrect);
        EXPECT_FALSE(scores[i]->CountsTowardsPercentage);
        EXPECT_TRUE(scores[i]->Location().has_value());
    }
    // Only the last card of a faultless order gets this sound; in the swapped order below it does
    // not.
    EXPECT_EQ(scores[4]->OverrideSound, "RankAlternativePerfect");
    EXPECT_EQ(scores[3]->OverrideSound, "");
    // The module's "Minigame.Ranking.Correct" is worth 50 a card.
    EXPECT_EQ(CardPoints(), 200);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(panel->Buttons()[0]->Locked);
}

TEST_F(RankingTest, SwappedCardsScoreWrongAndGlideToTheirPlacesAfterTheVerdicts) {
    Sort();
    // Moves the last card up one slot, which pushes card 2 down: {0, 1, 3, 2}.
    DragTo(3, 2);
    ASSERT_EQ(Indices(), (std::vector<int>{0, 1, 3, 2}));
    user.Tap("Answer");
    ASSERT_FALSE(scores.empty());
    EXPECT_FALSE(scores[0]->IsCorrect);
    EXPECT_EQ(*scores[0]->Answers, (std::vector<std::string>{"step-1", "step-2", "step-4", "step-3"}));
    StepSeconds(1.6);
    ASSERT_EQ(scores.size(), 5u);
    EXPECT_TRUE(scores[1]->IsCorrect);
    EXPECT_TRUE(scores[2]->IsCorrect);
    EXPECT_FALSE(scores[3]->IsCorrect);
    EXPECT_FALSE(scores[4]->IsCorrect);
    EXPECT_EQ(scores[4]->OverrideSound, "");
    // 50 + 50 - 10 - 10.
    EXPECT_EQ(CardPoints(), 80);

    // Four answers: the corrections start at 2.5 s and take 0.4 s.
    EXPECT_FLOAT_EQ(CardOf(3)->GetRectTransform().AnchoredPosition().y, -86);
    // 1.6 + 1.5 = 3.1 seconds since the tap, past the end of the corrections at 2.9. The check
    // before this ran at 1.6, when card 3 still stood in the slot it was dragged to.
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(CardOf(3)->GetRectTransform().AnchoredPosition().y, -266);
    EXPECT_FLOAT_EQ(CardOf(2)->GetRectTransform().AnchoredPosition().y, -86);
    // Locked cards no longer move.
    DragTo(0, 3);
    EXPECT_EQ(CardOf(0)->Index, 0);
}

TEST_F(RankingTest, GoingOnAtOnceStillCountsEveryCard) {
    Sort();
    DragTo(1, 0);
    user.Tap("Answer");
    // Stopping gives the verdicts still to come at once instead of dropping them.
    panel->StopMinigame();
    ASSERT_EQ(scores.size(), 5u);
    // 50 + 50 - 10 - 10.
    EXPECT_EQ(CardPoints(), 80);
    // Longer than the verdicts would have taken, to show that no card is scored a second time.
    StepSeconds(3);
    EXPECT_EQ(scores.size(), 5u);
}

TEST_F(RankingTest, ADoubleTapOnAnswerShowsTheVerdictAndALaterTapOnNextGoesOn) {
    Sort();
    // The place is measured once, before the first tap, because the button's text changes
    // afterwards. The second tap lands on the same spot and must not count as "Next".
    const Vector2 button = RectTransformExtensions::GetScreenRect(user.WaitFor("Answer")->GetRectTransform()).Center();
    user.TapAt(button);
    user.TapAt(button);
    StepSeconds(1.6);
    EXPECT_EQ(page->CurrentQuestionPanel(), panel);
    EXPECT_EQ(scores.size(), 5u);

    // Played alone, the question goes home on "Next", which this scene lacks.
    log.Allow("Unable to find startpage");
    user.Tap("Next");
    StepSeconds(1);
    EXPECT_EQ(log.Take("Unable to find startpage"), 1);
}

TEST_F(RankingTest, LeavingWhileTheCardsAreJudgedStillCountsThemAndIsClean) {
    DragTo(panel->Buttons()[3]->CorrectIndex, 0);
    user.Tap("Answer");
    // At 0.6 seconds only two of the four cards have been judged, so unloading has to supply the
    // other two.
    StepSeconds(0.6);
    panel->Unload();
    panel->Object().Destroy();
    StepSeconds(4);
    EXPECT_EQ(scores.size(), 5u);
}

TEST_F(RankingTest, ASecondFingerIsIgnored) {
    log.Allow("Ignoring multi touch");
    const Ref<RankTextAlternativeButton> top = panel->Buttons()[0];
    const Vector2 middle = RectTransformExtensions::GetScreenRect(top->GetRectTransform()).Center();
    // The finger with id 1 goes down on the card and moves 400 pixels, more than enough to change
    // its slot if it were followed.
    user.Down(middle, 1);
    user.Move(middle - Vector2(0, 200), 1);
    user.Move(middle - Vector2(0, 400), 1);
    user.Up(middle - Vector2(0, 400), 1);
    StepSeconds(0.5);
    EXPECT_EQ(top->Index, 0);
}

}  // namespace
}  // namespace Praxim
