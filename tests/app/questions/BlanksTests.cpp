#include <limits>

#include <gtest/gtest.h>

#include "app/questions/blanks/BlanksMinigameElementControl.h"
#include "app/questions/blanks/BlanksPlaceholder.h"
#include "app/questions/blanks/BlanksPlaceholderData.h"
#include "app/questions/blanks/BlanksTextButton.h"
#include "app/questions/blanks/DynamicText.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/services/scoring/ScoringDefinition.h"
#include "tests/app/questions/QuestionTest.h"

namespace Praxim {
namespace {

using enum BlanksPlaceholderData::DataType;
using Pieces = std::vector<BlanksPlaceholderData::Piece>;

TEST(BlanksPlaceholderDataTest, CutsTheStatementIntoWordsAndSlots) {
    const std::vector<std::pair<std::string, Pieces>> cases = {
        {"The [cat] sat on [the mat].",
         {{Word, "The "}, {Placeholder, "cat"}, {Word, " sat "}, {Word, "on "}, {Placeholder, "the mat"}, {Word, "."}}},
        {"[a] [b]", {{Placeholder, "a"}, {Placeholder, "b"}}},
        {"[a]b", {{Placeholder, "a"}, {Word, "b"}}},
        {"  two  words ", {{Word, "  two  "}, {Word, "words "}}},
        {"[ spaced ]", {{Placeholder, " spaced "}}},
        {"[]", {{Placeholder, ""}}},
        {"no [broken\nslot] here", {{Word, "no "}, {Word, "[broken\n"}, {Word, "slot] "}, {Word, "here"}}},
        {"[a[b] c", {{Placeholder, "a[b"}, {Word, " c"}}},
        {"open [end", {{Word, "open "}, {Word, "[end"}}},
        {"", {}},
    };
    for (const auto& [statement, expected] : cases) {
        EXPECT_EQ(BlanksPlaceholderData::CreateQuestion(statement), expected) << statement;
    }
}

class BlanksTest : public QuestionTest {
protected:
    void SetUp() override {
        QuestionTest::SetUp();
        // The sample module's.
        ASSERT_TRUE(ScoringDefinition::Initialize(R"([
            {"name": "Minigame.Default.Correct", "category": "Minigame", "value": 100},
            {"name": "Minigame.Default.Incorrect", "category": "Minigame", "value": -25}])")
                        .IsResolved());
    }

    Ref<BlanksMinigameElementControl> Show(std::string_view statement, std::vector<std::string_view> wrong = {}) {
        std::string incorrect;
        for (const std::string_view word : wrong)
            incorrect += "<LocalizedString>" + Localized(word) + "</LocalizedString>";
        const std::string element = "<BlanksMinigameElement><ResourceId>rule</ResourceId><Statement>" +
                                    Localized(statement) + "</Statement><IncorrectAnswers>" + incorrect +
                                    "</IncorrectAnswers></BlanksMinigameElement>";
        panel = ShowPanel("questions/Blanks", Read(element).at(0)).As<BlanksMinigameElementControl>();
        StepSeconds(0.2);
        return panel;
    }

    Ref<BlanksTextButton> ButtonOf(std::string_view word) const {
        for (const auto& button : panel->Buttons()) {
            if (button->Word() == word) return button;
        }
        return nullptr;
    }

    static Vector2 Middle(const SceneElement& element) {
        return RectTransformExtensions::GetScreenRect(element.GetRectTransform()).Center();
    }

    /// Drags the pool word into the slot at that position, by real strokes.
    void Drag(std::string_view word, int slot) {
        const Ref<BlanksTextButton> button = ButtonOf(word);
        ASSERT_TRUE(button) << word;
        user.Stroke(Middle(*button), Middle(*panel->IndexedPlaceholders().at(slot)), 8, 2);
        StepSeconds(0.05);
    }

    std::vector<int> Points() const {
        std::vector<int> points;
        for (const auto& score : scores) points.push_back(score->Score() + score->OverrideTimeBonus.value_or(0));
        return points;
    }

