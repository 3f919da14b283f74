/*
 * Times the event bus with one message type and three subscribers that add up what they receive,
 * then checks the sum against the iterations.
 */
#include <array>

#include <benchmark/benchmark.h>

#include "framework/events/bus/EventBus.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

struct PointsEarned : EventBus::EventMessage {
    int Points = 1;
};

struct Tally : Trackable {
    void Add(const PointsEarned& message) { total += message.Points; }
    int64_t total = 0;
};

/// Makes one message and delivers it to three handlers.
void Publish(benchmark::State& state) {
    const BenchEngine engine;
    std::array<Tally, 3> tallies;
    for (Tally& tally : tallies) EventBus::Subscribe(&tally, &Tally::Add);
    for (auto _ : state) EventBus::Publish(PointsEarned());
    // Each message carries 1 point, so 500 iterations must leave 500 here. Only the last tally is
    // checked.
    if (tallies.back().total != state.iterations()) state.SkipWithError("Messages were lost.");
}
BENCHMARK(Publish)->Name("bus/publish");

}  // namespace
}  // namespace Praxim
