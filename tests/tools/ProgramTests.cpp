#include <cstdlib>
#include <regex>
#include <set>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "engine/platform/Files.h"

namespace Praxim {
namespace {

using testing::HasSubstr;

class ProgramTest : public testing::Test {
protected:
    /// Runs a shell command in an empty folder, with the programs on the path. Returns its exit status.
    int Run(std::string_view command, std::string_view input = {}) {
        Files::Write(folder.Path() / "input", input);
        const int status =
            std::system(fmt::format("cd '{}' && PATH='{}':$PATH {} <input >output 2>&1", folder.Path().string(),
                                    (Files::InstallFolder() / "bin").string(), command)
                            .c_str());
        output = Files::Read(folder.Path() / "output");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static size_t Count(std::string_view text, std::string_view part) {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    Files::TemporaryFolder folder;
    std::string output;
};

TEST_F(ProgramTest, AFailedStepEndsTheJourneyWithItsLineADumpAndAScreenshot) {
    EXPECT_EQ(Run("praxim-drive --size 270x480 -", "scene Gallery\n\ntype \"lost\" # no field\nshot later"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("3: type \"lost\""), HasSubstr("Send <Button, disabled>")));
    EXPECT_TRUE(exists(folder.Path() / "failure.png"));
    EXPECT_FALSE(exists(folder.Path() / "later.png"));
    // A wait for a painted web page where none is on show ends the journey so too.
    EXPECT_EQ(Run("praxim-drive --size 270x480 -", "scene Gallery\npainted"), 1);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("2: painted"), HasSubstr("no web page on show has been painted")));
}

TEST_F(ProgramTest, ALoggedErrorFailsTheJourneyUnlessItIsAllowed) {
    EXPECT_EQ(Run("praxim-drive -", "scene FaultyControl\ntap @Faulty"), 1);
    EXPECT_THAT(output, HasSubstr("an error was logged"));
    EXPECT_EQ(Run("praxim-drive -", "allow \"NullReference\"\nscene FaultyControl\ntap @Faulty"), 0) << output;
}

TEST_F(ProgramTest, AMalformedJourneyIsRefusedBeforeItsFirstStep) {
    for (const std::string line : {"jump", "tap Send", "tap \"Send", "drag @a", "sleep -1", "key Hyper+A"}) {
        EXPECT_NE(Run("praxim-drive -", "scene Gallery\ndump\n" + line), 0) << line;
        EXPECT_THAT(output, testing::AllOf(HasSubstr("3: "), testing::Not(HasSubstr("TopBar"))));
    }
}

TEST_F(ProgramTest, TheBundlerPacksACharacterAndRefusesOneThatTheApplicationCouldNotRead) {
    const std::string character = (Files::InstallFolder() / "test-resources/Models/Characters/Tester.glb").string();
    EXPECT_EQ(Run(fmt::format("praxim-bundle Actors/Tester.bundle '{}'", character)), 0) << output;
    EXPECT_TRUE(Files::Read(folder.Path() / "Actors/Tester.bundle").starts_with("PK"));

    Files::Write(folder.Path() / "Broken.glb", Files::Read(character).substr(0, 100));
    EXPECT_EQ(Run("praxim-bundle Broken.bundle Broken.glb"), 1);
    EXPECT_THAT(output, HasSubstr("praxim-bundle: Broken.glb: "));
    EXPECT_FALSE(exists(folder.Path() / "Broken.bundle"));
}

TEST_F(ProgramTest, WithNoDisplayTheApplicationSaysSoInOneLine) {
    EXPECT_EQ(Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER praxim"), 1);
    EXPECT_THAT(output, testing::MatchesRegex("praxim: There is no display[^\n]*\n"));
}

TEST_F(ProgramTest, TheViewShowsTheTestsOwnScenesWithTheirViewModels) {
    ASSERT_TRUE(std::getenv("DISPLAY")) << "The window needs a display: use xvfb-run.";
    constexpr char script[] = R"(
        praxim-view Binding >view 2>&1 & view=$!
        timeout 60 bash -c "until grep -q 'The first frame took' view || ! kill -0 $view; do sleep 0.1; done"
        kill -TERM $view; wait $view; status=$?; cat view; exit $status)";
    Files::Write(folder.Path() / "window", script);
    EXPECT_EQ(Run("bash window"), 0) << output;
    EXPECT_THAT(output, HasSubstr("\"Forms sent: 0\""));
}

TEST_F(ProgramTest, TheViewOpensTheDeveloperScenes) {
    ASSERT_TRUE(std::getenv("DISPLAY")) << "The window needs a display: use xvfb-run.";
    for (const auto [scene, shown] :
         {std::pair{"developer/PanelFlow", "Your first shift"},
          {"developer/MinigamePanels", "Choose below what to play on the framework's panels."},
          {"developer/Testers", "Bound from a view model"}}) {
        const std::string script = fmt::format(R"(
            praxim-view {} >view 2>&1 & view=$!
            timeout 60 bash -c "until grep -q 'The first frame took' view || ! kill -0 $view; do sleep 0.1; done"
            sleep 1; kill -TERM $view; wait $view; status=$?; cat view; exit $status)",
                                               scene);
        Files::Write(folder.Path() / "window", script);
        EXPECT_EQ(Run("bash window"), 0) << output;
        EXPECT_THAT(output, HasSubstr(shown)) << scene;
    }
}

/// The start of a script that opens a scene in praxim-view on a display of its own, with the window in $window and the
/// process in $view.
std::string OwnWindow(std::string_view scene) {
    return fmt::format(R"(
        Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>display 2>/dev/null & xserver=$!
        trap 'kill $xserver' EXIT
        timeout 60 bash -c 'until [[ -s display ]]; do sleep 0.1; done'
        export DISPLAY=:$(cat display)
        praxim-view {0} >view 2>&1 & view=$!
        window=$(timeout 60 xdotool search --sync --name "Praxim: {0}" | head -1)
        timeout 60 bash -c 'until grep -q "The first frame took" view; do sleep 0.1; done')",
                       scene);
}

