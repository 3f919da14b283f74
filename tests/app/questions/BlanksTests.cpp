#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "app/navigation/util/Extensions.h"
#include "app/questions/blanks/BlanksMinigameElementControl.h"
#include "app/questions/blanks/BlanksPlaceholder.h"
#include "app/questions/blanks/BlanksPlaceholderData.h"
#include "app/questions/blanks/BlanksTextButton.h"
#include "app/questions/blanks/DynamicText.h"
#include "app/shell/widgets/StyleColors.h"
#include "app/startup/FeatureToggles.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/services/scoring/ScoringDefinition.h"
#include "framework/styling/Dadidede.h"
#include "tests/app/questions/QuestionTest.h"
#include "tests/support/Contrast.h"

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
        // Until the whole pool has flown in.
        StepSeconds(0.1 + 0.3 * std::max(static_cast<int>(panel->Buttons().size()) - 1, 0) + 0.6);
        return panel;
    }

    /// The colour of the word on the pool's card, which takes its verdict's once resolved.
    Color PoolColorOf(std::string_view word) const {
        return ButtonOf(word)->FoundationComponent()->Object().GetComponentInChildren<RichText>()->GetColor();
    }
    static Color SheetColor(std::string_view className) {
        return DadidedeExtensions::GetColor(*Scenes::FindComponent<Dadidede>(), className);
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

    /// Steps a frame at a time, for at most that long.
    void StepUntil(const std::function<bool()>& condition, double seconds) {
        for (double waited = 0; waited < seconds && !condition(); waited += 1.0 / 60) StepSeconds(1.0 / 60);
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

TEST_F(BlanksTest, AWordOverASlotShowsItselfThereUntilItLeaves) {
    Show("Keep the load [close].", {"far"});
    const auto& slot = *panel->IndexedPlaceholders().at(0);
    const auto& far = *ButtonOf("far");
    using enum BlanksTextButtonOverlay::OverlayState;
    const auto shown = [&] { return slot.PlacedWords().empty() ? std::string() : slot.PlacedWords()[0]->Word(); };
    const auto moveTo = [&](Vector2 to) {
        user.Move(to);
        StepSeconds(0.05);
    };
    const Vector2 pool = Middle(far) + Vector2(0, -100);

    user.Down(Middle(far));
    moveTo(Middle(far) + Vector2(0, 40));
    moveTo(Middle(slot));
    EXPECT_EQ(shown(), "far");
    EXPECT_TRUE(slot.IsHovering());
    EXPECT_EQ(far.Overlay()->CurrentOverlayState(), InPreviewOnPlaceholder);
    EXPECT_FALSE(slot.DelegatedButton());
    moveTo(pool);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(far.Overlay()->CurrentOverlayState(), Follow);
    user.Up(pool);
    StepSeconds(0.05);
    EXPECT_EQ(far.Overlay()->CurrentOverlayState(), Sleep);
    StepSeconds(1);
    EXPECT_EQ(far.Overlay()->CurrentOverlayState(), DeepSleep);

    // A word taken out of a slot shows itself there again only once it has left it.
    Drag("close", 0);
    user.Down(Middle(slot));
    moveTo(Middle(slot) + Vector2(30, 0));
    moveTo(Middle(slot) - Vector2(30, 0));
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(slot.IsHovering());
    moveTo(pool);
    moveTo(Middle(slot));
    EXPECT_EQ(shown(), "close");
    user.Up(Middle(slot));
    StepSeconds(0.05);
    EXPECT_EQ(slot.DelegatedButton(), ButtonOf("close"));
    EXPECT_TRUE(panel->IsPlaceholdersFilled());
}

// A word in a slot leaves its card in the pool quiet, so that it reads as used, and its word still readable there;
// the card takes its own look back when the word returns.
TEST_F(BlanksTest, EveryWordOfThePoolIsAsLargeAsATapTarget) {
    // A word of one letter as well as a long one; the canvas's units, whatever the screen.
    Show("Keep the load [close] to [a] body.", {"unbelievably"});
    for (const auto* word : {"close", "a", "unbelievably"}) {
        const Vector2 card = ButtonOf(word)->FoundationComponent()->GetRect().Size();
        EXPECT_GE(card.x, 144) << word;
        EXPECT_GE(card.y, 144) << word;
    }
}

TEST_F(BlanksTest, AUsedWordsCardIsQuietAndItsWordReadable) {
    Show("Keep the load [close].", {"far"});
    const BlanksTextButton& close = *ButtonOf("close");
    const SceneObject& card = close.FoundationComponent()->Object();
    const Ref<TextGraphic> text = card.GetComponentInChildren<TextGraphic>();
    const Color resting = card.GetComponent<Image>()->GetColor();
    const auto contrast = [&] {
        const Color fill = card.GetComponent<Image>()->GetColor();
        return Contrast(Over(fill, text->GetColor() * text->Tint(), text->GetColor().a * text->Tint().a), fill);
    };
    EXPECT_GE(contrast(), 4.5);

    Drag("close", 0);
    StepSeconds(0.5);
    EXPECT_NE(card.GetComponent<Image>()->GetColor(), resting) << "it looks used";
    EXPECT_GE(contrast(), 4.5);

    user.Stroke(Middle(*panel->IndexedPlaceholders().at(0)), Middle(*ButtonOf("far")) + Vector2(0, -100), 8, 2);
    StepSeconds(1.5);
    EXPECT_FALSE(close.CurrentPlaceholder());
    EXPECT_EQ(card.GetComponent<Image>()->GetColor(), resting);
}

TEST_F(BlanksTest, ARightSentenceScoresEverySlotAndTheLastCarriesTheTimeBonus) {
    Show("Bend your [knees] and keep your back [straight].", {"neck"});
    Drag("straight", 1);
    Drag("knees", 0);
    ASSERT_TRUE(panel->IsPlaceholdersFilled());
    // The page's button commits.
    EXPECT_TRUE(continueUpdates.back().IsEnabled);
    EXPECT_EQ(continueUpdates.back().Text, "Answer");
    panel->Commit();
    EXPECT_FALSE(continueUpdates.back().IsEnabled);
    // The first slot after 0.16 s; its word grows for 0.8 s where it stands, and half a second later the second.
    StepSeconds(0.2);
    EXPECT_EQ(Points(), (std::vector<int>{100}));
    StepSeconds(1);
    EXPECT_EQ(scores.size(), 1u);
    StepSeconds(0.4);
    // Answered well within the grace of 2 s: the whole bonus of 20.
    EXPECT_EQ(Points(), (std::vector<int>{100, 120}));
    const auto& overlay = *ButtonOf("knees")->Overlay();
    EXPECT_EQ(overlay.Text()->GetColor(), ThemeColors::Current().Positive);
    EXPECT_FLOAT_EQ(overlay.Text()->FontSize(), overlay.PlacedFontSize());
    EXPECT_EQ(Vector2(overlay.GetTransform().Position()), Vector2(panel->IndexedPlaceholders().at(0)->WordPosition()));
    // Then the distractor that stayed in the pool vanishes, and each turn is followed by half a second.
    StepSeconds(1.6);
    EXPECT_EQ(ButtonOf("neck")->Overlay()->Text()->GetColor().a, 0);
    EXPECT_EQ(completions, 0);
    StepUntil([&] { return completions > 0; }, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(panel->IsResolved());
    // The cards that were away in the slots are themselves again, with the verdict on their words.
    StepSeconds(1);
    EXPECT_EQ(PoolColorOf("knees"), SheetColor("positive-score"));
    EXPECT_EQ(PoolColorOf("straight"), SheetColor("positive-score"));
    for (const auto& score : scores) {
        EXPECT_TRUE(score->IsCorrect);
        EXPECT_TRUE(score->CountsTowardsPercentage);
        EXPECT_EQ(score->OverrideTimeBonusDuration, std::numeric_limits<float>::infinity());
    }
}

TEST_F(BlanksTest, TwoSlotsHoldingEachOthersWordsSwapThemAndBothScoreWrong) {
    Show("Bend your [knees] and keep your back [straight].");
    Drag("straight", 0);
    Drag("knees", 1);
    const auto& first = panel->IndexedPlaceholders().at(0);
    const Vector3 second = panel->IndexedPlaceholders().at(1)->WordPosition();
    panel->Commit();
    // "straight" leaves the first slot for the second, where "knees" is pushed down out of its way.
    StepSeconds(0.16 + 0.16 + 0.8);
    const auto& knees = *ButtonOf("knees")->Overlay();
    EXPECT_LT(knees.GetTransform().Position().y,
              second.y - 1.1f * RectTransformExtensions::WorldRect(first->GetRectTransform()).height);
    EXPECT_TRUE(scores.empty());
    // The second slot once "straight" is there, with the verdict on "knees", the word the learner put there.
    StepUntil([&] { return !scores.empty(); }, 1);
    EXPECT_EQ(Points(), (std::vector<int>{-25}));
    StepUntil([&] { return scores.size() == 2; }, 2);
    EXPECT_EQ(Points(), (std::vector<int>{-25, -25}));
    StepSeconds(0.5);
    EXPECT_EQ(Vector2(knees.GetTransform().Position()), Vector2(first->WordPosition()));
    StepUntil([&] { return completions > 0; }, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(scores[0]->IsCorrect);
    EXPECT_FALSE(scores[1]->IsCorrect);
}

TEST_F(BlanksTest, ADistractorFliesBackToThePoolAndTheRightWordSpellsItselfInTheSlot) {
    // Two slots with the same word take either button.
    Show("[Lift] with your legs, [lift] slowly, [lift] close.", {"Lift", "neck"});
    Drag("neck", 0);
    Drag("lift", 1);
    Drag("Lift", 2);
    panel->Commit();
    StepUntil([&] { return completions > 0; }, 12);
    // "neck" goes first, then the "Lift" that belongs in the first slot, then a "lift" from the pool to the third.
    EXPECT_EQ(Points(), (std::vector<int>{-25, -25, 100}));
    EXPECT_EQ(completions, 1);
    const auto& neck = *ButtonOf("neck");
    EXPECT_EQ(neck.Overlay()->GetTransform().Position(), neck.WordPosition());
    EXPECT_EQ(neck.Overlay()->Text()->GetColor(), ThemeColors::Current().Negative);
    EXPECT_FLOAT_EQ(neck.Overlay()->Text()->FontSize(), neck.Overlay()->ReturnedFontSize());
    StepSeconds(1);
    EXPECT_EQ(PoolColorOf("Lift"), SheetColor("negative-score")) << "placed in the wrong slot";
    // The wrong slot spells its right word.
    const auto& first = panel->IndexedPlaceholders().at(0);
    ASSERT_EQ(first->PlacedWords().size(), 1u);
    EXPECT_EQ(first->PlacedWords()[0]->Word(), "Lift");
    std::string spelt;
    for (const auto& key : first->PlacedWords()[0]->Keys()) spelt += key->Text()->GetText();
    EXPECT_EQ(spelt, "Lift");
}

TEST_F(BlanksTest, NothingMovesOnceCommitted) {
    Show("Keep the load [close].", {"far"});
    Drag("close", 0);
    panel->Commit();
    Drag("far", 0);
    EXPECT_EQ(panel->IndexedPlaceholders().at(0)->DelegatedButton(), ButtonOf("close"));
    StepSeconds(3);
    EXPECT_EQ(Points(), (std::vector<int>{120}));
}

TEST_F(BlanksTest, APoolWithoutSlotsResolvesWithNoScore) {
    Show("Nothing to fill in here.", {"far", "near"});
    ASSERT_TRUE(panel->IsPlaceholdersFilled());
    panel->Commit();
    StepSeconds(0.16 + 2 * 0.5 + 0.5 + 0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(scores.empty());
    for (const auto& button : panel->Buttons()) EXPECT_EQ(button->Overlay()->Text()->GetColor().a, 0);
}

TEST_F(BlanksTest, ThePoolShakesAfterFiveIdleSecondsWhileASlotIsEmpty) {
    Show("Keep the load [close].", {"far"});
    const auto& card = *ButtonOf("far")->FoundationComponent();
    const auto turned = [&] {
        const float angle = card.LocalEulerAngles().z;
        return angle > 0.5f && angle < 359.5f;
    };
    // The seconds, counted from a second after it was shown, at which a shake begins after a quiet one.
    std::vector<int> starts;
    int lastTurned = 0;
    for (int frame = 60; frame < 60 * 12; ++frame) {
        StepSeconds(1.0 / 60);
        if (!turned()) continue;
        if (frame - lastTurned > 60) starts.push_back(frame / 60);
        lastTurned = frame;
    }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1] - starts[0], 5);
    Drag("close", 0);
    StepSeconds(12);
    EXPECT_FALSE(turned());
}

TEST_F(BlanksTest, AStatementWithNothingToFillLetsTheLearnerGoOn) {
    Show("Nothing to fill in here.");
    EXPECT_EQ(log.Take("No blanks alternatives!"), 1);
    EXPECT_EQ(completions, 1);
    ASSERT_FALSE(continueUpdates.empty());
    EXPECT_TRUE(continueUpdates.back().IsEnabled);
    EXPECT_TRUE(panel->Buttons().empty());
}

TEST_F(BlanksTest, LeavingInTheMiddleOfTheResolutionKeepsEverySlotsScore) {
    // In a flight, in the push-down, in a score bar, and in the last wait.
    for (const double seconds : {0.9, 0.5, 1.6, 4.2}) {
        scores.clear();
        completions = 0;
        Show("Bend your [knees] and keep your back [straight].", {"neck"});
        Drag("straight", 0);
        Drag("knees", 1);
        panel->Commit();
        StepSeconds(seconds);
        panel->Unload();
        panel->Object().Destroy();
        StepSeconds(4);
        EXPECT_EQ(Points(), (std::vector<int>{-25, -25})) << seconds;
        EXPECT_EQ(completions, 0) << seconds;
    }
}

}  // namespace
}  // namespace Praxim
