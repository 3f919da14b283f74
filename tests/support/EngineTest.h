#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Modules.h"
#include "engine/markup/Markup.h"
#include "engine/platform/Files.h"
#include "engine/scene/Background.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "tests/support/LogWatcher.h"

namespace Praxim {

/// Boots an engine on a fake clock and a temporary data folder, and fails the test on an unexpected logged error.
/// Resources are looked for among those that the test wrote, then in tests/resources, then in the packaged ones.
class EngineTest : public testing::Test, public Trackable {
protected:
    using Registration = void (*)(Engine&);

    /// A fixture for a higher layer passes that layer's registration, such as `RegisterFramework`.
    explicit EngineTest(Registration registration = &RegisterEngineModules) : registration(registration) {}
    ~EngineTest() override;

    /// Boots the engine. A fixture that must prepare something first overrides this and calls it last.
    void SetUp() override { Boot(); }
    /// Ends the engine while the fixture's members still exist.
    void TearDown() override { engine.reset(); }

    /// Quits, and boots a new engine on the same data folder.
    void Restart();
    /// The same with no quit callbacks.
    void Boot();

    void Step(int frames = 1);
    void StepSeconds(double seconds);
    /// For a test of stalled requests, until the next boot: the clock runs ahead of jobs, and once work has been
    /// pending for as long in real time as the fake clock would wait for it, or from the moment `stallsHeld` tells that
    /// a server holds back an answer, a frame lasts a quarter of a second until none is, so that a time-out of 30
    /// seconds costs a hundred and some frames rather than 1,800. Such a frame gives what else is under way some real
    /// time, and none when all that is pending is the answers held back.
    void RunAheadOfStalls();
    /// Steps until the condition holds, and returns whether it did within the (fake) time.
    [[nodiscard]] bool StepUntil(FunctionRef<bool()> condition, double seconds = 30);

    /// Writes a file, named with its extension, among the resources.
    void WriteResource(std::string_view name, std::string_view content);

    /// A component on a new root object.
    template <class T>
    Ref<T> Add(std::string objectName = "Object") {
        return SceneObject::Create(std::move(objectName))->AddComponent<T>();
    }

    LogWatcher log;
    Files::TemporaryFolder dataFolder;
    Files::TemporaryFolder resourceFolder;
    /// The launch arguments of the next boot.
    std::vector<std::string> arguments;
    /// The scene that it starts on; an empty one without a name.
    std::string firstScene;
    /// The scenes that can be loaded by their place.
    std::vector<std::string> scenes;
    /// Whether the next boot is a developer's build or a learner's.
    bool developerBuild = true;
    /// How many answers to stalled requests a server that the test runs holds back, for `RunAheadOfStalls`.
    std::function<int()> stallsHeld;
    std::unique_ptr<Engine> engine;

private:
    /// Whether work has been pending for the settling time, while running ahead of stalls.
    bool Stalled();
    /// Whether all that is pending is the answers that the server holds back. The server tells a moment late that a
    /// client gave up on one, so for a while after any work has ended its count is not taken for what is pending.
    /// Asked every frame while running ahead of stalls.
    bool OnlyHeldStallsPending();

    Registration registration;
    bool runsAheadOfStalls = false;
    std::optional<std::chrono::steady_clock::time_point> pendingSince;
    Mailbox::WorkCount workBefore;
    std::chrono::steady_clock::time_point heldCountTrusted;
};

}  // namespace Praxim