/// The window system's own input, sent by xdotool to a window on a display of the test's own. On the one that the other
/// tests share, a web page in one of them may be dragging, and its drag picture follows the pointer and takes the taps.
TEST_F(ProgramTest, TheGalleryAnswersInARealWindowAndDrawsNothingAtRest) {
    // The tap on the field and the keys reach the view while it is held still, as when a busy machine gives it no
    // time between them: it reads them in one batch, and the keys must still become the field's text.
    const std::string script = OwnWindow("Gallery") + R"(
        tap() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
        kill -STOP $view; tap 270 216; xdotool type --delay 20 "Ab Cd"; kill -CONT $view
        tap 150 470; tap 66 640
        sleep 4; kill -TERM $view; wait $view; status=$?; cat view; exit $status)";
    Files::Write(folder.Path() / "window", script);
    EXPECT_EQ(Run("bash window"), 0) << output;
    EXPECT_THAT(output, testing::AllOf(HasSubstr("value \"Ab Cd\""), HasSubstr("<Toggle off>"),
                                       testing::ContainsRegex("Drew [0-9]+ of [0-9]+ frames, the last [1-9]")));
    // The night shift, and the rules read.
    EXPECT_EQ(Count(output, "<Toggle on>"), 2);
}

/// The start of a script that opens a scene in praxim-view on the touch display that it runs on
/// (tools/scripts/touch-display), with the window in $window, its place in $X and $Y, and the process in $view.
std::string TouchWindow(std::string_view scene) {
    return fmt::format(R"(
        praxim-view {0} >view 2>&1 & view=$!
        window=$(timeout 60 xdotool search --sync --name "Praxim: {0}" | head -1)
        timeout 60 bash -c 'until grep -q "The first frame took" view; do sleep 0.1; done'
        eval $(xdotool getwindowgeometry --shell "$window"))",
                       scene);
}

