/*
 * Checks the value and event objects that the shell's parts hold by shared pointer: texts joined
 * from a prefix and a suffix, a number that is either a constant or a variable, an event with its
 * listeners, and a request handler that raises such an event. Values are read straight after they
 * are set; only the handler's test has to step time.
 */
#include "app/shell/variables/GameEvent.h"
#include "app/shell/variables/Variables.h"
#include "tests/app/shell/ShellTest.h"

namespace Praxim {
namespace {

using VariableTest = ShellWidgetTest;

std::shared_ptr<StringVariable> Text(std::string value, std::shared_ptr<StringVariable> prefix = nullptr,
                                     std::shared_ptr<StringVariable> suffix = nullptr) {
    auto variable = std::make_shared<StringVariable>();
    variable->SetValue(std::move(value));
    variable->Prefix = std::move(prefix);
    variable->Suffix = std::move(suffix);
    return variable;
}

TEST_F(VariableTest, ATextJoinsItsPartsAndLeavesOutThoseWithNoTextOfTheirOwn) {
    EXPECT_EQ(Text("b", Text("a"))->Value(), "ab");
    // The prefix has no value of its own, so it is left out together with its own prefix "x".
    EXPECT_EQ(Text("b", Text("", Text("x")))->Value(), "b");
    EXPECT_EQ(Text("/v1", Text("https://", nullptr, Text("host")), Text("/"))->Value(), "https://host/v1/");
}

TEST_F(VariableTest, AReferenceIsItsConstantOrItsVariable) {
    IntReference reference(3);
    EXPECT_EQ(reference.Value(), 3);
    // From here the constant 3 no longer counts: the variable's 4 plus 2 makes 6.
    reference.UseConstant = false;
    reference.Variable = std::make_shared<IntVariable>();
    reference.Variable->SetValue(4);
    reference.Variable->ApplyChange(2);
    EXPECT_EQ(static_cast<int>(reference), 6);
}

TEST_F(VariableTest, AnEventReachesEachListenerOnceAlsoWhenOneLeavesWhileItHears) {
    const auto event = std::make_shared<GameEvent>();
    std::vector<std::string> heard;
    const auto listen = [&](std::string name, bool leaves) {
        const auto listener = Add<GameEventListener>(name);
        listener->Event = event;
        event->RegisterListener(*listener);
        // The name and the flag are copied, since the callback runs in Raise, after this lambda
        // has returned.
        listener->Response.AddListener({this, [&heard, name, leaves, listener, event] {
                                            heard.push_back(name);
                                            if (leaves) event->UnregisterListener(*listener);
                                        }});
        return listener;
    };
    listen("first", false);
    const auto second = listen("second", true);
    listen("third", false);
    // Registering the same listener again neither doubles it nor moves it: the latest registered
    // hears first, and "second" keeps its place after "third". A single unregistering then removes
    // it, and doing so in the middle of Raise does not make "first" miss the event.
    event->RegisterListener(*second);

    event->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"third", "second", "first"}));
    heard.clear();
    event->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"third", "first"}));
}

TEST_F(VariableTest, ARequestStandInSaysItIsDoneAfterTwoAndAHalfSeconds) {
    ApiRequestHandler handler;
    handler.OnRequestCompleted = std::make_shared<GameEvent>();
    const auto listener = Add<GameEventListener>("listener");
    listener->Event = handler.OnRequestCompleted;
    handler.OnRequestCompleted->RegisterListener(*listener);
    int completed = 0;
    listener->Response.AddListener({this, [&completed] { ++completed; }});

    handler.Send(*listener);
    // 2.4 s is just short of the end and 2.6 s just past it; the 5 s after that show that one Send
    // completes once.
    StepSeconds(2.4);
    EXPECT_EQ(completed, 0);
    StepSeconds(0.2);
    EXPECT_EQ(completed, 1);
    StepSeconds(5);
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace Praxim
