#include <optional>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/markup/Markup.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/SoftShadow.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/ScrollView.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

constexpr int RowCount = 1000;

/// A scrolling list whose rows each have a background, a title and a subtitle, after its first frame.
class List {
public:
    explicit List(BenchEngine& engine) : rows(Instantiate(Markup::LoadTemplate("bench/List"))->Find("Window/Rows")) {
        const Ref<SceneObject> rowTemplate = Markup::LoadTemplate("bench/Row");
        for (int i = 0; i < RowCount; ++i) {
            Instantiate(rowTemplate, rows);
            Label(i, 0).SetText(fmt::format("Learner number {}", i + 1));
            Label(i, 1).SetText(fmt::format("Goods reception, {} points", 25000 - i * 17));
        }
        engine.Step();
    }

    SceneObject& Row(int index) const { return rows->Child(index); }
    Text& Label(int row, int line) const { return *Row(row).Child(line).GetComponent<Text>(); }

    /// Keeps it gliding as after a brisk flick, and starts over near the end.
    void Scroll() const {
        const Ref<ScrollView> view = rows->GetComponentInParent<ScrollView>();
        if (view->VerticalPosition() < 0.01f) view->SetVerticalPosition(1);
        view->SetVelocity({0, 4000});
    }

private:
    Ref<SceneObject> rows;
};

void Create(benchmark::State& state) {
    std::optional<BenchEngine> engine;
    for (auto _ : state) {
        // A new engine each time, so that no row is helped by what an earlier list left in a cache.
        state.PauseTiming();
        engine.emplace();
        state.ResumeTiming();
        const List list(*engine);
    }
}

void Idle(benchmark::State& state) {
    BenchEngine engine;
    const List list(engine);
    for (auto _ : state) engine.Step();
}

void RetextRow(benchmark::State& state) {
    BenchEngine engine;
    const List list(engine);
    for (int round = 0; auto _ : state) {
        list.Label(3, 0).SetText(fmt::format("Learner with {} stars", ++round));
        engine.Step();
    }
}

void Scroll(benchmark::State& state) {
    BenchEngine engine;
    const List list(engine);
    const Rect atFirst = CanvasSystem::Current().VisibleArea(list.Row(0));
    for (auto _ : state) {
        list.Scroll();
        engine.Step();
    }
    if (CanvasSystem::Current().VisibleArea(list.Row(0)) == atFirst) state.SkipWithError("The list did not move");
}

/// Scrolling with shadows under the rows, drawn and read back, which makes the driver finish.
void ScrollAndDraw(benchmark::State& state) {
    const Window window({.OffScreen = true});
    const auto renderer = Renderer::CreateForOpenGl();
    BenchEngine engine;
    const List list(engine);
    for (int i = 0; i < RowCount; ++i) list.Row(i).AddComponent<SoftShadow>();
    for (auto _ : state) {
        list.Scroll();
        engine.Step();
        CanvasSystem::Current().Draw(*renderer);
        benchmark::DoNotOptimize(renderer->ReadPixels());
    }
}

BENCHMARK(Create)->Name("list/create")->Unit(benchmark::kMillisecond);
BENCHMARK(Idle)->Name("list/idle")->Unit(benchmark::kMicrosecond);
BENCHMARK(RetextRow)->Name("list/retext_row")->Unit(benchmark::kMicrosecond);
BENCHMARK(Scroll)->Name("list/scroll")->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollAndDraw)->Name("list/scroll_and_draw")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Praxim
