#include <algorithm>
#include <filesystem>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "engine/core/Logger.h"
#include "engine/platform/Files.h"
#include "tools/bench/BenchEngine.h"
#include "tools/drive/program/FrameTimes.h"
#include "tools/drive/program/Journey.h"
#include "tools/drive/program/Runner.h"

namespace Praxim {
namespace {

namespace fs = std::filesystem;

/// The tests' journeys whose names begin so, in order.
std::vector<fs::path> Journeys(std::string_view start) {
    std::vector<fs::path> journeys;
    for (const fs::directory_entry& entry : fs::directory_iterator(Files::InstallFolder() / "bench-journeys")) {
        if (entry.path().filename().string().starts_with(start)) journeys.push_back(entry.path());
    }
    std::ranges::sort(journeys);
    return journeys;
}

/// The memory that the heap holds for the process now, in MiB: unlike the peak, it falls again when what was held is
/// given back, so that it tells a leak from memory that was only needed for a while.
double HeldMebibytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024 * 1024);
}

/// Plays journeys one after the other, on the local server, and reports the frames' percentiles and the peak memory.
/// Each frame is timed as the main loop would run it, with the drawing in software of those that differ from the last.
/// The runner leaves out the frame that opens the window, and tools/scripts/measure-start times the start.
/// Screenshots are left out too, since a picture taken between frames is not one that a learner waits for.
/// With `entry`, a step such as the tap on a scenario's "Play", `entry_ms` is the longest that the learner waited after
/// it for what the journey waits for next: the frames from the tap to the first frame that shows the scenario, give
/// or take the few frames between two looks of the journey driver.
void Frames(benchmark::State& state, std::vector<std::string_view> starts, std::string_view entry = {}) {
    std::vector<double> all;
    double entryMilliseconds = 0;
    int failed = 0;
    const Files::TemporaryFolder shots;
    Logger::SetEcho(false);
    for (auto _ : state) {
        for (const std::string_view start : starts) {
            for (const fs::path& file : Journeys(start)) {
                std::vector<Step> steps = ParseJourney(Files::Read(file));
                std::erase_if(steps, [](const Step& step) { return step.Verb == "shot"; });
                Runner runner({.Shots = shots.Path(), .TimesFrames = true, .File = file.string()});
                // The runner has said where a journey failed; the frames up to there count all the same.
                if (!runner.Run(steps)) ++failed;
                const std::vector<double>& seconds = runner.Frames().Seconds();
                for (const double frame : seconds) all.push_back(frame * 1000);
                if (!entry.empty())
                    entryMilliseconds = std::max(entryMilliseconds, runner.Frames().LongestWait(entry) * 1000);
            }
        }
    }
    Logger::SetEcho(true);
    state.counters["failed"] = failed;
    state.counters["frames"] = static_cast<double>(all.size());
    state.counters["p50_ms"] = Percentile(all, 0.5);
    state.counters["p99_ms"] = Percentile(all, 0.99);
    state.counters["worst_ms"] = Percentile(all, 1);
    if (!entry.empty()) state.counters["entry_ms"] = entryMilliseconds;
    state.counters["peak_MiB"] = StatusMebibytes("VmHWM");
    state.counters["resident_MiB"] = StatusMebibytes("VmRSS");
    state.counters["held_MiB"] = HeldMebibytes();
}

// Every kind of question: the sample's first scenario, and the journeys named after the questions. The peak memory is
// that of the process so far, so the main road, from the start to a result and a restart, runs best on its own.
BENCHMARK_CAPTURE(Frames, questions, {"first_scenario", "questions"})
    ->Name("journey/frames")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
// The conversations with the characters: the 3D stage drawn into each dialogue question, from the map to the results.
BENCHMARK_CAPTURE(Frames, dialogue, {"dialogue"}, "tap @ScenarioIntroductionPanel/Play")
    ->Name("journey/dialogue_frames")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Frames, main_road, {"first_scenario"})
    ->Name("journey/main_road")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The 3D scenario in the set, on its own, so that its peak memory is its own.
BENCHMARK_CAPTURE(Frames, mission, {"mission"}, "tap @ScenarioIntroductionPanel/Play")
    ->Name("journey/mission_frames")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace Praxim