/// Touches of the window system's own, from a touch screen of a display of the test's own
/// (tools/scripts/touch-display): two fingers that spread over the plate pinch it larger, and one finger drags the list
/// along.
TEST_F(ProgramTest, TwoFingersPinchAPlateAndOneDragsAListInARealWindow) {
    const std::string script = TouchWindow("TouchGallery") + R"script(
        finger() { echo "$1 $2 $((X + $3)) $((Y + $4))" >"$PRAXIM_TOUCH"; sleep 0.05; }
        finger down 1 250 180; finger down 2 290 180
        for step in 1 2 3 4 5 6 7 8; do finger move 1 $((250 - 8 * step)) 180; finger move 2 $((290 + 8 * step)) 180; done
        finger up 1 186 180; finger up 2 354 180
        sleep 0.5
        finger down 3 270 900
        for step in 1 2 3 4 5 6 7 8 9 10; do finger move 3 270 $((900 - 30 * step)); done
        finger up 3 270 600
        sleep 1; kill -TERM $view; wait $view; status=$?; cat view; exit $status)script";
    Files::Write(folder.Path() / "window", script);
    ASSERT_EQ(Run("touch-display bash window"), 0) << output;
    std::smatch plate;
    ASSERT_TRUE(std::regex_search(output, plate, std::regex("Plate[^\\n]* ([0-9.]+)x([0-9.]+)"))) << output;
    EXPECT_GT(std::stof(plate[1]), 300) << output;
    EXPECT_THAT(output, testing::Not(HasSubstr("\"Row 1\""))) << "the list was dragged past its first row";
}

/// A finger on the touch screen of a display of the test's own carries a crate of the 3D world through the drag
/// manager: let go on the floor, it goes back where it stood (so that the next touch there finds it); let go over the
/// pallet, it is set down there.
TEST_F(ProgramTest, AFingerCarriesACrateOntoAPalletInARealWindowAndOneLetGoElsewhereGoesBack) {
    const std::string script = TouchWindow("DragGallery") + R"script(
        read crateX crateY palletX palletY < <(sed -n 's/.*The crate is at \([0-9]*\) \([0-9]*\), the pallet at \([0-9]*\) \([0-9]*\)\..*/\1 \2 \3 \4/p' view)
        finger() { echo "$1 1 $((X + $2)) $((Y + $3))" >"$PRAXIM_TOUCH"; sleep 0.05; }
        carry() {
            finger down $1 $2
            for step in 1 2 3 4 5 6 7 8 9 10; do finger move $(($1 + ($3 - $1) * step / 10)) $(($2 + ($4 - $2) * step / 10)); done
            sleep 0.3; finger up $3 $4; sleep 0.5
        }
        carry $crateX $crateY $((crateX - 150)) $((crateY + 200))
        carry $crateX $crateY $palletX $palletY
        sleep 1; kill -TERM $view; wait $view; status=$?; cat view; exit $status)script";
    Files::Write(folder.Path() / "window", script);
    ASSERT_EQ(Run("touch-display bash window"), 0) << output;
    EXPECT_THAT(output, HasSubstr("\"Dropped on the pallet: 1 · Back in place: 1 · Clicked: 0\"")) << output;
}

/// The mouse of xdotool clicks at a corner of the window, where nothing stands; once the key L has locked the cursor,
/// the same click reaches the crate in the middle of the screen.
TEST_F(ProgramTest, WithTheCursorLockedAClickInARealWindowReachesTheObjectInTheMiddle) {
    const std::string script = OwnWindow("DragGallery") + R"(
        xdotool mousemove --window "$window" 40 600 click 1; sleep 0.5
        xdotool key L; sleep 0.5
        xdotool mousemove --window "$window" 40 600 click 1; sleep 0.5
        sleep 1; kill -TERM $view; wait $view; status=$?; cat view; exit $status)";
    Files::Write(folder.Path() / "window", script);
    EXPECT_EQ(Run("bash window"), 0) << output;
    EXPECT_THAT(output, HasSubstr("\"Dropped on the pallet: 0 · Back in place: 0 · Clicked: 1\"")) << output;
}

