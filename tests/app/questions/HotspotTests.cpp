/*
 * Taps on a picture and checks how finds and misses are scored, and how the question ends, for the
 * plain hotspot panel and for the process step, which goes on by itself after a delay. Show builds
 * the question and records the object of each area in `areas`, in the order oil, walker, stack,
 * and the tests pick areas by that number. Each tap that counts gives a score of its own, and the
 * end adds one more that carries the verdict. Positions in the markup are fractions of the
 * picture.
 */
#include <fmt/format.h>

#include "app/questions/hotspot/HotspotMinigameElementControl.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/text/Icon.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "tests/app/questions/QuestionTest.h"

namespace Praxim {
namespace {

/// A picture with an oil spill, a walker and a leaning stack to find.
class HotspotTest : public QuestionTest {
protected:
    // `flags` is markup set in ahead of the question, and nothing is added when it is empty.
    static std::string Element(int numRequired, std::string_view flags = "") {
        std::string answers;
        // The centres lie at least 0.4 apart on one axis, so areas of radius 0.1 do not touch and
        // a tap on one finds only that one.
        for (const auto& [id, x, y] : {std::tuple{"oil", 0.2, 0.8}, {"walker", 0.7, 0.7}, {"stack", 0.8, 0.3}}) {
            answers += fmt::format(
                "<HotspotAnswer><ResourceId>{}</ResourceId><Hotspot xsi:type=\"HotspotCircle\"><CenterX>{}</CenterX>"
                "<CenterY>{}</CenterY><Radius>0.1</Radius></Hotspot></HotspotAnswer>",
                id, x, y);
        }
        return fmt::format(
            "<HotspotMinigameElement><ResourceId>dock</ResourceId>{}<Question><Text>{}</Text><Image>dock</Image>"
            "</Question><NumCorrectRequired>{}</NumCorrectRequired><Answers>{}</Answers></HotspotMinigameElement>",
            flags, Localized("Find the hazards", "Finn farene"), numRequired, answers);
    }

    template <class Panel>
    Ref<Panel> Show(std::string_view panelTemplate, int numRequired, std::string_view flags = "") {
        const Ref<Panel> panel = ShowPanel(panelTemplate, Read(Element(numRequired, flags)).at(0)).template As<Panel>();
        // An answer without a shape gets no area, so these indices match the answers only because
        // each answer in Element() has one.
        for (const auto& area : panel->CorrectHotspots()) areas.push_back(area.Graphic->Object());
        return panel;
    }

    /// A tap near the picture's left edge, where no area reaches.
    void Miss() {
        // The area furthest to the left, the oil, begins at 0.2 - 0.1 = 0.1 of the width, so a tap
        // at 0.05 falls outside all three.
        const Rect picture = RectTransformExtensions::GetScreenRect(Scenes::Find("Picture")->GetRectTransform());
        user.TapAt(Vector2(picture.Min().x + picture.Size().x * 0.05f, picture.Center().y));
    }

