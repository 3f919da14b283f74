/*
 * Tests the parts that pass an event on after a delay, by name, at a moment of an object's life or
 * in queued batches. Note makes an action that writes a text to heard, so the order of the texts
 * shows the order of the calls. The tests move time on with Step and StepSeconds before they look.
 */
#include "framework/events/bus/MessageBus.h"
#include "framework/events/relays/EventLocation.h"
#include "framework/events/relays/EventRelay.h"
#include "framework/events/relays/InitializationEventExposer.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

class RelayTest : public FrameworkTest {
protected:
    Action Note(std::string text) {
        return {this, [this, text] { heard.push_back(text); }};
    }

    std::vector<std::string> heard;
};

TEST_F(RelayTest, ACountdownFiresOnceAndCanBeHurried) {
    const auto delayed = Add<DelayedEvent>();
    delayed->AddEventHandler(Note("always"));
    const Action once = Note("once");
    delayed->AddOneTimeEventHandler(once);
    delayed->AddOneTimeEventHandler(once);
    EXPECT_EQ(log.Take("already enlisted"), 1);
    ASSERT_TRUE(delayed->SetDelay(1));
    delayed->StartCountDown();
    EXPECT_FALSE(delayed->SetDelay(0));
    StepSeconds(0.9);
    EXPECT_TRUE(heard.empty());
    StepSeconds(1.5);
    EXPECT_FALSE(delayed->Enabled());

    delayed->StartCountDown();
    // Brings the end nearer, not further off: with a delay of 1, adding 1 makes the next step
    // fire. The one-time handler is spent, so only "always" is heard again.
    delayed->IncreaseDelayBy(1);
    Step();
    EXPECT_THAT(heard, ElementsAre("always", "once", "always"));
}

TEST_F(RelayTest, ProxiesAreRaisedByName) {
    const auto root = Markup::Create(R"x(<Object>
        <Object id="wired"><EventProxy eventId=" open " event="@door.active(false)"/></Object>
        <Object id="plain"><EventProxy _name="open"/></Object><Object id="door"/></Object>)x");
    const auto plain = root->Find("plain")->GetComponent<EventProxy>();
    plain->AddEventHandler(Note("plain"));

    EXPECT_TRUE(EventProxy::TryTriggerAll("open"));
    EXPECT_FALSE(root->Find("door")->ActiveSelf());
    root->Find("wired")->DestroyImmediate();
    // The result is false although plain is still there, and over the three calls for open its
    // handler runs once.
    EXPECT_FALSE(EventProxy::TryTriggerAll("open"));
    plain->TriggerStaticEvent("open");
    EXPECT_THAT(heard, ElementsAre("plain"));
    plain->TriggerStaticEvent("shut");
    EXPECT_EQ(log.Take("No trigger with name shut found"), 1);
}

TEST_F(RelayTest, TheMomentsOfALifeComeInOrder) {
    const auto object = SceneObject::Create("Object");
    // The listeners are added inside the callback, which runs before the component wakes; added
    // afterwards they would miss onAwake.
    object->AddComponent<InitializationEventExposer>([&](InitializationEventExposer& exposer) {
        exposer.GetType().FindMember("frameIndex")->Set(Instance::Of(exposer), 3);
        const Instance events = Instance::Of(exposer.Events());
        for (const Member* event : events.GetType().Members()) {
            event->In(events).As<InterfacedEngineEvent>()->AddListener(Note(event->Name()));
        }
    });
    Step(5);
    object->DestroyImmediate();
    EXPECT_THAT(heard, ElementsAre("onAwake", "onEnabled", "onStart", "onAfterFirstFrame", "onFrameIndex", "onDisabled",
                                   "onDestroyed"));
}

TEST_F(RelayTest, ALocationFollowsItsObjectWhileThatLives) {
    const auto object = SceneObject::Create("Object");
    const EventLocation location = EventLocation::World(object->GetTransform(), {0, 1, 0});
    object->GetTransform().SetPosition({5, 0, 0});
    EXPECT_EQ(location.Position(), Vector3(5, 1, 0));
    object->DestroyImmediate();
    // Without its object the location falls back to zero, and the offset (0, 1, 0) is not added.
    EXPECT_EQ(location.Position(), Vector3(0));
    EXPECT_TRUE(location.IsDynamic());
}

TEST_F(RelayTest, TheMessageBusDeliversWhatIsDueInBatches) {
    using namespace MessageSystem;
    constexpr auto score = Message::Type::SCORE;
    MessageBus bus;
    // The handler refers to itself so that it can unregister during its own call; it must
    // therefore outlive its use by the bus.
    const MessageBus::Handler handler{this, [&](const Value& data) {
                                          heard.push_back(data.ToString());
                                          if (data == Value("late")) bus.UnRegister(score, handler);
                                      }};
    bus.Register(score, handler);
    bus.RegisterOneOff(score, {this, Note("one-off")});
    bus.SendMessage({score, "late", Time::UtcNow() + std::chrono::seconds(2)});
    bus.SendMessage({score, "a"});
    bus.SendMessage({score, "b"});
    bus.Update();
    // The one-off handler hears both messages, because it is removed after the batch and not after
    // its first call. The late message was sent first but is not due.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("a", "one-off", "b", "one-off"));

    StepSeconds(2.1);
    bus.SendMessage({score, "same batch"});
    bus.Update();
    bus.SendMessage({score, "unheard"});
    bus.Update();
    // Unregistering on "late" also takes effect after the batch, so "same batch" still arrives and
    // the next message does not. That one leaves the queue all the same.
    EXPECT_THAT(heard, ElementsAre("late", "same batch"));
    EXPECT_FALSE(bus.HasMessages());

    Delegator delegator;
    delegator.Register(score, handler);
    // The handler is registered for SCORE, so removing it under INPUT changes nothing.
    delegator.UnRegister(Message::Type::INPUT, handler);
    EXPECT_TRUE(delegator.ContainsDelegate(handler));
    delegator.UnRegister(score, handler);
    EXPECT_FALSE(delegator.ContainsDelegate(handler));
    EXPECT_TRUE(delegator.ContainsDelegateType(score)) << "the kind stays known";
}

}  // namespace
}  // namespace Praxim
