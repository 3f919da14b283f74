/*
 * Checks the sample questions that MinigameTester makes without any catalogue: the type picks the
 * class of element, and the index ends up in its content.
 */
#include "app/navigation/testers/DeveloperTesters.h"
#include "framework/minigames/model/MinigameElements.h"
#include "gtest/gtest.h"

namespace Praxim {
namespace {

using Types = MinigameTester::MinigameTypes;

TEST(MinigameTesterTest, MakesOneSampleQuestionForEachPlaceInTheList) {
    // The index is written into both texts: index 1 gives the question "Skriv 1" with the answer
    // "1".
    for (const int index : {0, 1}) {
        const auto element = std::dynamic_pointer_cast<UserInputMinigameElement>(
            MinigameTester::CreateElementsList(Types::UserInput, index));
        ASSERT_TRUE(element);
        EXPECT_EQ(element->Question.Text.Elements.at(0).Language, "norwegian");
        EXPECT_EQ(element->Question.Text.Elements.at(0).Value, "Skriv " + std::to_string(index));
        EXPECT_EQ(element->Answer.Elements.at(0).Value, std::to_string(index));
    }
    // The image type comes back as a bubbles element, so a cast to a class named after the type
    // would give null. The "IsBubble" key is expected along with the five answers.
    const auto bubbles = std::dynamic_pointer_cast<BubblesMinigameElement>(
        MinigameTester::CreateElementsList(Types::MultipleChoiceImage, 0));
    ASSERT_TRUE(bubbles);
    EXPECT_EQ(bubbles->Answers.size(), 5u);
    EXPECT_TRUE(bubbles->HasKey("IsBubble"));
    const auto text = std::dynamic_pointer_cast<MultipleChoiceTextMinigameElement>(
        MinigameTester::CreateElementsList(Types::MultipleChoiceText, 0));
    ASSERT_TRUE(text);
    // Counts the correct answers instead of looking at a fixed place, so their order is free.
    EXPECT_EQ(std::ranges::count_if(text->Answers, [](const auto& answer) { return answer->IsCorrect; }), 1);
    EXPECT_EQ(
        std::dynamic_pointer_cast<ChoiceChainMinigameElement>(MinigameTester::CreateChoiceChain())->AnswerPairs.size(),
        10u);
}

}  // namespace
}  // namespace Praxim
