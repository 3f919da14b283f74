/*
 * Drives minigame requests through a panel that the test operates by hand. A request made with
 * Minigamer reaches HotspotPanel, which records the element's name and hands back a promise that
 * stays pending until the test calls Answer. Hiding the panel afterwards is what lets the next
 * waiting request in, so the tests alternate Answer and HidePanel. The fixture registers one
 * container of three hotspot elements, which the tests find by name. Other cases cover requests
 * that are refused, a suspended panel, a container played in order, and contexts that carry a
 * single result.
 */
#include <memory>
#include <string>
#include <vector>

#include "framework/minigames/containers/Minigame.h"
#include "framework/minigames/play/MinigameContext.h"
#include "framework/minigames/play/MinigameHandlerPanel.h"
#include "framework/minigames/play/Minigamer.h"
#include "framework/ui/panels/FullscreenPanel.h"
#include "tests/framework/ui/PanelTest.h"

namespace Praxim {
namespace {

using Result = Minigamer::Result;

/// Plays hotspot questions when asked, and answers when the test says so.
class HotspotPanel final : public MinigameHandlerPanel<HotspotMinigameElement> {
public:
    static void Describe(TypeBuilder<HotspotPanel>& type) { type.Base<MinigameHandlerPanel<HotspotMinigameElement>>(); }

    void Answer() {
        // The member is emptied before the promise resolves, so a continuation that runs inside
        // Resolve and brings the next request finds a new promise here instead of the settled one.
        const PromiseOf<Result> answer = std::exchange(pending, {});
        // The result takes whatever element the panel holds now, so Answer belongs after a request
        // has been taken.
        answer.Resolve(std::make_shared<HotspotResult>(*this, CurrentElement()));
    }

    std::vector<std::string> asked;
    PromiseOf<Result> pending;

protected:
    bool ValidateElement(const HotspotMinigameElement& element, std::string& error) override {
        // An empty error doubles as the verdict: the return value is true exactly when no text was
        // set.
        error = element.Answers.empty() ? "no answers" : "";
        return error.empty();
    }
    void OnPopulate(const std::shared_ptr<HotspotMinigameElement>& element) override {
        asked.push_back(element->UniqueName);
    }
    PromiseOf<Result> HandleRequest(std::shared_ptr<HotspotMinigameElement> element) override {
        // The element is moved away here, so nothing below may read it.
        Populate(std::move(element));
        Supervised()->Show();
        return pending;
    }
};

class PlayTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The markup loaded below names HotspotPanel as a tag, so the type is registered first.
        RegisterTypes<HotspotPanel>();
        auto container = std::make_shared<MinigameContainer>();
        container->UniqueName = "dock";
        // The order matters: the test that plays the whole container expects forks, ramp, edge.
        for (const char* name : {"forks", "ramp", "edge"}) {
            auto element = std::make_shared<HotspotMinigameElement>();
            element->UniqueName = name;
            // One blank answer is enough to pass ValidateElement, which refuses an element with
            // none.
            element->Answers.push_back(std::make_shared<HotspotAnswer>());
            container->Elements().push_back(element);
        }
        Minigame::AddContainer(container);
        Load(R"(<Object name="Hotspots"><FullscreenPanel/><HotspotPanel/></Object>)");
        panel = canvas->Find("Hotspots")->GetComponent<HotspotPanel>();
    }

    std::shared_ptr<HotspotMinigameElement> Element(std::string_view name) {
        return Minigame::Elements::GetByUniqueName<HotspotMinigameElement>(name);
    }

    /// What whoever asked for an element does once they are done with its result.
    void HidePanel() {
        panel->Supervised()->Hide();
        // Hiding takes time, and a waiting request is not taken until it is over, so the frames
        // are stepped here.
        StepSeconds(1);
    }

    Ref<HotspotPanel> panel;
};

TEST_F(PlayTest, APanelTakesOneRequestAtATime) {
    // The name was registered as "forks"; the lookup ignores case.
    const auto first = Minigamer::Play("FORKS");
    EXPECT_TRUE(first.IsPending());
    // Either handler will do, as the test does not fix whether a request by name travels as a
    // typed or a generic one.
    EXPECT_TRUE(panel->MinigameRequestHandler()->HasRequest() || panel->GenericMinigameRequestHandler()->HasRequest());
    // The second waits for the panel, however it is asked for, and is taken once the first is answered and whoever
    // asked for that one has hidden it.
    const auto second = Minigamer::Play<HotspotMinigameElement, HotspotResult>(Element("ramp"));
    const auto third = Minigamer::Play("forks");
    EXPECT_TRUE(second.IsPending());
    EXPECT_TRUE(third.IsPending());

    panel->Answer();
    ASSERT_TRUE(first.IsResolved());
    EXPECT_EQ(first.Value()->Element(), Element("forks"));
    EXPECT_THAT(panel->asked, testing::ElementsAre("forks"));
    HidePanel();
    EXPECT_THAT(panel->asked, testing::ElementsAre("forks", "ramp"));
    panel->Answer();
    ASSERT_TRUE(second.IsResolved());
    EXPECT_EQ(second.Value()->TypedElement(), Element("ramp"));
    HidePanel();
    // The third request asks for "forks" again and gets its turn like any other; having been
    // answered before does not matter.
    panel->Answer();
    ASSERT_TRUE(third.IsResolved());
    EXPECT_EQ(panel->CurrentElement(), nullptr);

    // One that waits for a panel that goes away fails when it is offered again, as a request nobody takes does.
    HidePanel();
    const auto fourth = Minigamer::Play("forks");
    const auto fifth = Minigamer::Play("ramp");
    // At this point fourth has been taken and fifth still waits. Suspending the panel does not
    // cancel what it has taken, so Answer still resolves fourth, while fifth has nobody left to go
    // to.
    panel->SetEnabled(false);
    EXPECT_EQ(log.Take("Suspending HotspotPanel"), 1);
    panel->Answer();
    EXPECT_TRUE(fourth.IsResolved());
    HidePanel();
    EXPECT_TRUE(fifth.Failure().Is<MissingReplyRequestHandlerException>());
}