    // Show only adds to this, so a second call in the same test would put its areas after those of
    // the first.
    std::vector<Ref<SceneObject>> areas;
};

TEST_F(HotspotTest, EveryAnswerBecomesAnAreaOfThePictureByItsShape) {
    // No required number is given here, so all the answers have to be found.
    const std::string element =
        "<HotspotMinigameElement><ResourceId>h</ResourceId><Answers>"
        "<HotspotAnswer><ResourceId>circle</ResourceId><Hotspot xsi:type=\"HotspotCircle\"><CenterX>0.5</CenterX>"
        "<CenterY>0.5</CenterY><Radius>0.1</Radius></Hotspot></HotspotAnswer>"
        "<HotspotAnswer><ResourceId>box</ResourceId><Hotspot xsi:type=\"HotspotRectangle\"><Left>0.1</Left>"
        "<Right>0.2</Right><Top>0.3</Top><Bottom>0.4</Bottom></Hotspot></HotspotAnswer>"
        "<HotspotAnswer><ResourceId>none</ResourceId></HotspotAnswer>"
        "</Answers></HotspotMinigameElement>";
    const Ref<HotspotMinigameElementControl> panel =
        ShowPanel("questions/Hotspot", Read(element).at(0)).As<HotspotMinigameElementControl>();
    ASSERT_EQ(panel->CorrectHotspots().size(), 2u);
    // The circle's anchors are its centre less and plus the radius: 0.5 - 0.1 = 0.4 and 0.5 + 0.1
    // = 0.6 on both axes.
    const RectTransform& circle = panel->CorrectHotspots()[0].Graphic->GetRectTransform();
    EXPECT_NEAR(circle.AnchorMin().x, 0.4f, 1e-6);
    EXPECT_NEAR(circle.AnchorMin().y, 0.4f, 1e-6);
    EXPECT_NEAR(circle.AnchorMax().x, 0.6f, 1e-6);
    EXPECT_NEAR(circle.AnchorMax().y, 0.6f, 1e-6);
    // The four sides of a rectangle are insets, each measured from its own edge of the picture.
    // Left 0.1 and bottom 0.4 are the lower anchors as they stand, while right 0.2 gives 1 - 0.2 =
    // 0.8 and top 0.3 gives 1 - 0.3 = 0.7.
    const RectTransform& box = panel->CorrectHotspots()[1].Graphic->GetRectTransform();
    EXPECT_NEAR(box.AnchorMin().x, 0.1f, 1e-6);
    EXPECT_NEAR(box.AnchorMin().y, 0.4f, 1e-6);
    EXPECT_NEAR(box.AnchorMax().x, 0.8f, 1e-6);
    EXPECT_NEAR(box.AnchorMax().y, 0.7f, 1e-6);
    // The answer without a shape still has to be found, in three taps.
    EXPECT_EQ(panel->NumRequired(), 3);
}

TEST_F(HotspotTest, TwoFindsAndAMissEndWrongAndShowWhatWasMissed) {
    // A required number of 0 asks for all the answers, so the prompt starts from 3.
    const Ref<HotspotMinigameElementControl> panel = Show<HotspotMinigameElementControl>("questions/Hotspot", 0);
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(continueUpdates.back().Text, "Select 3 to continue");
    EXPECT_FALSE(continueUpdates.back().IsEnabled);

    user.Tap(*areas[0]);
    user.Tap(*areas[0]);  // found already: no tap is used
    // Attempts() counts the taps left: 3 - 1 = 2, and the repeated tap takes nothing off.
    EXPECT_EQ(panel->Attempts(), 2);
    user.Tap(*areas[1]);
    EXPECT_EQ(continueUpdates.back().Text, "Select 1 to continue");
    // The third and last tap, so the question ends here with two of the three found.
    Miss();
    StepSeconds(1);
    // Once the taps are used up the prompt has nothing more to ask.
    EXPECT_EQ(continueUpdates.back().Text, "");

    // With no module's definitions, each find earns the handler's own 20 and the miss costs its 10, none of them an
    // answer; the end answers wrong, with no points.
    ASSERT_EQ(scores.size(), 4u);
    EXPECT_EQ(scores[0]->Score(), 20);
    EXPECT_EQ(scores[1]->Score(), 20);
    EXPECT_EQ(scores[2]->Score(), -10);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(scores[i]->CountsTowardsPercentage);
    EXPECT_EQ(scores[3]->Score(), 0);
    EXPECT_TRUE(scores[3]->CountsTowardsPercentage);
    EXPECT_FALSE(scores[3]->IsCorrect);
    // Only the finds are listed as answers; the miss leaves no entry.
    EXPECT_THAT(*scores[3]->Answers, testing::ElementsAre("oil", "walker"));
    EXPECT_EQ(completions, 1);

    // The stack bounces in as missed; found areas keep their tick.
    EXPECT_TRUE(areas[2]->Find("Missed"));
    // A scale of 1 means that the bounce has come to rest.
    EXPECT_NEAR(areas[2]->Find("Missed")->GetRectTransform().LocalScale().x, 1, 1e-3);
    EXPECT_TRUE(areas[0]->Find("Found"));
    EXPECT_FALSE(areas[0]->Find("Missed"));
    // What was missed is a right answer all the same: its mark says that it was missed, in neither the colour of a
    // find nor the cross of a wrong answer.
    StepSeconds(1);
    const Ref<Icon> missed = areas[2]->Find("Missed")->GetComponentInChildren<Icon>();
    const Ref<Icon> found = areas[0]->Find("Found")->GetComponentInChildren<Icon>();
    ASSERT_TRUE(missed && found);
    EXPECT_EQ(missed->Name().ToString(), "error");
    EXPECT_NE(missed->GetColor(), found->GetColor());

    // The question is over, so a further tap is not scored.
    Miss();
    EXPECT_EQ(scores.size(), 4u);
}

TEST_F(HotspotTest, TheRequiredNumberOfFindsEndsItRight) {
    Show<HotspotMinigameElementControl>("questions/Hotspot", 2);
    user.Tap(*areas[2]);
    user.Tap(*areas[0]);
    // Two finds and the verdict, which comes at once with the second find although one area is
    // left.
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_TRUE(scores[2]->IsCorrect);
    // In the order of the taps and not in that of the markup, where the oil comes first.
    EXPECT_THAT(*scores[2]->Answers, testing::ElementsAre("stack", "oil"));
    EXPECT_EQ(completions, 1);
    StepSeconds(1);
    // The walker was not needed, so after a right ending it is not shown as missed.
    EXPECT_FALSE(areas[1]->Find("Missed"));
}

TEST_F(HotspotTest, AProcessStepCountsItsFindsAndGoesOnByItself) {
    const auto panel = Show<ProcessStepMinigameElementControl>("questions/ProcessStep", 1);
    EXPECT_TRUE(panel->ShouldAutoContinue());
    EXPECT_EQ(continueUpdates.back().Text, "0/1");
    user.Tap(*areas[1]);
    EXPECT_EQ(continueUpdates.back().Text, "1/1");
    // The two waits bracket the delay: no completion after 0.9 s and one by 0.9 + 0.2 = 1.1 s.
    StepSeconds(0.9);
    EXPECT_EQ(completions, 0);
    StepSeconds(0.2);
    EXPECT_EQ(completions, 1);
}

TEST_F(HotspotTest, AWrongProcessStepWaitsLongerAndShowsWhereItWas) {
    Show<ProcessStepMinigameElementControl>("questions/ProcessStep", 1);
    // With one find required there is only one tap, so a single miss ends the step.
    Miss();
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_FALSE(scores[1]->IsCorrect);
    // Bracketed as for a right step, but between 2.9 and 3.1 s, which gives time to see where the
    // area was.
    StepSeconds(2.9);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(areas[0]->Find("Missed"));
    StepSeconds(0.2);
    EXPECT_EQ(completions, 1);
}

TEST_F(HotspotTest, NothingToFindOrAnotherKindLetsTheLearnerGoOn) {
    log.Allow("There are no correct answers!");
    log.Allow("A hotspot question without areas to find is passed over");
    ShowPanel("questions/Hotspot",
              Read("<HotspotMinigameElement><ResourceId>h</ResourceId></HotspotMinigameElement>").at(0));
    // Complete as soon as the panel is shown, without a tap, since there is nothing that could be
    // tapped.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log.Take("A hotspot question without areas to find is passed over"), 1);

    log.Allow("HotspotMinigameElement created without the correct data");
    log.Allow("A hotspot question without its element is passed over");
    ShowPanel("questions/ProcessStep",
              Read("<TrueFalseMinigameElement><ResourceId>t</ResourceId></TrueFalseMinigameElement>").at(0));
    // The count runs on from the first panel in this test, so the second adds one to make 2.
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(scores.empty());
}

TEST_F(HotspotTest, LeavingWhileTheMissedAreasBounceEndsQuietly) {
    const auto panel = Show<ProcessStepMinigameElementControl>("questions/ProcessStep", 1);
    Miss();
    // In the middle of the bounce, and well within the wait of about 3 s that follows a wrong
    // step.
    StepSeconds(0.3);
    panel->Unload();
    panel->Object().Destroy();
    // Longer than that wait, so a completion still pending after the unload would have come by
    // now.
    StepSeconds(4);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace Praxim
