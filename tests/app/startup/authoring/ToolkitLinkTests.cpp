/*
 * Tests the parts of the authoring link from the bottom up: the ring buffer that hands items from
 * one thread to another, the framing that cuts a stream of bytes into messages and splits them
 * into fields, and the connection that uses them. The connection is fed by calling its read
 * callback directly, with no socket involved. What it takes in reaches listeners only when the
 * engine steps, which is why the tests look before and after stepping.
 */
#include <atomic>
#include <thread>

#include "app/Application.h"
#include "app/startup/authoring/OrvaneToolkitConnection.h"
#include "app/startup/authoring/RingBuffer.h"
#include "engine/platform/Screen.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

const std::string D(ToolkitFraming::Delimiter);

TEST(RingBufferTest, RoundsItsCapacityUpToAPowerOfTwo) {
    // 33 goes up to 64 and 100 to 128, while a power of two stays as it is. Requests for 0 and 1
    // both give 2, the smallest capacity.
    for (const auto [requested, capacity] : {std::pair{32, 32}, {33, 64}, {1, 2}, {0, 2}, {2, 2}, {100, 128}}) {
        EXPECT_EQ(RingBuffer<int>(requested).Capacity(), capacity) << requested;
    }
}

TEST(RingBufferTest, GivesNothingWhenEmptyAndWaitsWhenFull) {
    RingBuffer<std::string> buffer(32);
    EXPECT_FALSE(buffer.TryDequeue());
    EXPECT_EQ(buffer.Count(), 0);
    // All 32 places can be filled without blocking; none is held back to tell a full buffer from
    // an empty one.
    for (int i = 0; i < 32; ++i) buffer.Enqueue(std::to_string(i));
    EXPECT_EQ(buffer.Count(), 32);

    // Atomic, because the producer's thread writes it while this one reads it.
    std::atomic<bool> placed = false;
    std::thread producer([&] {
        buffer.Enqueue("32");
        placed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(placed);
    // Frees the one place that the producer waits for. It has to come before the join, which would
    // otherwise wait for a thread that cannot finish.
    EXPECT_EQ(buffer.Dequeue(), "0");
    producer.join();
    EXPECT_TRUE(placed);
    for (int i = 1; i <= 32; ++i) EXPECT_EQ(buffer.TryDequeue(), std::to_string(i));
    EXPECT_FALSE(buffer.TryDequeue());
}

TEST(RingBufferTest, CarriesEverythingInOrderBetweenTwoThreads) {
    // With 4 places for 20,000 numbers, the buffer goes round thousands of times, and either side
    // may find it full or empty along the way.
    RingBuffer<int> buffer(4);
    std::thread producer([&] {
        for (int i = 0; i < 20000; ++i) buffer.Enqueue(i);
    });
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(buffer.Dequeue(), i);
    producer.join();
}

TEST(ToolkitFramingTest, TakesOnlyMessagesThatAreWhole) {
    // The bytes of each receive in order, the messages expected from all of them together, and
    // what must be left over at the end.
    struct Case {
        std::vector<std::string> receives;
        std::vector<std::string> messages;
        std::string left;
    };
    const std::vector<Case> cases{
        {{D + "A;1" + D}, {"A;1"}, D},
        {{D + "Set", "Language;en" + D}, {"SetLanguage;en"}, D},
        {{D + "A;1" + D + D + "B" + D}, {"A;1", "B"}, D},
        {{"A" + D}, {}, "A" + D},
        {{"A" + D, D + "B" + D}, {"A", "B"}, D},
        // Two delimiters that meet at the end of a receive: the second opens the next message.
        {{D + "A" + D + D, "B" + D}, {"A", "B"}, D},
        // The message after the last delimiter is not whole, and does not run before the rest of it has come.
        {{D + "A" + D + D + "PlayScen"}, {"A"}, D + "PlayScen"},
        {{D + "A" + D + D + "PlayScen", "ario;2" + D}, {"A", "PlayScenario;2"}, D},
        {{D + D + D}, {}, D},
        {{"\xC2", std::string("\xA4\xC2\xA4\xC2\xA4") + "A" + D}, {"A"}, D},
        // A character split between two receives comes out whole.
        {{D + "\xC3", "\xB8" + D}, {"\xC3\xB8"}, D},
    };
    for (const Case& each : cases) {
        // Kept across the receives of a case, as TakeMessages removes what it returns and leaves
        // the rest. After a delimiter and "Set" nothing comes out; "Language;en" and a delimiter
        // then complete "SetLanguage;en", and the closing delimiter stays behind, since it may
        // also open the next message.
        std::string received;
        std::vector<std::string> messages;
        for (const std::string& bytes : each.receives) {
            received += bytes;
            for (std::string& message : ToolkitFraming::TakeMessages(received)) messages.push_back(message);
        }
        EXPECT_EQ(messages, each.messages) << each.receives.front();
        EXPECT_EQ(received, each.left) << each.receives.front();
    }
}

TEST(ToolkitFramingTest, ParsesFieldsKeepingEmptyOnes) {
    const NetworkMessage a = ToolkitFraming::Parse("A;1");
    EXPECT_EQ(a.Type, "A");
    EXPECT_EQ(a.Arguments, std::vector<std::string>{"1"});
    EXPECT_TRUE(ToolkitFraming::Parse("B").Arguments.empty());
    // Three fields follow the type, the first and last of them empty, whereas "B" without a
    // separator has no arguments at all.
    EXPECT_EQ(ToolkitFraming::Parse("C;;x;").Arguments, (std::vector<std::string>{"", "x", ""}));
    EXPECT_EQ(ToolkitFraming::Frame({"SetLanguage", "norwegian"}), D + "SetLanguage;norwegian" + D);
}

class ToolkitConnectionTest : public EngineTest {
protected:
    ToolkitConnectionTest() : EngineTest(&RegisterApplication) { arguments = {"authoringPort=0"}; }

public:
    // Public because each test is a derived class, and C++ does not let it take the address of a
    // protected member under the base's name.
    void Take(const NetworkMessage& message) { received.push_back(message); }

protected:
    std::vector<NetworkMessage> received;
};

TEST_F(ToolkitConnectionTest, RaisesEachMessageOnTheMainThreadAndSetsTheResolutionItself) {
    OrvaneToolkitConnection& link = OrvaneToolkitConnection::Instance();
    link.MessageReceived().AddListener({this, &ToolkitConnectionTest::Take});
    StateObject state;
    EXPECT_TRUE(link.ReadCallback(state, D + "A;1" + D + D + "B" + D + D + "SetResolution;1280;720" + D));
    // Nothing has been raised yet, although the callback has returned; the messages wait for the
    // steps below. Three are sent and two arrive, as the connection handles SetResolution itself.
    EXPECT_TRUE(received.empty());
    StepSeconds(0.2);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].Type, "A");
    EXPECT_EQ(received[0].Arguments, std::vector<std::string>{"1"});
    EXPECT_EQ(received[1].Type, "B");
    EXPECT_EQ(Screen::Current().CurrentResolution().Width, 1280);
    EXPECT_EQ(Screen::Current().CurrentResolution().Height, 720);
    EXPECT_FALSE(Screen::Current().IsFullScreen());
}

TEST_F(ToolkitConnectionTest, CutsOffAToolThatNeverEndsAMessage) {
    OrvaneToolkitConnection& link = OrvaneToolkitConnection::Instance();
    StateObject state;
    const std::string chunk(StateObject::BufferSize, 'x');
    size_t sent = 0;
    // Runs until the callback refuses a chunk. The assertion ends the loop should the limit never
    // be applied.
    while (link.ReadCallback(state, chunk)) {
        sent += chunk.size();
        ASSERT_LE(sent, ToolkitFraming::MaxPendingBytes);
    }
    EXPECT_TRUE(state.sb.empty());
    EXPECT_EQ(log.Take("Cut off the authoring tool"), 1);
    StepSeconds(0.2);
    EXPECT_EQ(link.PendingMessages(), 0);
}

}  // namespace
}  // namespace Praxim
