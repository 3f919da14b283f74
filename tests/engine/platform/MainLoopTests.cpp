#include <atomic>
#include <chrono>
#include <thread>

#include "engine/Modules.h"
#include "engine/net/TransferThread.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Files.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/scene/Background.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "tests/support/LogWatcher.h"
#include "tests/support/TestWebServer.h"

namespace Praxim {
namespace {

/// Counts the frames that it is stepped in, notes the screen that the first one saw, and quits after the third.
class FrameCounter final : public Component {
public:
    int updates = 0;
    Vector2 createdScreen;
    Vector2 firstScreen;
    Resolution firstResolution;

private:
    void OnCreated() override { createdScreen = CanvasSystem::Current().ScreenSize(); }
    void OnUpdate() override {
        if (++updates == 1) {
            firstScreen = CanvasSystem::Current().ScreenSize();
            firstResolution = Screen::Current().CurrentResolution();
        }
        if (updates == 3) Engine::Current().RequestQuit();
    }
};

class MainLoopTest : public testing::Test {
protected:
    MainLoopTest() : engine(EngineOptions{.dataFolder = dataFolder.Path()}) { RegisterEngineModules(engine); }

    LogWatcher log;
    Files::TemporaryFolder dataFolder;
    Engine engine;
};

// The window opens on a thread of its own while the first scene starts and its first frame is stepped; the frame is
// laid out at the window's size from the start, and no frame is stepped twice or left out.
TEST_F(MainLoopTest, TheFirstSceneStartsWhileTheWindowOpensAndEachFrameIsSteppedOnce) {
    Ref<FrameCounter> counter;
    engine.AfterFirstScene(Detached([&] { counter = SceneObject::Create("Counter")->AddComponent<FrameCounter>(); }));

    const MainLoopSummary summary = RunMainLoop(engine, {.Size = {120, 200}, .OffScreen = true}, "");

    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_EQ(summary.Frames, counter->updates);
    EXPECT_GE(summary.Drawn, 1);
    EXPECT_EQ(counter->firstScreen, Vector2(120, 200));
    EXPECT_EQ(counter->createdScreen, Vector2(120, 200));
    EXPECT_EQ(counter->firstResolution, (Resolution{120, 200}));
}

// A window larger than the window system allows fails once its size is known, after the engine has started and
// stepped: the engine ends as usual, and the user is told why there is no window.
TEST_F(MainLoopTest, AWindowThatCannotOpenIsReportedAndTheEngineEndsAsUsual) {
    Ref<FrameCounter> counter;
    engine.AfterFirstScene(Detached([&] { counter = SceneObject::Create("Counter")->AddComponent<FrameCounter>(); }));

    EXPECT_THROW(RunMainLoop(engine, {.Size = {20000, 20000}, .OffScreen = true}, ""), WindowException);
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->updates, 1);
}

/// Asks the server for a page in its first frame, and quits once the answer is in.
class FirstFrameRequester final : public Component {
public:
    std::string address;
    std::shared_ptr<WebRequest> request;

private:
    void OnUpdate() override {
        if (!request) {
            request = WebRequest::Get(address);
            request->Send();
        } else if (request->IsDone()) {
            Engine::Current().RequestQuit();
        }
    }
};

// The transfer library is opened by the first transfer, and not before the first frame has been shown, even when that
// transfer starts while the window opens: the dynamic loader is the window's until then. The transfer still arrives.
TEST_F(MainLoopTest, TheFirstFrameIsShownBeforeTheTransferLibraryIsLoadedAndATransferOfItsFirstStepArrives) {
    TestWebServer server;
    server.Serve("/page", "hello", "text/plain");
    Ref<FirstFrameRequester> requester;
    engine.AfterFirstScene(Detached([&] {
        requester = SceneObject::Create("Requester")->AddComponent<FirstFrameRequester>();
        requester->address = server.Address("/page");
    }));
    std::atomic<int> loadedAtFirstFrame = -1;
    Logger::AddListener({&log, [&](const LogEntry& entry) {
                             if (entry.text.starts_with("The first frame took")) {
                                 loadedAtFirstFrame = TransferThread::IsLibraryLoaded();
                             }
                         }});
    ASSERT_FALSE(TransferThread::IsLibraryLoaded());

    const MainLoopSummary summary = RunMainLoop(engine, {.Size = {120, 200}, .OffScreen = true}, "");

    EXPECT_GE(summary.Drawn, 1);
    EXPECT_EQ(loadedAtFirstFrame, 0);
    ASSERT_TRUE(requester && requester->request);
    EXPECT_TRUE(requester->request->IsSuccess()) << requester->request->ErrorText();
    EXPECT_EQ(requester->request->Body(), "hello");
    EXPECT_TRUE(TransferThread::IsLibraryLoaded());
}

// An answer that the main thread waits on ends the wait for the next frame as soon as it is in, and is told once; a job
// that ends of itself, such as a decoding, leaves the frame on its beat.
TEST(MailboxTest, AnAnswerEndsTheWaitForTheNextFrameAndOtherJobsDoNot) {
    using Clock = std::chrono::steady_clock;
    const auto mailbox = std::make_shared<Mailbox>();
    std::thread([job = mailbox->BeginJob()]() mutable { job.reset(); }).join();
    EXPECT_FALSE(mailbox->AwaitAnswer(Clock::now() + std::chrono::milliseconds(20)));

    std::thread answering([answer = mailbox->BeginAnswer()]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        answer.reset();
    });
    const Clock::time_point waited = Clock::now();
    EXPECT_TRUE(mailbox->AwaitAnswer(waited + std::chrono::minutes(1)));
    EXPECT_LT(Clock::now() - waited, std::chrono::seconds(30));
    answering.join();
    EXPECT_FALSE(mailbox->AwaitAnswer(Clock::now()));
}

}  // namespace
}  // namespace Praxim
