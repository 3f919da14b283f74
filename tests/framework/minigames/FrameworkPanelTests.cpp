/*
 * Plays minigame elements through Minigamer on the framework's panels and checks results, scores
 * and log lines. SetUp loads the score definitions, subscribes OnScore and lays out the panels.
 * Minigamer::Play then returns a promise that settles once the input ends the element or the
 * element turns out to be unplayable. The tests click the items as a player would, and the ids of
 * the scores published meanwhile collect in scores, in order of arrival.
 */
#include <memory>
#include <string>
#include <vector>

#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/StringFormattingExtensions.h"
#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/harness/MinigameHarness.h"
#include "framework/minigames/panels/HotspotPanel.h"
#include "framework/minigames/panels/MediaElementView.h"
#include "framework/minigames/panels/MultipleChoicePanel.h"
#include "framework/minigames/play/Minigamer.h"
#include "framework/services/scoring/ScoreEventMessage.h"
#include "tests/framework/ui/PanelTest.h"

namespace Praxim {
namespace {

using namespace MinigamePanels;
using Result = Minigamer::Result;

// The ids expected in scores are the names given here, so a renamed entry has to be renamed in the
// tests too.
constexpr auto Definitions = R"([
  {"name": "Minigames.MultipleChoice.Correct", "category": "Minigames", "value": 100},
  {"name": "Minigames.MultipleChoice.Incorrect", "category": "Minigames", "value": -25},
  {"name": "Minigames.TrueOrFalse.Correct", "category": "Minigames", "value": 50},
  {"name": "Minigames.TrueOrFalse.Incorrect", "category": "Minigames", "value": -10},
  {"name": "Minigames.Hotspot.Correct", "category": "Minigames", "value": 20},
  {"name": "Minigames.Hotspot.AllFound", "category": "Minigames", "value": 60},
  {"name": "Minigames.Hotspot.Incorrect", "category": "Minigames", "value": -5}
])";

// The English text doubles as the key by which Item finds the answer again.
std::shared_ptr<MultipleChoiceAnswer> Answer(const char* text, bool correct) {
    auto answer = std::make_shared<MultipleChoiceAnswer>();
    answer->Alternative.Text = LocalizedString{{{"english", text}}};
    answer->IsCorrect = correct;
    return answer;
}

/// The framework's panels, as a developer scene lays them out, with the scores that they publish.
class FrameworkPanelTest : public PanelTest {
protected:
    // The definitions are ready and the listener is subscribed before a panel exists, so no score
    // can come too early. In the layout, a value such as @Answers points to the object with that
    // id. An object without a name is found under its id, as in Statement/No.
    void SetUp() override {
        PanelTest::SetUp();
        ASSERT_TRUE(ScoringDefinition::Initialize(Definitions).IsResolved());
        EventBus::Subscribe(this, &FrameworkPanelTest::OnScore);
        Load(R"(
            <Object name="Choice"><FullscreenPanel/><MultipleChoicePanel answersPanel="@Answers"/>
              <Object id="Answers" name="Answers"><AnswersPanel prototype="@Answer"/><VerticalLayout/>
                <Object id="Answer" name="Answer" rect="top 100"><Image/><CanvasGroup/><Button/>
                  <SelectableMultipleChoiceAnswer/></Object>
              </Object>
            </Object>
            <Object name="Statement"><FullscreenPanel/><TrueFalsePanel trueSelectable="@Yes" falseSelectable="@No"/>
              <Object id="Yes" rect="top 100"><Image/><CanvasGroup/><Button/><SelectableTrueFalseAnswer/></Object>
              <Object id="No" rect="bottom 100"><Image/><CanvasGroup/><Button/>
                <SelectableTrueFalseAnswer value="false"/></Object>
            </Object>
            <Object name="Info"><FullscreenPanel/><InfoPanel infoView="@View"/>
              <Object id="View"><MediaElementView/></Object>
            </Object>
            <Object name="Hotspots" rect="top-left 400 300"><FullscreenPanel/><MinigamePanels.HotspotPanel
                hotspotSelectionView="@Spots" mediaElementView="@Picture"/><HotspotPanelTester/>
              <Object id="Picture"><MediaElementView/></Object>
              <Object id="Spots" rect="top-left 400 300"><HotspotSelectionView prototype="@Spot"/><Image/>
                <Object id="Spot"><Image/><CanvasGroup/><Button/><SelectableHotspotAnswer/></Object>
              </Object>
            </Object>
            <Object name="Ranking"><RankingPanel/></Object>
            <Object name="UserInput"><UserInputPanel/></Object>)");
    }

    // A message without a definition is recorded as none, so it still shows up in the comparison.
    void OnScore(ScoreEventMessage& message) {
        scores.push_back(message.Definition() ? message.Definition()->Id() : "none");
    }

