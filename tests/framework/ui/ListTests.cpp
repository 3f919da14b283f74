/*
 * Covers a list that fills pooled rows from data and reports their selection, and a panel that
 * answers requests from the event bus. The small types below count what the base classes call on
 * them, so the tests can tell a row that was reused from one that was given data again, and which
 * panel took a request. Selections are collected in one string, where "+a" is a selection and "-a"
 * a deselection, so that their order is checked too.
 */
#include "engine/ui/graphics/CanvasGroup.h"
#include "framework/Framework.h"
#include "framework/events/bus/EventBus.h"
#include "framework/ui/components/SelectableItemsViewPanel.h"
#include "framework/ui/panels/RequestHandlerPanel.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {
namespace {

// A row that counts how often it is given data, which makes skipped updates visible.
struct Answer final : SelectableListAlternativeOf<std::string> {
    void OnDataSet() override { ++dataSets; }
    int dataSets = 0;
};

struct AnswerList final : SelectableItemsViewPanel<std::string, Answer> {};

/// Takes the questions that end in a question mark.
struct Asker final : RequestHandlerPanel<std::string, int> {
    bool ShouldHandleRequest(const IReplyRequestInput<std::string>& request) override {
        return request.Input().ends_with('?');
    }
    // Only counts and leaves the request open, so the reply stays without a value until the test
    // completes it.
    void HandleRequest(const IReplyRequestInput<std::string>&) override { ++taken; }
    int taken = 0;
};

class ListTest : public ScreenTest {
protected:
    // The markup below names these types, so they are registered before anything is shown.
    ListTest() : ScreenTest(&RegisterFramework) { RegisterTypes<Answer, AnswerList, Asker>(); }

    void SetUp() override {
        Boot();
        Show(R"(<Object name="List" rect="top 800"><VerticalLayout/><AnswerList prototype="@Row"/>
                  <Object id="Row"><Image/><Button/><CanvasGroup/><Answer/><LayoutElement height="100"/></Object>
                </Object>)");
        list = Get<AnswerList>("List");
        list->OnAlternativeSelected().AddListener(
            {this, [this](SelectableListAlternative& item) { heard += "+" + static_cast<Answer&>(item).Data(); }});
        list->OnAlternativeDeselected().AddListener(
            {this, [this](SelectableListAlternative& item) { heard += "-" + static_cast<Answer&>(item).Data(); }});
    }

    // The rows' texts in the order of the children. Children without an Answer are passed over,
    // and the text is read, not the data, as the two can differ.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const auto& row : list->Object().Children()) {
            if (const Ref<Answer> answer = row->GetComponent<Answer>()) shown.push_back(answer->TextContent());
        }
        return shown;
    }

    Ref<AnswerList> list;
    std::string heard;
};

TEST_F(ListTest, AListFillsItsChoicesInOrderAndReusesThem) {
    // Nothing has been filled in yet, so the callback must not be called, not even for the
    // prototype row.
    list->ModifyItems([](Answer&) { ADD_FAILURE(); });
    const auto upper = [](const std::string& text) { return "<" + text + ">"; };
    list->Populate({"a", "b", "c", "d", "e"}, upper);
    Step();
    EXPECT_THAT(Shown(), testing::ElementsAre("<a>", "<b>", "<c>", "<d>", "<e>"));
    // Without a text function the data changes but the rows keep their old texts. The two rows
    // left over go back to the pool, which still holds five.
    list->Populate({"x", "y", "z"});
    EXPECT_THAT(Shown(), testing::ElementsAre("<a>", "<b>", "<c>"));
    EXPECT_EQ(list->ItemPool().Size(), 5);
    // The first three items equal the present data, so OnDataSet is skipped for them, yet their
    // texts are written anew. The sixth item needs one new row.
    list->Populate({"x", "y", "z", "4", "5", "6"}, upper);
    EXPECT_EQ(list->ItemPool().Size(), 6);
    EXPECT_THAT(Shown(), testing::ElementsAre("<x>", "<y>", "<z>", "<4>", "<5>", "<6>"));
    int count = 0;
    list->ModifyItems([&](Answer& answer) { count += answer.dataSets; });
    // Five, three, and three more: the first three kept their data the third time.
    EXPECT_EQ(count, 5 + 3 + 3);
}

