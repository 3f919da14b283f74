#include "tests/support/EngineTest.h"

#include <cmath>
#include <cstdint>

#include "engine/scene/Background.h"

namespace Praxim {
namespace {

/// A frame's length once a job has stalled, and the real time that each such frame waits for other work.
constexpr double StallStride = 0.25;
constexpr std::chrono::milliseconds StridePatience{10};
/// How long after a client gives up on a held answer the server may still count it.
constexpr std::chrono::milliseconds HeldCountLag{500};

}  // namespace

EngineTest::~EngineTest() = default;

void EngineTest::Restart() {
    engine->Quit();
    Boot();
}

void EngineTest::Boot() {
    engine.reset();
    runsAheadOfStalls = false;
    pendingSince.reset();
    workBefore = {};
    heldCountTrusted = {};
    const std::filesystem::path installed = Files::InstallFolder();
    engine = std::make_unique<Engine>(EngineOptions{
        .dataFolder = dataFolder.Path(),
        .resourceFolders = {resourceFolder.Path(), installed / "test-resources", installed / "resources"},
        .arguments = arguments,
        .scenes = scenes,
        .fakeClock = true,
        .developerBuild = developerBuild,
    });
    registration(*engine);
    engine->Start(firstScene);
}

void EngineTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        const bool onlyHeld = runsAheadOfStalls && OnlyHeldStallsPending();
        if (runsAheadOfStalls && Stalled()) {
            // Some real time all the same, for what else is under way.
            if (!onlyHeld) engine->GetMailbox()->AwaitWork(StridePatience, {});
            engine->Step(StallStride);
        } else {
            engine->StepFakeClock();
        }
    }
}

void EngineTest::StepSeconds(double seconds) {
    if (!runsAheadOfStalls) return Step(static_cast<int>(std::ceil(seconds / Time::FrameSeconds - 1e-6)));
    for (const double until = Time::UnscaledNow() + seconds; Time::UnscaledNow() < until - 1e-6;) Step();
}

void EngineTest::RunAheadOfStalls() {
    engine->SetFakeClockPatience(std::chrono::milliseconds(1));
    runsAheadOfStalls = true;
}

bool EngineTest::Stalled() {
    if (!engine->GetMailbox()->HasPendingWork()) {
        pendingSince.reset();
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!pendingSince) pendingSince = now;
    return now - *pendingSince >= Mailbox::SettlingTime || (stallsHeld && stallsHeld() > 0);
}

bool EngineTest::OnlyHeldStallsPending() {
    const int held = stallsHeld ? stallsHeld() : 0;
    const Mailbox::WorkCount work = engine->GetMailbox()->CountWork();
    const auto now = std::chrono::steady_clock::now();
    // Perhaps a held request's client gave up, and the server, which tells a moment later, still counts it.
    const auto ended =
        static_cast<int64_t>(workBefore.Pending) + static_cast<int64_t>(work.Begun - workBefore.Begun) - work.Pending;
    if (ended > 0) heldCountTrusted = now + HeldCountLag;
    workBefore = work;
    return held > 0 && work.Pending == held && now >= heldCountTrusted;
}

bool EngineTest::StepUntil(FunctionRef<bool()> condition, double seconds) {
    const double limit = Time::UnscaledNow() + seconds;
    while (!condition()) {
        if (Time::UnscaledNow() >= limit) return false;
        Step();
    }
    return true;
}

void EngineTest::WriteResource(std::string_view name, std::string_view content) {
    Files::Write(resourceFolder.Path() / name, content);
}

}  // namespace Praxim