    // The panel hands its items to a callback, so they are gathered into a list here. The list is
    // built anew at each call and shows the panel as it is at that moment.
    std::vector<Ref<SelectableMultipleChoiceAnswer>> Items() {
        std::vector<Ref<SelectableMultipleChoiceAnswer>> items;
        At<AnswersPanel>("Choice/Answers").ModifyItems([&](SelectableMultipleChoiceAnswer& item) {
            items.emplace_back(&item);
        });
        return items;
    }
    // Finds an item by its text, so the tests do not depend on the order in which the panel lays
    // out the answers. The result is null when no item has exactly that text.
    Ref<SelectableMultipleChoiceAnswer> Item(std::string_view text) {
        for (const auto& item : Items()) {
            if (item->Data()->Alternative.Text.Value() == text) return item;
        }
        return nullptr;
    }

    std::vector<std::string> scores;
};

TEST_F(FrameworkPanelTest, TwoRightAnswersMakeTogglesAndWaitForTwoSelections) {
    auto element = std::make_shared<MultipleChoiceMinigameElement>();
    element->Answers = {Answer("Mark off the area", true), Answer("Walk on", false), Answer("Clean it up", true)};
    const PromiseOf<Result> played = Minigamer::Play(element);
    Step();
    ASSERT_EQ(Items().size(), 3u);
    // More than one right answer turns the items into toggles, since a choice can be taken back
    // until the last one is made.
    for (const auto& item : Items()) EXPECT_TRUE(item->IsToggle());

    // The first choice is withdrawn, so one selection stands after Clean it up and two after Walk
    // on, which ends the element. The withdrawn answer leaves neither a score nor a place in the
    // result.
    Item("Mark off the area")->ClickHandler();
    Item("Mark off the area")->SetIsSelected(false);
    Item("Clean it up")->ClickHandler();
    EXPECT_TRUE(played.IsPending());
    Item("Walk on")->ClickHandler();
    ASSERT_TRUE(played.IsResolved());
    const auto result = std::dynamic_pointer_cast<MultipleChoiceResult>(played.Value());
    ASSERT_TRUE(result);
    ASSERT_EQ(result->SelectedAnswers.size(), 2u);
    // The result keeps the order of selection: Clean it up was chosen before Walk on, though it
    // stands after it in the element.
    EXPECT_EQ(result->SelectedAnswers[0]->Alternative.Text.Value(), "Clean it up");
    EXPECT_EQ(result->SelectedAnswers[1]->Alternative.Text.Value(), "Walk on");
    EXPECT_EQ(scores,
              (std::vector<std::string>{"Minigames.MultipleChoice.Correct", "Minigames.MultipleChoice.Incorrect"}));
    for (const auto& item : Items()) EXPECT_FALSE(item->IsResponsive());
    EXPECT_TRUE(Item("Walk on")->IsIndicatorVisible());
}

TEST_F(FrameworkPanelTest, OneRightAnswerEndsOnTheFirstSelectionRightOrWrong) {
    auto element = std::make_shared<MultipleChoiceMinigameElement>();
    element->Answers = {Answer("Clear the exit now", true), Answer("Mention it later", false)};
    const PromiseOf<Result> played = Minigamer::Play(element);
    Step();
    for (const auto& item : Items()) EXPECT_FALSE(item->IsToggle());
    // A wrong choice ends the element as well: the promise resolves, and the mistake shows in the
    // score.
    Item("Mention it later")->ClickHandler();
    ASSERT_TRUE(played.IsResolved());
    EXPECT_EQ(scores, std::vector<std::string>{"Minigames.MultipleChoice.Incorrect"});
    EXPECT_TRUE(Item("Mention it later")->IsIndicatorVisible());
}

TEST_F(FrameworkPanelTest, ElementsThatCannotBePlayedSaySo) {
    auto none = std::make_shared<MultipleChoiceMinigameElement>();
    // Populate is called straight on the panel, without Minigamer. An element that cannot be won
    // is reported in the log, not thrown.
    At<MultipleChoicePanel>("Choice").Populate(none);
    EXPECT_EQ(log.Take("Element invalid: must have at least one answer"), 1);
    none->Answers = {Answer("Wrong", false)};
    At<MultipleChoicePanel>("Choice").Populate(none);
    EXPECT_EQ(log.Take("Element invalid: must have at least one correct answer"), 1);
    At<HotspotPanel>("Hotspots").Populate(std::make_shared<HotspotMinigameElement>());
    EXPECT_EQ(log.Take("Element invalid: Elment has no answers"), 1);

    auto ranking = std::make_shared<RankingMinigameElement>();
    ranking->Answers = {std::make_shared<CompetenceAnswer>(), std::make_shared<CompetenceAnswer>()};
    // These kinds have a panel in the layout, yet playing them fails the promise with
    // NotSupportedException. Each of the two attempts adds one line to the log.
    EXPECT_TRUE(Minigamer::Play(ranking).Failure().Is<NotSupportedException>());
    EXPECT_TRUE(Minigamer::Play(std::make_shared<UserInputMinigameElement>()).Failure().Is<NotSupportedException>());
    EXPECT_EQ(log.Take("Failed playing the element"), 2);
}