TEST_F(ListTest, AChoiceIsSelectedByATapOnceAndDeselectedWhenTheListIsFilledAgain) {
    list->Populate({"a", "b"});
    Step();
    // The rows are 100 high, and 910 is the middle of the first. The second tap has no effect
    // because the selected row no longer blocks raycasts.
    user.TapAt({270, 910});
    user.TapAt({270, 910});
    EXPECT_EQ(heard, "+a");
    const Ref<Answer> first = list->ItemPool().ActiveInstances().front();
    EXPECT_TRUE(first->IsIndicatorVisible());
    EXPECT_FALSE(first->GetComponent<CanvasGroup>()->BlocksRaycasts());

    // Switching off interaction hides the indicator but keeps the selection, so it returns
    // afterwards.
    first->SetIsInteractable(false);
    EXPECT_FALSE(first->IsIndicatorVisible());
    first->SetIsInteractable(true);
    EXPECT_TRUE(first->IsIndicatorVisible());

    // It is deselected before it is given its new data.
    list->Populate({"c", "d"});
    // Nothing is selected any more, so this filling reports no further deselection.
    list->Populate({"e", "f"});
    EXPECT_EQ(heard, "+a-a");
    EXPECT_TRUE(first->IsResponsive());

    const Ref<Answer> second = list->ItemPool().ActiveInstances().back();
    // As a toggle the row is selected by one click and deselected by the next, with its
    // responsiveness set back on between the two.
    second->SetIsToggle(true);
    second->ClickHandler();
    second->SetIsResponsive(true);
    second->ClickHandler();
    EXPECT_EQ(heard, "+a-a+f-f");
}

TEST_F(ListTest, APanelTakesTheRequestsThatItAcceptsAndKeepsTheLast) {
    const Ref<SceneObject> host =
        Markup::Create(R"(<Object><Object><Asker/></Object><Object><Asker/></Object></Object>)");
    const Ref<Asker> first = host->Child(0).GetComponent<Asker>();
    const Ref<Asker> second = host->Child(1).GetComponent<Asker>();
    EXPECT_EQ(first->Request(), nullptr);
    // Made and then found by the scene's initialisation, it still takes each request once.
    first->Initialize();

    const auto reply = EventBus::RequestReply(EventBus::ReplyRequest<std::string, int>{"Ready?"});
    // Both panels would accept the question, but only one may get it. Which one is left open, so
    // the test finds the taker by its count.
    EXPECT_EQ(first->taken + second->taken, 1);
    Asker& taker = first->taken ? *first : *second;
    EXPECT_EQ((first->taken ? second : first)->Request(), nullptr);
    taker.Request()->Complete(7);
    EXPECT_EQ(reply.Value(), 7);
    // The panel holds on to the request after it is completed, so its input can still be read.
    EXPECT_EQ(taker.Request()->Input(), "Ready?");

    // Neither panel accepts a text without a question mark, so the reply is rejected. Listeners do
    // exist, and therefore the message about missing ones must not be logged.
    EXPECT_TRUE(EventBus::RequestReply(EventBus::ReplyRequest<std::string, int>{"Ready."}).IsRejected());
    EXPECT_EQ(log.Take("No listeners for type"), 0);
    first->Object().Destroy();
    second->Object().Destroy();
    // Destroying the panels and stepping a frame ends their listening.
    Step();
    EXPECT_TRUE(EventBus::RequestReply(EventBus::ReplyRequest<std::string, int>{"Again?"}).IsRejected());
}

}  // namespace
}  // namespace Praxim
