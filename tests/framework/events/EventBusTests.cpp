/*
 * Publishes messages on the static event bus and checks which handlers run, in which order and how
 * often. Listen subscribes a recorder owned by the fixture, and heard keeps the names in order of
 * delivery. Subscriptions carry an owner and end with it. The later tests build promises, requests
 * with replies and expiring notifications on the same publishing.
 */
#include "framework/events/bus/EventBus.h"
#include "framework/events/bus/Notification.h"
#include "framework/events/bus/PromiseEvent.h"
#include "framework/events/bus/ReplyRequest.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Score : EventBus::EventMessage {
    explicit Score(int points = 0) : Points(points) {}
    int Points;
};
struct Bonus : Score {};
struct Prompt : EventBus::PromiseEventOf<bool> {};
struct ShowPage : EventBus::PromiseEvent {};

struct Counter : Trackable {
    void Add(const Score& score) { total += score.Points; }
    int total = 0;
};

class EventBusTest : public FrameworkTest {
protected:
    template <class T>
    void Listen(std::string name) {
        EventBus::Subscribe<T>({this, [this, name] { heard.push_back(name); }});
    }

    std::vector<std::string> heard;
};

TEST_F(EventBusTest, DeliversFromTheMostDerivedClassDown) {
    Listen<Score>("score 1");
    // Bonus is published while only Score has a handler; the handlers added afterwards must still
    // be found for it.
    EventBus::Publish(Bonus());
    Listen<EventBus::EventMessage>("any");
    Listen<Bonus>("bonus");
    Listen<Score>("score 2");
    heard.clear();

    // The pointer is typed Score but the object is a Bonus, and Publish goes by the object: Bonus
    // first, then Score in order of subscription, then the base. PublishExclusive reaches the
    // handlers of Score alone.
    EventBus::Publish<Score>(std::make_shared<Bonus>());
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("bonus", "score 1", "score 2", "any"));
    EventBus::PublishExclusive<Score>(std::make_shared<Bonus>());
    EXPECT_THAT(heard, ElementsAre("score 1", "score 2"));
}

TEST_F(EventBusTest, ASubscriptionIsSingleAndEndsWithItsOwner) {
    auto counter = std::make_unique<Counter>();
    EventBus::Subscribe(counter.get(), &Counter::Add);
    EventBus::Subscribe<Score>({counter.get(), &Counter::Add});
    EventBus::Publish(Score(1));
    EventBus::SetSubscribed(false, counter.get(), &Counter::Add);
    EventBus::Publish<Score>(10);
    EXPECT_EQ(counter->total, 1);

    // Destroys the counter in the middle of a delivery, before its own turn. The bus must notice
    // that the owner has gone, or Add would write to freed memory.
    EventBus::Subscribe<Score>({this, [&] { counter.reset(); }});
    EventBus::Subscribe(counter.get(), &Counter::Add);
    EventBus::Publish(Score(1));
}

TEST_F(EventBusTest, HandlersAddedDuringADeliveryWaitForTheNext) {
    // The handler list is fixed when the delivery starts: early is still heard after
    // UnsubscribeAll, and late base is not, although the Score handlers come after those of Bonus.
    EventBus::SubscribeOnce<Bonus>({this, [this] {
                                        EventBus::UnsubscribeAll<Bonus>();
                                        Listen<Bonus>("late");
                                        Listen<Score>("late base");
                                    }});
    Listen<Bonus>("early");
    EventBus::Publish(Bonus());
    EXPECT_THAT(heard, ElementsAre("early"));
}

TEST_F(EventBusTest, RefusesARepublishedOrMissingMessage) {
    const auto message = EventBus::Publish(Score());
    EXPECT_THAT([&] { EventBus::Publish(message); },
                ThrowsMessage<InvalidOperationException>("Republishing message Score not allowed"));
    EXPECT_THROW(EventBus::Publish(std::shared_ptr<Score>()), ArgumentNullException);
}

TEST_F(EventBusTest, TheNestingGuardHoldsAgainAfterAnOverflow) {
    int depth = 0;
    EventBus::Subscribe<Score>({this, [&] {
                                    ++depth;
                                    EventBus::Publish(Score());
                                }});
    // The second round shows that the exceptions unwound the nesting count; a leftover count would
    // stop it before 20 calls.
    for (int round = 0; round < 2; ++round) {
        try {
            EventBus::Publish(Score());
            ADD_FAILURE();
        } catch (const Exception& wrapper) {
            EXPECT_THAT(wrapper.what(), HasSubstr("An event-handler of type Score threw"));
            EXPECT_THAT(Error::Current().ToString(), HasSubstr("Too many nested calls"));
        }
        EXPECT_EQ(std::exchange(depth, 0), 20);
    }
}

TEST_F(EventBusTest, EndingSubscriptionsEndWhenTheyHaveSucceeded) {
    int once = 0;
    // The failed first call leaves the subscription in place. The second call publishes again from
    // inside, and once stays at 2 because the handler is no longer subscribed by then.
    EventBus::SubscribeOnce<Score>({this, [&] {
                                        if (++once == 1) throw IoException("full");
                                        EventBus::Publish(Score());
                                    }});
    EXPECT_THROW(EventBus::PublishExclusive(Score()), IoException);
    int until = 0;
    EventBus::SubscribeUntilTrue<Bonus>({this, [&] { return ++until == 3; }});
    const auto next = EventBus::Promise::When<Bonus>();

    const auto first = EventBus::Publish(Bonus());
    for (int count = 0; count < 4; ++count) EventBus::Publish(Bonus());
    EXPECT_EQ(once, 2);
    EXPECT_EQ(until, 3);
    EXPECT_EQ(next.Value(), first);
}