TEST_F(FrameworkPanelTest, AFalseStatementAnsweredFalseIsRight) {
    auto element = std::make_shared<TrueFalseMinigameElement>();
    element->Answer = false;
    const PromiseOf<Result> played = Minigamer::Play(element);
    Step();
    // The No item carries the value false, which equals the element's answer, so this click scores
    // as Correct.
    At<SelectableTrueFalseAnswer>("Statement/No").ClickHandler();
    ASSERT_TRUE(played.IsResolved());
    EXPECT_TRUE(std::dynamic_pointer_cast<TrueFalseResult>(played.Value()));
    EXPECT_EQ(scores, std::vector<std::string>{"Minigames.TrueOrFalse.Correct"});
    EXPECT_FALSE(At<SelectableTrueFalseAnswer>("Statement/Yes").IsResponsive());
}

TEST_F(FrameworkPanelTest, AnInfoPageWithoutAPictureCanBeAcknowledgedAtOnce) {
    auto element = std::make_shared<InfoMinigameElement>();
    element->Info.Text = LocalizedString{{{"english", "Lift with your legs."}}};
    const PromiseOf<Result> played = Minigamer::Play(element);
    InfoPanel& panel = At<InfoPanel>("Info");
    // No step is taken between Play and this check, so the panel must be filled and ready within
    // the call itself.
    EXPECT_TRUE(panel.CanAcknowledgeInfo());
    EXPECT_TRUE(panel.AcknowledgeInfoCommand().CanExecute());
    EXPECT_EQ(At<MediaElementView>("Info/View").MediaText(), "Lift with your legs.");
    panel.AcknowledgeInfoCommand().Execute();
    ASSERT_TRUE(played.IsResolved());
    EXPECT_FALSE(panel.CanAcknowledgeInfo());
}

TEST_F(FrameworkPanelTest, HotspotsEndWhenAllAreFoundOrAtTheFirstMiss) {
    auto element = std::make_shared<HotspotMinigameElement>();
    // The centres lie at a quarter, a half and three quarters of the width. On 400 units that is
    // 100, 200 and 300 with a radius of 40, so the circles do not overlap.
    for (int i = 0; i < 3; ++i) {
        auto answer = std::make_shared<HotspotAnswer>();
        auto circle = std::make_shared<HotspotCircle>();
        circle->CenterX = 0.25 * (i + 1);
        circle->CenterY = 0.5;
        circle->Radius = 0.1;
        answer->Hotspot = circle;
        element->Answers.push_back(answer);
    }
    // The colour tags expected in the log depend on this switch, so it is set before the play
    // starts.
    StringFormattingExtensions::SetIsFormattingEnabled(true);
    const PromiseOf<Result> played = Minigamer::Play(element);
    Step(2);
    std::vector<Ref<SelectableHotspotAnswer>> spots;
    At<HotspotSelectionView>("Hotspots/Spots").ModifyItems([&](SelectableHotspotAnswer& spot) {
        spots.emplace_back(&spot);
    });
    ASSERT_EQ(spots.size(), 3u);
    EXPECT_TRUE(spots[0]->IsCircleShape());
    // A radius of 0.1 over a picture 400 wide is an area of 80 by 80, centred at its place from the top left.
    const Rect area = spots[0]->GetRectTransform().GetRect();
    EXPECT_NEAR(area.width, 80, 0.1);
    // The height is measured by the width as well: 0.2 of 400 is 80, where 0.2 of the height 300
    // would be 60.
    EXPECT_NEAR(area.height, 80, 0.1);

    // Finding the first spot again after it was deselected scores nothing more: four clicks give
    // three Correct entries, followed by AllFound. With two of three spots found the promise is
    // still pending.
    spots[0]->ClickHandler();
    spots[0]->SetIsSelected(false);
    spots[0]->ClickHandler();
    spots[1]->ClickHandler();
    EXPECT_TRUE(played.IsPending());
    spots[2]->ClickHandler();
    ASSERT_TRUE(played.IsResolved());
    EXPECT_EQ(scores, (std::vector<std::string>{"Minigames.Hotspot.Correct", "Minigames.Hotspot.Correct",
                                                "Minigames.Hotspot.Correct", "Minigames.Hotspot.AllFound"}));
    EXPECT_EQ(log.Take("<color=#00FF00>Completed!</color>"), 1) << "said in green";

    scores.clear();
    const PromiseOf<Result> again = Minigamer::Play(element);
    Step(2);
    // A click on the view itself hits no spot and counts as a miss, which ends the element at once
    // with nothing found.
    At<HotspotSelectionView>("Hotspots/Spots").OnPointerClick({});
    ASSERT_TRUE(again.IsResolved());
    EXPECT_EQ(scores, std::vector<std::string>{"Minigames.Hotspot.Incorrect"});
    EXPECT_EQ(log.Take("<color=#FF0000>Incorrect</color>"), 1) << "said in red";
}

}  // namespace
}  // namespace Praxim