TEST_F(PlayTest, WhatCannotBePlayedIsRejected) {
    // The null is typed so that the overload for elements is chosen. This failure arrives through
    // the promise, whereas PlayContainer and Open below throw at the call.
    EXPECT_TRUE(Minigamer::Play(std::shared_ptr<MinigameElementBase>()).Failure().Is<ArgumentNullException>());
    const auto missing = Minigamer::Play("nowhere");
    EXPECT_EQ(missing.Failure().Message(), "nowhere not found");
    // The only panel in the scene handles hotspot elements, so a question of another kind finds no
    // taker.
    EXPECT_TRUE(Minigamer::Play(std::make_shared<TrueFalseMinigameElement>())
                    .Failure()
                    .Is<MissingReplyRequestHandlerException>());
    EXPECT_THROW(Minigamer::PlayContainer("nowhere"), ArgumentOutOfRangeException);
    EXPECT_THROW(MinigameContext::Open<HotspotContext>("nowhere"), ArgumentOutOfRangeException);

    auto bare = std::make_shared<HotspotMinigameElement>();
    // An element that fails ValidateElement is logged with the error text and does not throw; a
    // null element does throw.
    panel->Populate(bare);
    EXPECT_EQ(log.Take("Element invalid: no answers"), 1);
    EXPECT_THROW(panel->Populate(nullptr), ArgumentNullException);
}

TEST_F(PlayTest, DisablingThePanelSuspendsItButHidingItsObjectDoesNot) {
    // This switches off the object, and SetEnabled below switches off the component. Only the
    // latter logs a suspension and turns requests away.
    panel->Object().SetActive(false);
    const auto hidden = Minigamer::Play("forks");
    EXPECT_TRUE(hidden.IsPending());
    panel->Answer();
    EXPECT_TRUE(hidden.IsResolved());

    panel->Object().SetActive(true);
    panel->SetEnabled(false);
    EXPECT_EQ(log.Take("Suspending HotspotPanel"), 1);
    EXPECT_TRUE(Minigamer::Play("forks").Failure().Is<MissingReplyRequestHandlerException>());
}

TEST_F(PlayTest, PlaysAContainerInOrderHidingEachPanelBeforeTheNext) {
    const auto results = Minigamer::PlayContainer("dock");
    for (int question = 0; question < 3; ++question) {
        // On entering round 0 one question has already been asked, on entering round 1 two. The
        // test never hides the panel itself, so the playing of the container must do it within the
        // second stepped below.
        ASSERT_EQ(panel->asked.size(), question + 1u);
        panel->Answer();
        EXPECT_EQ(panel->asked.size(), question + 1u) << "asked again before the panel has hidden";
        StepSeconds(1);
    }
    ASSERT_TRUE(results.IsResolved());
    ASSERT_EQ(results.Value().size(), 3u);
    EXPECT_EQ(results.Value()[2]->Element(), Element("edge"));
    EXPECT_THAT(panel->asked, testing::ElementsAre("forks", "ramp", "edge"));
}

TEST_F(PlayTest, ANewerContextTakesThePlaceOfTheHeldOne) {
    std::vector<std::shared_ptr<HotspotContext>> received;
    // The handler just stores each context and completes nothing, which leaves the first one held
    // when the second is opened. The list is declared before the handler and so outlives the
    // reference captured here.
    MinigameContextHandler<HotspotContext> handler(
        Detached([&received](const auto& request) { received.push_back(request->Input()); }));
    handler.Enlist();
    const auto first = MinigameContext::Open<HotspotContext>("forks");
    const auto second = MinigameContext::Open<HotspotContext>("ramp");
    ASSERT_TRUE(first.IsRejected());
    EXPECT_TRUE(first.Failure().Is<MinigameException>());

    // The last context received is the one for "ramp". Its result is set before Complete, because
    // the opener reads it from the completed context.
    received.back()->SetResult(std::make_shared<HotspotResult>(*panel, received.back()->TypedData()));
    handler.Request()->Complete(received.back());
    ASSERT_TRUE(second.IsResolved());
    EXPECT_EQ(second.Value()->Result()->TypedElement(), Element("ramp"));
    EXPECT_FALSE(handler.HasRequest());
}

TEST_F(PlayTest, AContextKeepsItsFirstResult) {
    HotspotContext context;
    MinigameContext::SetData(context, Element("ramp"));
    const auto first = std::make_shared<HotspotResult>(*panel, Element("ramp"));
    context.SetResult(first);
    // Neither another result nor a null replaces the first one.
    context.SetResult(std::make_shared<HotspotResult>(*panel, Element("edge")));
    context.SetResult(nullptr);
    EXPECT_EQ(context.Result(), first);
    EXPECT_EQ(context.TypedData(), Element("ramp"));
    // Unlike the result, the data can be replaced, even by an element of the wrong kind. The
    // mismatch shows when TypedData casts it.
    MinigameContext::SetData(context, std::make_shared<TrueFalseMinigameElement>());
    EXPECT_THROW(context.TypedData(), InvalidCastException);
}

}  // namespace
}  // namespace Praxim