struct Alarm : EventBus::EventMessage {
    bool RequiresSubscribers() const override { return true; }
    void OnPublishedWithNoSubscribers() override { unheard = true; }
    bool unheard = false;
};

TEST_F(EventBusTest, AMessageThatNeedsListenersComplainsOnlyWhenNoChannelWasEverOpened) {
    EXPECT_TRUE(EventBus::Publish(Alarm())->unheard);
    EXPECT_EQ(log.Take("No listeners for type"), 1);

    EventBus::Subscribe<Alarm>({this, [] {}});
    // The channel stays open with no handler left, so the next Alarm reaches nobody without a
    // complaint.
    EventBus::UnsubscribeAll<Alarm>();
    EXPECT_FALSE(EventBus::Publish(Alarm())->unheard);
    EXPECT_TRUE(EventBus::Publish(Alarm())->IsPublished());
}

TEST_F(EventBusTest, APromiseMessageIsAnsweredLater) {
    std::shared_ptr<Prompt> kept;
    // The handler receives a reference; Share gives it ownership, so the prompt can be answered
    // after Publish has returned.
    EventBus::Subscribe<Prompt>({this, [&](Prompt& prompt) { kept = EventBus::Share(prompt); }});
    bool accepted = false;
    EventBus::Promise::Publish(Prompt()).Done(this, [&](bool answer) {
        // Drops the pointer through which Resolve is running, so the message must stay alive until
        // its callbacks are done.
        kept.reset();
        accepted = answer;
    });
    kept->Resolve(true);
    EXPECT_TRUE(accepted);

    EventBus::Publish(Prompt())->Reject(IoException("closed"));
    EXPECT_FALSE(kept->IsPending());
}

TEST_F(EventBusTest, APromiseMessageThatReachesNobodyIsRejected) {
    EXPECT_EQ(EventBus::Promise::Publish(ShowPage()).Failure().Message(), "ShowPage had no subscribers");
    {
        Counter gone;
        // A subscription whose owner has gone counts as none: the promise is rejected and logged
        // like the one before it.
        EventBus::Subscribe<ShowPage>({&gone, [] {}});
    }
    EXPECT_TRUE(EventBus::Promise::Publish(std::make_shared<ShowPage>()).IsRejected());
    EXPECT_EQ(log.Take("No listeners for type ShowPage"), 2);

    // An answer with a value goes out as the generic message of that value; the rejection names the class.
    EXPECT_EQ(EventBus::Promise::Publish(Prompt()).Failure().Message(), "Prompt had no subscribers");
    EXPECT_EQ(log.Take("No listeners for type EventBus.PromiseEventOf<bool>"), 1);
}

static_assert(DataEventMessage<int>::IsTypeErrorProneType<std::vector<std::string>>());
// A const reference does not hide the array. For a vector the element type decides: strings are
// flagged, Score is not.
static_assert(DataEventMessage<int>::IsTypeErrorProneType<const int (&)[3]>());
static_assert(!DataEventMessage<int>::IsTypeErrorProneType<std::vector<Score>>());

TEST_F(EventBusTest, TheFirstHandlerThatAcceptsARequestTakesIt) {
    const auto ask = [](int input) { return EventBus::RequestReply(EventBus::ReplyRequest<int, std::string>{input}); };
    EXPECT_TRUE(ask(1).Failure().Is<MissingReplyRequestHandlerException>());
    EXPECT_EQ(log.Take("No listeners for type"), 1);

    using Handler = EventBus::DelegatedReplyRequestHandler<int, std::string>;
    Handler large([](const IReplyRequestInput<int>& request) { return request.Input() > 10; }, [] {});
    Handler positive([](const IReplyRequestInput<int>& request) { return request.Input() > 0; }, [] {});
    large.Enlist();
    positive.Enlist();

    // Both handlers would accept 50, and large gets it because it was enlisted first.
    const auto reply = ask(50);
    EXPECT_FALSE(positive.HasRequest());
    large.Request().Complete("large");
    EXPECT_EQ(reply.Value(), "large");
    EXPECT_TRUE(ask(5).IsPending());
    EXPECT_EQ(positive.Request().Input(), 5);
    positive.Suspend();
    // The handler large is still enlisted but refuses 5, so the request fails at once.
    EXPECT_TRUE(ask(5).Failure().Is<MissingReplyRequestHandlerException>());
}

TEST_F(EventBusTest, NotificationsExpireByTimeOrByPurge) {
    const auto note = EventBus::Publish<UserNotification>("Saved");
    const auto error = EventBus::Publish<ErrorNotification>("Failed");
    EXPECT_EQ(log.Take("No listeners for type ErrorNotification"), 1);
    const Promise expiry = note->Expire(3);
    // The test keeps only the promise, not the message, yet the expiry must still resolve.
    const Promise unheldExpiry = EventBus::Publish<UserNotification>("Unseen")->Expire(1);

    Notification::Purge<ErrorNotification>();
    // A purged notification has expired already, so a new expiry is resolved at once instead of in
    // 5 seconds. The purge leaves note alone, which runs past its 3 seconds at 2.9 + 0.2.
    EXPECT_TRUE(error->Expire(5).IsResolved());
    StepSeconds(2.9);
    EXPECT_FALSE(note->IsExpired());
    StepSeconds(0.2);
    EXPECT_TRUE(note->IsExpired() && expiry.IsResolved() && unheldExpiry.IsResolved());
}

}  // namespace
}  // namespace Praxim