    Ref<BlanksMinigameElementControl> panel;
};

TEST_F(BlanksTest, TheStatementShowsItsWordsAndSlotsAndThePoolHoldsEveryWord) {
    Show("Bend your [knees] and keep your back [straight].", {"neck"});
    ASSERT_EQ(panel->IndexedPlaceholders().size(), 2u);
    EXPECT_EQ(panel->IndexedPlaceholders().at(0)->CorrectWord(), "knees");
    EXPECT_EQ(panel->IndexedPlaceholders().at(1)->CorrectWord(), "straight");
    std::vector<std::string> words;
    for (const auto& button : panel->Buttons()) words.push_back(button->Word());
    // The wrong words first, then the missing ones in statement order.
    EXPECT_EQ(words, (std::vector<std::string>{"neck", "knees", "straight"}));
    EXPECT_FALSE(panel->IsPlaceholdersFilled());
    ASSERT_FALSE(continueUpdates.empty());
    EXPECT_FALSE(continueUpdates.back().IsEnabled);
    EXPECT_EQ(continueUpdates.back().Text, "Next");
}

TEST_F(BlanksTest, WordsAreDraggedInMovedAndTakenOutAgain) {
    Show("Bend your [knees] and keep your back [straight].", {"neck"});
    Drag("neck", 0);
    const auto& first = panel->IndexedPlaceholders().at(0);
    const auto& second = panel->IndexedPlaceholders().at(1);
    EXPECT_EQ(first->DelegatedButton(), ButtonOf("neck"));
    ASSERT_EQ(first->PlacedWords().size(), 1u);
    EXPECT_EQ(first->PlacedWords()[0]->Keys().size(), 4u);

    // A word dropped on a full slot sends the one there back to the pool.
    Drag("knees", 0);
    EXPECT_EQ(first->DelegatedButton(), ButtonOf("knees"));
    EXPECT_FALSE(ButtonOf("neck")->CurrentPlaceholder());

    // From one slot to another.
    user.Stroke(Middle(*first), Middle(*second), 8, 2);
    StepSeconds(0.05);
    EXPECT_FALSE(first->DelegatedButton());
    EXPECT_EQ(second->DelegatedButton(), ButtonOf("knees"));
    EXPECT_TRUE(first->PlacedWords().empty());

    // Out of the statement, back to the pool.
    user.Stroke(Middle(*second), Middle(*ButtonOf("neck")), 8, 2);
    StepSeconds(0.05);
    EXPECT_FALSE(second->DelegatedButton());
    EXPECT_FALSE(ButtonOf("knees")->CurrentPlaceholder());
    EXPECT_TRUE(scores.empty());
}

TEST_F(BlanksTest, ARightSentenceScoresEverySlotAndTheLastCarriesTheTimeBonus) {
    Show("Bend your [knees] and keep your back [straight].", {"neck"});
    Drag("straight", 1);
    Drag("knees", 0);
    ASSERT_TRUE(panel->IsPlaceholdersFilled());
    panel->Commit();
    // The first slot after 0.16 s, the second half a second later, and the end a whole second after that.
    StepSeconds(0.2);
    EXPECT_EQ(Points(), (std::vector<int>{100}));
    StepSeconds(0.5);
    // Answered within the grace of 2 s: the whole bonus of 20.
    EXPECT_EQ(Points(), (std::vector<int>{100, 120}));
    StepSeconds(0.5);
    EXPECT_EQ(completions, 0);
    StepSeconds(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(panel->IsResolved());
    for (const auto& score : scores) {
        EXPECT_TRUE(score->IsCorrect);
        EXPECT_TRUE(score->CountsTowardsPercentage);
        EXPECT_EQ(score->OverrideTimeBonusDuration, std::numeric_limits<float>::infinity());
    }
}

TEST_F(BlanksTest, AWrongSentenceScoresEachSlotByItsOwnWordWithNoBonus) {
    // Two slots with the same word take either button.
    Show("[Lift] with your legs, [lift] slowly, [lift] close.", {"Lift", "neck"});
    Drag("neck", 0);
    Drag("lift", 1);
    Drag("Lift", 2);
    panel->Commit();
    StepSeconds(2.5);
    EXPECT_EQ(Points(), (std::vector<int>{-25, 100, -25}));
    EXPECT_FALSE(scores[0]->IsCorrect);
    EXPECT_EQ(completions, 1);
    // The wrong slot spells its right word.
    const auto& first = panel->IndexedPlaceholders().at(0);
    ASSERT_EQ(first->PlacedWords().size(), 1u);
    EXPECT_EQ(first->PlacedWords()[0]->Word(), "Lift");
}

TEST_F(BlanksTest, NothingMovesOnceCommitted) {
    Show("Keep the load [close].", {"far"});
    Drag("close", 0);
    panel->Commit();
    Drag("far", 0);
    EXPECT_EQ(panel->IndexedPlaceholders().at(0)->DelegatedButton(), ButtonOf("close"));
    StepSeconds(2);
    EXPECT_EQ(Points(), (std::vector<int>{120}));
}

TEST_F(BlanksTest, AStatementWithNothingToFillLetsTheLearnerGoOn) {
    Show("Nothing to fill in here.");
    EXPECT_EQ(log.Take("No blanks alternatives!"), 1);
    EXPECT_EQ(completions, 1);
    ASSERT_FALSE(continueUpdates.empty());
    EXPECT_TRUE(continueUpdates.back().IsEnabled);
    EXPECT_TRUE(panel->Buttons().empty());
}

TEST_F(BlanksTest, LeavingWhileTheSlotsAreJudgedKeepsEveryScore) {
    Show("Bend your [knees] and keep your back [straight].", {"neck"});
    Drag("neck", 0);
    Drag("straight", 1);
    panel->Commit();
    StepSeconds(0.3);
    EXPECT_EQ(scores.size(), 1u);
    panel->Unload();
    panel->Object().Destroy();
    StepSeconds(3);
    EXPECT_EQ(Points(), (std::vector<int>{-25, 100}));
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace Praxim
