#include <functional>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/markup/Markup.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/SoftShadow.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/Framework.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "framework/styling/css/CssSources.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

constexpr int RowCount = 1000;

/// A scrolling list whose rows each have a background, a title and a subtitle, after its first frame.
class List {
public:
    explicit List(BenchEngine& engine, std::string_view name = "bench/List", std::string_view row = "bench/Row",
                  const std::function<void(SceneObject& list, SceneObject& row, int index)>& setUp = {})
        : list(Instantiate(Markup::LoadTemplate(name))), rows(list->Find("Window/Rows")) {
        const Ref<SceneObject> rowTemplate = Markup::LoadTemplate(row);
        for (int i = 0; i < RowCount; ++i) {
            Instantiate(rowTemplate, rows);
            Label(i, 0).SetText(fmt::format("Learner number {}", i + 1));
            Label(i, 1).SetText(fmt::format("Goods reception, {} points", 25000 - i * 17));
            if (setUp) setUp(*list, Row(i), i);
        }
        engine.Step();
    }

    SceneObject& Root() const { return *list; }

    SceneObject& Row(int index) const { return rows->Child(index); }
    Text& Label(int row, int line) const { return *Row(row).Child(line).GetComponent<Text>(); }

    /// Keeps it gliding as after a brisk flick, and starts over near the end.
    void Scroll() const {
        const Ref<ScrollView> view = rows->GetComponentInParent<ScrollView>();
        if (view->VerticalPosition() < 0.01f) view->SetVerticalPosition(1);
        view->SetVelocity({0, 4000});
    }

private:
    Ref<SceneObject> list;
    Ref<SceneObject> rows;
};

constexpr int ToneCount = 196;

/// 200 class rules: the page, the row, its two lines, and a tone for each of the rows' states.
std::string ListStyleSheet(std::string_view ink) {
    std::string css = fmt::format(
        ".page {{ background-color: #F3F5FA; }} .row {{ border-radius: 36px; }}"
        " .title {{ font-size: 45px; font-weight: bold; color: {}; }} .subtitle {{ font-size: 39px; color: #566078; "
        "}}\n",
        ink);
    for (int tone = 0; tone < ToneCount; ++tone) {
        css += fmt::format(".tone{} {{ background-color: #{:02X}{:02X}FF; }}\n", tone, 255 - tone, 200 + tone / 4);
    }
    return css;
}

/// The list with a style sheet on its canvas, and a class on each row that picks its colour.
class StyledList : public List {
public:
    explicit StyledList(BenchEngine& engine)
        : List(engine, "bench/StyledList", "bench/StyledRow", [](SceneObject& list, SceneObject& row, int index) {
              if (index == 0) list.GetComponent<StringCssSource>()->SetCSS(ListStyleSheet("#161B2B"));
              row.GetComponent<QuorbleElement>()->SetState(Tone(index));
          }) {}

    static std::string Tone(int index) { return fmt::format("tone{}", index % ToneCount); }
    Color RowColour(int index) const { return Row(index).GetComponent<Image>()->GetColor(); }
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

/// A frame in which nothing changes, with the style sheet in force.
void Idle(benchmark::State& state) {
    BenchEngine engine(&RegisterFramework);
    const StyledList list(engine);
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

/// Changes one row's class, which changes its colour.
void RestyleRow(benchmark::State& state) {
    BenchEngine engine(&RegisterFramework);
    const StyledList list(engine);
    const Color before = list.RowColour(3);
    for (int round = 0; auto _ : state) {
        list.Row(3).GetComponent<QuorbleElement>()->SetState(StyledList::Tone(++round % 2));
        engine.Step();
    }
    if (list.RowColour(3) == before && list.RowColour(4) == before) state.SkipWithError("The row kept its colour");
}

/// Swaps the style sheet for one that differs in a colour, which styles every row again.
void RestyleAll(benchmark::State& state) {
    BenchEngine engine(&RegisterFramework);
    const StyledList list(engine);
    const Ref<StringCssSource> sheet = list.Root().GetComponent<StringCssSource>();
    const std::string sheets[] = {ListStyleSheet("#2447C6"), ListStyleSheet("#161B2B")};
    for (int round = 0; auto _ : state) {
        sheet->SetCSS(sheets[round++ % 2]);
        engine.Step();
    }
    if (list.Label(999, 0).GetColor() == list.Label(999, 1).GetColor()) state.SkipWithError("The rows were not styled");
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
BENCHMARK(RestyleRow)->Name("list/restyle_row")->Unit(benchmark::kMicrosecond);
BENCHMARK(RestyleAll)->Name("list/restyle_all")->Unit(benchmark::kMicrosecond);
BENCHMARK(Scroll)->Name("list/scroll")->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollAndDraw)->Name("list/scroll_and_draw")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Praxim
