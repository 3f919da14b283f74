/*
 * Plays a swipe question through real pointer strokes and checks how items are sorted, counted,
 * drawn and scored. Small builders put the question's XML together, and the fixture shows it as a
 * panel, finds the item in play and throws it to one side. Tests then advance time in steps and
 * read the scores, completions and log lines that the base fixture gathers. Since countdown,
 * travel and interval all run on that stepped time, each wait in a test is chosen against those
 * durations.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/questions/swipe/QuickSwipeButton.h"
#include "app/questions/swipe/QuickSwipeElementControl.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/minigames/model/MinigameElements.h"
#include "tests/app/questions/QuestionTest.h"
#include "tests/support/Contrast.h"

namespace Praxim {
namespace {

// `side` becomes the element's own name, opening and closing, through the repeated {0}. Each item
// serves as both resource id and text, and its id goes in unescaped, so it must hold no XML markup
// characters.
std::string Bucket(std::string_view side, std::string_view hint, std::vector<std::string> items) {
    std::string answers;
    for (const std::string& item : items) {
        answers += fmt::format(
            "<CompetenceAnswer><ResourceId>{}</ResourceId><Alternative><Text>{}</Text></Alternative></"
            "CompetenceAnswer>",
            item, Localized(item));
    }
    return fmt::format("<{0}><Hint><Text>{1}</Text></Hint><Answers>{2}</Answers></{0}>", side, Localized(hint),
                       answers);
}

/// Three to fix and two to report, eight seconds on their way, one every four.
std::string Swipe(std::vector<std::string> left = {"wrap", "box", "pallet"},
                  std::vector<std::string> right = {"rack", "drum"}) {
    return fmt::format(
        "<SwipeMinigameElement><ResourceId>fix-or-report</ResourceId><Question>{}</Question>"
        "<IsImageAnswers>false</IsImageAnswers><TravelDuration>8</TravelDuration><Interval>4</Interval>{}{}"
        "</SwipeMinigameElement>",
        Localized("Can you fix it yourself, or must it be reported?"), Bucket("Left", "Fix it", left),
        Bucket("Right", "Report it", right));
}

class QuickSwipeTest : public QuestionTest {
protected:
    // Returns the panel without storing it. A test has to assign the result to `panel` itself,
    // because IsRight and Sort read that member.
    Ref<QuickSwipeElementControl> Show(const std::string& element = Swipe()) {
        return ShowPanel("questions/QuickSwipe", Read(element).at(0)).As<QuickSwipeElementControl>();
    }

    /// The newest item in play.
    Ref<QuickSwipeButton> Item() const {
        // Of the unresolved items, the one at sibling index 0 counts as the newest. The result is
        // null when none is in play, so callers assert it before use.
        Ref<QuickSwipeButton> newest;
        for (const Ref<QuickSwipeButton>& item : Scenes::FindComponents<QuickSwipeButton>()) {
            if (!item->IsResolved() && item->Object().SiblingIndex() == 0) newest = item;
        }
        return newest;
    }

    bool IsRight(const QuickSwipeButton& item) const {
        // The item holds its answer as a pointer to const, while the element's IsRight takes a
        // mutable one; the cast only bridges the types.
        return panel->Element()->IsRight(std::const_pointer_cast<CompetenceAnswer>(item.Answer().CompetenceAnswer));
    }

    /// Drags the item's card to that x, and lets go.
    void Throw(const QuickSwipeButton& item, float x) {
        // The stroke keeps the card's own y, so only the horizontal distance decides the side.
        const Vector2 from(item.OverlayPosition());
        user.Stroke(from, {x, from.y}, 8, 2);
    }

    // On the 540 pixel wide screen, 500 lies in the right zone and 40 in the left. A left item to
    // be sorted correctly gives false == true, hence 40; to be sorted wrongly it gives false ==
    // false, hence 500.
    void Sort(const QuickSwipeButton& item, bool correctly) { Throw(item, IsRight(item) == correctly ? 500 : 40); }

    Ref<QuickSwipeElementControl> panel;
};

TEST_F(QuickSwipeTest, TheZonesGrowFromTheNeutralBandToTheEdges) {
    panel = Show();
    // 540 pixels wide, a band of 50 either side of 270.
    const std::vector<std::tuple<float, float, float>> cases = {
        {0, 1.4f, 0}, {110, 0.9f, 0}, {219, 0.4045f, 0}, {230, 0, 0}, {310, 0, 0}, {430, 0, 0.9f}, {540, 0, 1.4f}};
    for (const auto& [x, left, right] : cases) {
        EXPECT_NEAR(panel->LeftAmount(x), left, 0.001) << x;
        EXPECT_NEAR(panel->RightAmount(x), right, 0.001) << x;
    }
}

// The sides' backgrounds rest faded and light up under a held item; their names read at full contrast throughout.
TEST_F(QuickSwipeTest, TheSidesNamesReadWhileTheirHintsRestFaded) {
    panel = Show();
    StepSeconds(6);
    const Color page = Color::FromHtml("#F3F5FA").value();
    for (const char* name : {"LeftText", "RightText"}) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> side = Scenes::Find(name);
        ASSERT_TRUE(side);
        const Ref<TextGraphic> text = side->GetComponent<TextGraphic>();
        // The text's colour is first laid over the page at the opacity it really shows with, since
        // a faded parent lowers contrast too. 4.5 is the WCAG minimum for normal text.
        EXPECT_GE(Contrast(Over(page, text->GetColor(), ShownAlpha(*side)), page), 4.5);
    }
    EXPECT_NEAR(ShownAlpha(*Scenes::Find("left")), 0.2f, 0.01f) << "the hint itself rests faded";
}

/// Where an object stands in the order things are drawn: depth first, parents before their children.
std::vector<int> DrawOrder(const SceneObject& object) {
    std::vector<int> order;
    for (Ref<SceneObject> at(const_cast<SceneObject*>(&object)); at; at = at->Parent()) {
        // Inserting at the front puts the root's index first, so vectors compare from the root
        // down. A parent's path is a prefix of its child's and sorts before it: {0, 2} < {0, 2, 1}
        // < {0, 3}.
        order.insert(order.begin(), at->SiblingIndex());
    }
    return order;
}

bool Overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that merely touch, or that have no width or
    // height, do not overlap.
    return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
           std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}

// An item comes in below the question and, all the way down, passes under the sides' names, which read over it, and
// beside the count, which reads whole; an item dragged over the count is drawn over it.
TEST_F(QuickSwipeTest, AnItemOnItsWayLeavesTheQuestionTheSidesNamesAndTheCountInView) {
    panel = Show();
    StepSeconds(3.6);
    Ref<SceneObject> question;
    for (const Ref<TextGraphic>& text : panel->Object().GetComponentsInChildren<TextGraphic>()) {
        if (text->GetText() == "Can you fix it yourself, or must it be reported?") question = Ref(&text->Object());
    }
    ASSERT_TRUE(question);
    std::vector<Ref<SceneObject>> above = {Scenes::Find("LeftText"), Scenes::Find("RightText")};
    const Ref<SceneObject> count = Scenes::Find("count");
    for (const Ref<SceneObject>& object : above) ASSERT_TRUE(object);
    ASSERT_TRUE(count);
    std::set<std::string> passed;
    // At sixty steps a second this is nine seconds, one more than the travel duration, so an item
    // is followed over its whole way.
    for (int frame = 0; frame < 60 * 9; ++frame) {
        Step();
        for (const Ref<QuickSwipeButton>& item : Scenes::FindComponents<QuickSwipeButton>()) {
            if (item->IsResolved() || !item->Overlay()) continue;
            const Rect card = item->Overlay()->GetRectTransform().WorldRect();
            ASSERT_FALSE(Overlap(card, question->GetRectTransform().WorldRect())) << "frame " << frame;
            for (const Ref<SceneObject>& object : above) {
                if (!Overlap(card, object->GetRectTransform().WorldRect())) continue;
                passed.insert(object->Name());
                ASSERT_GT(DrawOrder(*object), DrawOrder(*item->Overlay())) << object->Name() << ", frame " << frame;
            }
            ASSERT_FALSE(Overlap(card, count->GetRectTransform().WorldRect())) << "frame " << frame;
        }
    }
    // Without this the draw order check above could pass simply because no card ever met a name.
    EXPECT_TRUE(passed.contains("LeftText") && passed.contains("RightText")) << "the items pass over the names";
    // What an item says is read to sort it, also where the learner drags it over the count.
    EXPECT_LT(DrawOrder(*count), DrawOrder(*Scenes::Find("items")));
}

TEST_F(QuickSwipeTest, AfterTheCountdownEveryItemCountsAndTheLastPaysTheTimeBonus) {
    panel = Show();
    EXPECT_EQ(panel->CountText(), "3");
    StepSeconds(1);
    EXPECT_EQ(panel->CountText(), "2");
    StepSeconds(2);
    EXPECT_EQ(panel->CountText(), "0");
    StepSeconds(0.8);
    EXPECT_EQ(panel->CountText(), "5");
    // Each round takes 1.1 seconds, far less than the interval of 4, so this also shows that
    // sorting an item brings in the next one early. Only the second item is sorted wrongly.
    for (int i = 0; i < 5; ++i) {
        const Ref<QuickSwipeButton> item = Item();
        ASSERT_TRUE(item) << i;
        StepSeconds(0.4);
        Sort(*item, i != 1);
        StepSeconds(0.1);
        EXPECT_EQ(panel->CountText(), std::to_string(4 - i));
        StepSeconds(0.6);
    }
    ASSERT_EQ(scores.size(), 5u);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(panel->AllCorrect());
    EXPECT_EQ(panel->CorrectList().size(), 4u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(scores[i]->CountsTowardsPercentage);
        EXPECT_EQ(scores[i]->IsCorrect, i != 1) << i;
        // The first four scores carry an infinite bonus duration and the last carries none, but an
        // amount instead.
        if (i < 4) EXPECT_TRUE(std::isinf(*scores[i]->OverrideTimeBonusDuration));
    }
    // Each right item earns its bonus, summed and paid with the last.
    ASSERT_TRUE(scores[4]->OverrideTimeBonus.has_value());
    EXPECT_GT(*scores[4]->OverrideTimeBonus, 0);
    // Four right items at no more than 20 each: 80 at the highest.
    EXPECT_LE(*scores[4]->OverrideTimeBonus, 4 * 20);
    EXPECT_FALSE(scores[4]->OverrideTimeBonusDuration.has_value());
}

TEST_F(QuickSwipeTest, AnItemLetGoInTheBandTravelsOnAndIsWrongWhenItArrives) {
    panel = Show(Swipe({"wrap"}, {}));
    StepSeconds(4);
    const Ref<QuickSwipeButton> item = Item();
    ASSERT_TRUE(item);
    // 310 is still inside the band, which ends at 320, so letting go there decides nothing.
    Throw(*item, 310);
    StepSeconds(1);
    EXPECT_TRUE(scores.empty());
    EXPECT_FALSE(item->IsResolved());
    // Held while it arrives, it stays in play until let go.
    StepSeconds(6.5);
    const Vector2 at(item->OverlayPosition());
    user.Down(at);
    StepSeconds(1);
    EXPECT_TRUE(item->DestinationReached);
    EXPECT_EQ(log.Take("OnDestinationReached -> "), 1);
    EXPECT_TRUE(scores.empty());
    user.Up(at);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FALSE(scores[0]->IsCorrect);
    EXPECT_EQ(completions, 1);
}

TEST_F(QuickSwipeTest, AnItemSortedIsScoredOnceThoughItsWayEndsLater) {
    panel = Show(Swipe({"wrap", "box"}, {}));
    StepSeconds(4);
    const Ref<QuickSwipeButton> first = Item();
    ASSERT_TRUE(first);
    Sort(*first, true);
    // Long enough for the first item's own travel time to run out as well, which must not score it
    // a second time.
    StepSeconds(9);
    // The second arrived unsorted.
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_TRUE(scores[0]->IsCorrect);
    EXPECT_FALSE(scores[1]->IsCorrect);
    EXPECT_EQ(completions, 1);
}

TEST_F(QuickSwipeTest, LeavingWithAnItemHeldAndOneTumblingIsClean) {
    panel = Show();
    StepSeconds(4);
    Sort(*Item(), true);
    StepSeconds(0.1);
    // A tenth of a second after the sort the next item is already in play, so one card is tumbling
    // away while this one is held.
    const Ref<QuickSwipeButton> held = Item();
    ASSERT_TRUE(held);
    user.Down(Vector2(held->OverlayPosition()));
    StepSeconds(0.2);
    panel->Unload();
    panel->Object().Destroy();
    StepSeconds(1);
    // The finger lifts after the panel is gone, so the release has no item left to act on. The ten
    // seconds that follow outlast any travel still pending, and the score count must stay at the
    // one sorted item.
    user.Up({270, 480});
    StepSeconds(10);
    EXPECT_EQ(scores.size(), 1u);
}

TEST_F(QuickSwipeTest, AQuestionWithoutItemsLetsTheLearnerGoOn) {
    // Allowed before the panel is shown, so that the message is expected whenever it is logged.
    log.Allow("A quick swipe question without items cannot be played");
    panel = Show(Swipe({}, {}));
    StepSeconds(5);
    // The question completes without any score, so the learner is not stuck on it.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(scores.empty());
}

}  // namespace
}  // namespace Praxim
