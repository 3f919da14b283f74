#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "app/shell/router/QuizGUI.h"
#include "tools/bench/BenchEngine.h"

namespace Praxim {
namespace {

/// The application's bars around two pages of a full screen of content each, after their first frame.
class Shell {
public:
    explicit Shell(BenchEngine& engine) {
        BenchEngine::CreateStyledCanvas(R"(
  <QuizGUI bottomBar="@BottomBar" topBar="@TopBar"/>
  <Object>
    <VerticalLayout/>
    <Object id="TopBar" template="chrome/TopBar"/>
    <Object name="Pages">
      <LayoutElement flexibleHeight="1"/>
      <Object name="StartPage" template="bench/Page"/>
      <Object name="HighscorePage" template="bench/Page"/>
    </Object>
    <Object id="BottomBar" template="chrome/BottomBar"/>
  </Object>)");
        engine.Step();
        QuizGUI::Instance().ShowPage("StartPage");
        engine.Step();
    }
};

/// One page for the other and back, with the frame after each: what a tap on the bottom bar costs.
void SwitchPages(benchmark::State& state) {
    BenchEngine engine(&RegisterApplication);
    const Shell shell(engine);
    QuizGUI& router = QuizGUI::Instance();
    for (auto _ : state) {
        router.ShowPage("HighscorePage");
        engine.Step();
        router.ShowHome();
        engine.Step();
    }
    if (!router.CurrentPage() || router.CurrentPage()->PageName() != "StartPage") state.SkipWithError("Not at home");
}

/// A frame in which nothing changes.
void Idle(benchmark::State& state) {
    BenchEngine engine(&RegisterApplication);
    const Shell shell(engine);
    for (auto _ : state) engine.Step();
}

BENCHMARK(SwitchPages)->Name("shell/switch_pages")->Unit(benchmark::kMicrosecond);
BENCHMARK(Idle)->Name("shell/idle")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Praxim
