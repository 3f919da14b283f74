/*
 * Checks how a true/false question looks and scores once it is answered. Show writes the question
 * as markup, reads it back as an element and opens the panel on it. The tests then tap a button as
 * a learner would, give the fade half a second and read the buttons' opacity, colour and icon.
 * What the panel reports outward is read from the fixture's records: continueUpdates, scores and
 * completions.
 */
#include <fmt/format.h>

#include "app/questions/truefalse/TrueFalseMinigameElementControl.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Icon.h"
#include "engine/ui/widgets/Button.h"
#include "tests/app/questions/QuestionTest.h"

namespace Praxim {
namespace {

class TrueFalseTest : public QuestionTest {
protected:
    Ref<TrueFalseMinigameElementControl> Show(bool isTrue, std::string_view media = "") {
        const std::string element = fmt::format(
            "<TrueFalseMinigameElement><ResourceId>tf</ResourceId><Question><Text>{}</Text>{}</Question>"
            "<Answer>{}</Answer></TrueFalseMinigameElement>",
            Localized("A fire door may be wedged open on a hot day.", "En branndør kan kiles opp en varm dag."), media,
            isTrue);
        return ShowPanel("questions/TrueFalse", Read(element).at(0)).As<TrueFalseMinigameElementControl>();
    }

    float Alpha(std::string_view button) { return Get<CanvasGroup>(button)->Alpha(); }
    std::string IconOf(std::string_view button) {
        return Get<Button>(button)->GetComponentInChildren<Icon>()->Name().ToString();
    }
};

TEST_F(TrueFalseTest, AWrongAnswerTurnsItsButtonRedAndCounts) {
    const Ref<TrueFalseMinigameElementControl> panel = Show(true);
    ASSERT_FALSE(continueUpdates.empty());
    EXPECT_FALSE(continueUpdates.back().IsEnabled);
    // The statement was set up as true, so False is the wrong answer; the button not chosen fades
    // to half while the tapped one stays opaque.
    user.Tap("False");
    StepSeconds(0.5);
    EXPECT_NEAR(Alpha("yes"), 0.5f, 0.01);
    EXPECT_NEAR(Alpha("no"), 1, 0.01);
    EXPECT_EQ(Get<Image>("no")->GetColor(), Color::FromHtml("#C02B3A"));
    EXPECT_EQ(IconOf("no"), "cancel") << "wrong is told by an icon as well";
    EXPECT_EQ(IconOf("yes"), "check") << "the other keeps its own";
    // ASSERT ends the test on any other count, so scores[0] below is not read from an empty list.
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FALSE(scores[0]->IsCorrect);
    EXPECT_TRUE(scores[0]->CountsTowardsPercentage);
    EXPECT_TRUE(scores[0]->Location().has_value());
    EXPECT_EQ(completions, 1);

    EXPECT_FALSE(Get<Button>("yes")->Interactable());
    EXPECT_FALSE(Get<Button>("no")->Interactable());
}

TEST_F(TrueFalseTest, ARightAnswerKeepsItsColour) {
    Show(false);
    // Read before the tap, so that the test holds whatever colour the panel gives its buttons.
    const Color before = Get<Image>("no")->GetColor();
    user.Tap("False");
    StepSeconds(0.5);
    EXPECT_NEAR(Alpha("yes"), 0.5f, 0.01);
    EXPECT_EQ(Get<Image>("no")->GetColor(), before);
    EXPECT_EQ(IconOf("no"), "check_circle");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_TRUE(scores[0]->IsCorrect);
}

TEST_F(TrueFalseTest, AStatementWithoutMediaTakesTheFreeHeight) {
    Show(true);
    EXPECT_FALSE(Scenes::Find("media"));
    EXPECT_EQ(Get<LayoutElement>("statement")->FlexibleHeight(), 1);
}

}  // namespace
}  // namespace Praxim