TEST_F(ProgramTest, TheViewTurnsAboutA3DSceneOnADragAndComesNearerWithTheWheel) {
    const std::string script = OwnWindow("WorldGallery") + R"(
        xdotool mousemove --window "$window" 200 400 mousedown 1; sleep 0.3
        xdotool mousemove --window "$window" 300 400; sleep 0.3
        xdotool mousemove --window "$window" 400 400 mouseup 1; sleep 0.3
        for turn in 1 2 3; do xdotool click --window "$window" 4; sleep 0.1; done
        sleep 1; kill -TERM $view; wait $view; status=$?; cat view; exit $status)";
    Files::Write(folder.Path() / "window", script);
    EXPECT_EQ(Run("bash window"), 0) << output;
    // It starts 9 m from the middle of the scene, at x = 0, and is dragged round and brought nearer.
    const std::smatch at = [&] {
        std::smatch match;
        std::regex_search(output, match, std::regex("The free camera ended at (\\S+) (\\S+) (\\S+)\\."));
        return match;
    }();
    ASSERT_EQ(at.size(), 4u) << output;
    EXPECT_GT(std::abs(std::stof(at[1])), 1) << output;
    EXPECT_THAT(output, testing::ContainsRegex("Drew [0-9]+ of [0-9]+ frames"));
}

TEST_F(ProgramTest, TheViewOpensTheWarehouseSetWithItsSunAndNavigation) {
    const std::string script = OwnWindow("set/Warehouse") + R"(
        sleep 1; kill -TERM $view; wait $view; status=$?; cat view; exit $status)";
    Files::Write(folder.Path() / "window", script);
    EXPECT_EQ(Run("bash window"), 0) << output;
    EXPECT_THAT(output, testing::ContainsRegex("Drew [1-9][0-9]* of [0-9]+ frames"));
    EXPECT_THAT(output, testing::Not(HasSubstr("error")));
}

TEST_F(ProgramTest, TheStageTalksInARealWindowAndTurnsOnADrag) {
    // The window's own pixels, as the display shows them, before and after a drag that turns the stage's camera.
    const std::string script = OwnWindow("stage/Stage") + R"(
        eval $(xdotool getwindowgeometry --shell "$window")
        grab() { ffmpeg -loglevel error -f x11grab -video_size ${WIDTH}x${HEIGHT} -i "$DISPLAY+$X,$Y" -frames:v 1 \
                     -f rawvideo -pix_fmt rgb24 -y "$1"; }
        echo "size $WIDTH $HEIGHT"
        sleep 2; grab before
        xdotool mousemove --window "$window" 200 400 mousedown 1; sleep 0.3
        xdotool mousemove --window "$window" 300 400 mouseup 1; sleep 1; grab after
        kill -TERM $view; wait $view; status=$?; cat view; exit $status)";
    Files::Write(folder.Path() / "window", script);
    EXPECT_EQ(Run("bash window"), 0) << output;
    std::smatch size;
    ASSERT_TRUE(std::regex_search(output, size, std::regex("size ([0-9]+) ([0-9]+)"))) << output;
    const int width = std::stoi(size[1]), height = std::stoi(size[2]);
    // The stage fills the upper half of the card; the page around it is one colour.
    const auto colours = [&](const std::string& pixels) {
        std::set<uint32_t> found;
        for (int y = height / 6; y < height / 2; ++y) {
            for (int x = width / 8; x < width * 7 / 8; ++x) {
                const auto* rgb = reinterpret_cast<const unsigned char*>(pixels.data()) + 3 * (y * width + x);
                found.insert(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
            }
        }
        return found;
    };
    const std::string before = Files::Read(folder.Path() / "before"), after = Files::Read(folder.Path() / "after");
    ASSERT_EQ(before.size(), static_cast<size_t>(3 * width * height));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_GT(colours(before).size(), 200u) << "two lit characters in a warehouse";
    EXPECT_NE(before, after) << "the drag turned the camera";
    // It talks and moves, so it draws every frame.
    std::smatch drawn;
    ASSERT_TRUE(std::regex_search(output, drawn, std::regex("Drew ([0-9]+) of ([0-9]+) frames"))) << output;
    EXPECT_GT(std::stoi(drawn[1]), std::stoi(drawn[2]) / 2);
    EXPECT_THAT(output, HasSubstr("Morning! I'm Jonas"));
}

}  // namespace
}  // namespace Praxim
