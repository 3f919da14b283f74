/*
 * Plays generated films through a VideoController and checks the time text, the slider, the
 * buttons and the way to full screen and back. The scenes are built from markup whose ids join a
 * controller to its picture, its player and its controls. A film is then written into dataFolder
 * and loaded, and frames are stepped until the controller plays. Loading and seeking take some
 * frames to finish, so a test waits with StepUntil before it trusts a state or a time. Log lines
 * count as evidence too: log.Take is compared with the number of times a message should have come.
 */
#include "app/Application.h"
#include "app/shell/media/VideoController.h"
#include "app/shell/media/VideoGuiControls.h"
#include "app/shell/media/VideoManager.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/markup/Markup.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/video/VideoPlayer.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/ui/panels/FullscreenPanel.h"
#include "tests/support/Contrast.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StyledSceneTest.h"
#include "tests/support/TestMedia.h"

namespace Praxim {
namespace {

/// A film of 125 seconds at one picture a second, which the controls play in a small panel.
class VideoControlsTest : public ScreenTest {
protected:
    VideoControlsTest() : ScreenTest(&RegisterApplication) {}

    void SetUp() override {
        ScreenTest::SetUp();
        // The controller refers by "@" to ids that are declared further down, so the names here
        // and the ids below have to change together. The slider reports its moves to
        // OnSliderChanged on the controls, which is the path the dragging test depends on.
        Show(R"(
            <Object name="Video" rect="center 400 300">
              <VideoController videoPlayer="@player" rawImage="@picture" videoGuiControls="@controls"/>
              <Object id="picture"><RawImage/></Object>
              <Object id="player"><VideoPlayer/></Object>
              <Object id="controls">
                <VideoGuiControls seekSlider="@slider" text="@time"/>
                <Object id="slider" rect="bottom 40"><Slider onValueChanged="@controls.OnSliderChanged"/></Object>
                <Object id="time" rect="top 40"><Text/></Object>
              </Object>
            </Object>)");
        controller = Get<VideoController>("Video");
        controls = Get<VideoGuiControls>("controls");
        // With "-g 1" each picture is a key frame, so a seek can land on any second without
        // decoding from an earlier one. One picture a second keeps the long film cheap: 125
        // pictures of 32 by 32.
        const std::string film =
            RenderMedia("-f lavfi -i color=s=32x32:r=1:d=125,format=rgb24 -pix_fmt yuv420p -c:v libx264 -g 1", ".mp4");
        Files::Write(dataFolder.Path() / "film.mp4", film);
        controller->Load(dataFolder.Path() / "film.mp4");
        // A fatal failure here keeps the test body from running, so the tests can take a playing
        // film for granted.
        ASSERT_TRUE(StepUntil([&] { return controller->IsPlaying(); }, 60));
    }

    Ref<VideoController> controller;
    Ref<VideoGuiControls> controls;
};

TEST_F(VideoControlsTest, ShowsThePlayedAndTheWholeTime) {
    EXPECT_EQ(controller->Duration(), 125u);
    // Paused first, so that the time cannot run on between the seek and the reading of the text.
    controller->Pause();
    // Seek takes a fraction of the whole length, not seconds: 61.4 / 125 is 0.4912. The text drops
    // the part of a second, so 61.4 reads 01:01, and the whole 125 seconds read 02:05.
    ASSERT_TRUE(controller->Seek(61.4f / 125));
    ASSERT_TRUE(StepUntil([&] { return !controller->IsSeeking(); }, 60));
    // One more frame after the seek has ended, for the controls to write the new time into the
    // text.
    Step();
    EXPECT_EQ(Get<Text>("time")->GetText(), "01:01 / 02:05");
}

TEST_F(VideoControlsTest, DraggingTheSliderSeeksOnceToWhereItRests) {
    // Clears away what loading the film may have logged, so that the counts below belong to this
    // drag alone.
    log.Take("Seeking");
    const Ref<Slider> slider = Get<Slider>("slider");
    // Three moves, 0.05 seconds apart, stand for one drag. The slider pauses too briefly between
    // them for a seek to start.
    for (const float position : {0.2f, 0.4f, 0.8f}) {
        slider->SetNormalizedValue(position);
        StepSeconds(0.05);
    }
    // Only 0.05 seconds have passed since the last move, so no seek may have begun. The 0.3
    // seconds that follow are rest enough for exactly one, to the last position and not to 0.2 or
    // 0.4.
    EXPECT_EQ(log.Take("Seeking"), 0);
    StepSeconds(0.3);
    EXPECT_EQ(log.Take("Seeking"), 1);
    ASSERT_TRUE(StepUntil([&] { return !controller->IsSeeking(); }, 60));
    // 0.8 of 125 is 100 seconds. The film is still playing and has one picture a second, so
    // anything from 98.5 to 101.5 will do.
    EXPECT_NEAR(controller->Time(), 0.8 * 125, 1.5);
}

TEST_F(VideoControlsTest, ASecondLoadWhilePreparingIsIgnored) {
    // The film from SetUp is playing, so it is stopped before a new load. No frame is stepped
    // between the two loads, which leaves the first still preparing when the second arrives.
    controller->Stop();
    controller->Load("file:///nowhere.mp4");
    controller->Load("file:///elsewhere.mp4");
    EXPECT_EQ(log.Take("Video is preparing, please wait."), 1);
}

/// The controls that the application lays over a video, in a panel of a phone's width, played with a finger.
class VideoTimeLineTest : public ScreenTest {
protected:
    VideoTimeLineTest() : ScreenTest(&RegisterApplication) {}

    /// Scaled as the application's screens are, the video as wide as a question's picture on a phone.
    void ShowVideo() {
        // The scene brings its own canvas and scaler, and its controls come from the template
        // media/VideoControls. Their parts have no ids here, so the tests look them up by type or
        // by the names inside the template.
        Markup::Create(R"(
        <Object name="Canvas"><Canvas/><CanvasScaler/>
          <Object name="Video" rect="center 1476 830">
            <VideoController videoPlayer="@player" rawImage="@picture" videoGuiControls="@controls"/>
            <Object id="picture"><RawImage/></Object>
            <Object id="player"><VideoPlayer/></Object>
            <Object id="controls" rect="bottom 144" template="media/VideoControls"/>
          </Object>
        </Object>)");
        Step();
    }

    /// Plays the film of 125 seconds in it.
    void Play(VideoController& controller) {
        // An ASSERT_TRUE in a helper ends only the helper, and it compiles only because Play
        // returns void. The calling test goes on after a failed wait, with the failure recorded.
        Files::Write(
            dataFolder.Path() / "film.mp4",
            RenderMedia("-f lavfi -i color=s=32x32:r=1:d=125,format=rgb24 -pix_fmt yuv420p -c:v libx264 -g 1", ".mp4"));
        controller.Load(dataFolder.Path() / "film.mp4");
        ASSERT_TRUE(StepUntil([&] { return controller.IsPlaying(); }, 60));
    }
};

TEST_F(VideoTimeLineTest, TheTimeLineFillsTheRoomBetweenTheButtonsAndATapOnItSeeksThere) {
    ShowVideo();
    const Ref<VideoController> controller = Get<VideoController>("Video");
    Play(*controller);
    // With the film paused, the time read at the end is the one the tap chose.
    controller->Pause();
    Get<VideoGuiControls>("controls")->ShowControls(true);
    // Gives the controls time to appear before the slider is measured and tapped.
    StepSeconds(0.5);
    const Ref<Slider> slider = Scenes::FindComponent<Slider>();
    ASSERT_TRUE(slider);
    const Rect line = RectTransformExtensions::GetScreenRect(slider->GetRectTransform());
    // The slider's first child is its track. It has to be as wide as the slider itself, so a
    // template that puts another child first would break this check.
    const Rect track = RectTransformExtensions::GetScreenRect(slider->Object().Child(0).GetRectTransform());
    EXPECT_GT(track.width, 100) << "a track that can be seen";
    EXPECT_FLOAT_EQ(track.width, line.width);

    // Three quarters along the line and halfway down it. For a line that starts at 100 and is 400
    // wide, that is a tap at 400. Of 125 seconds it makes 93.75, give or take 3.
    user.TapAt({line.x + line.width * 0.75f, line.y + line.height / 2});
    StepSeconds(0.5);
    ASSERT_TRUE(StepUntil([&] { return !controller->IsSeeking(); }, 60));
    EXPECT_NEAR(controller->Time(), 0.75 * 125, 3);
}

TEST_F(VideoTimeLineTest, AVideoBeingReadiedShowsNoControlsAndNeverBothItsButtons) {
    ShowVideo();
    const Ref<VideoGuiControls> controls = Scenes::FindComponent<VideoGuiControls>();
    ASSERT_TRUE(controls);
    const Ref<FullscreenPanel> panel = Require(controls->Object().Find("panel")).GetComponent<FullscreenPanel>();
    // Asks for the button's own active flag, which does not depend on the panel being visible.
    // That is how the buttons can be checked while the panel is hidden with an alpha of 0.
    const auto shown = [&](const char* name) { return panel->Object().Find(name)->ActiveSelf(); };
    EXPECT_EQ(panel->State(), TransitionState::Hidden);
    EXPECT_EQ(panel->GetCanvasGroup().Alpha(), 0);
    // Before anything is loaded it does not matter which of the two buttons is active, only that
    // exactly one is.
    EXPECT_NE(shown("play"), shown("pause"));

    Play(*Get<VideoController>("Video"));
    EXPECT_TRUE(shown("pause"));
    EXPECT_FALSE(shown("play"));
}

/// A video in a panel, on a scene that can show it full screen.
class FullscreenVideoTest : public StyledSceneTest {
protected:
    void SetUp() override {
        // The overlay template stands beside the video, not inside it, as full screen shows the
        // picture in an object of its own.
        BootOn(R"(
            <Object name="Video" rect="center 400 300">
              <VideoController videoPlayer="@player" rawImage="@picture" videoGuiControls="@controls"/>
              <Object id="picture"><RawImage/></Object>
              <Object id="player"><VideoPlayer/></Object>
              <Object id="controls" template="media/VideoControls"/>
            </Object>
            <Object template="overlays/FullscreenVideo"/>)");
        controller = Get<VideoController>("Video");
        // Two seconds at ten pictures a second: long enough to switch to full screen and back,
        // short enough for a test to wait for the end.
        Files::Write(dataFolder.Path() / "film.mp4",
                     RenderMedia("-f lavfi -i color=s=32x32:r=10:d=2,format=rgb24 -pix_fmt yuv420p", ".mp4"));
        controller->Load(dataFolder.Path() / "film.mp4");
        ASSERT_TRUE(StepUntil([&] { return controller->IsPlaying(); }, 60));
    }

    Ref<VideoController> controller;
};

TEST_F(FullscreenVideoTest, TheVideoIsLentToTheWholeScreenAndComesBack) {
    VideoManager& manager = VideoManager::Instance();
    EXPECT_FALSE(manager.IsFullscreen());
    controller->SwitchToFullscreen();
    // Half a second leaves the film running. Waiting past its two seconds would end full screen by
    // itself, before ExitFullscreen is called.
    StepSeconds(0.5);
    EXPECT_TRUE(manager.IsFullscreen());
    EXPECT_FALSE(Get<VideoGuiControls>("controls")->Enabled());
    // The same texture is compared, not a copy: the overlay shows what the one player draws while
    // the controls in the panel are switched off.
    EXPECT_EQ(Get<RawImage>("rotatedPicture")->GetTexture(), controller->Player().GetTexture());
    // The phone's display is upright and the picture on its side.
    EXPECT_EQ(log.Take("Width: 1920 Height: 1080 Rotated?: true"), 1);
    EXPECT_EQ(log.Take("After Setting rendertexture"), 1);

    manager.ExitFullscreen();
    StepSeconds(0.5);
    EXPECT_FALSE(manager.IsFullscreen());
    EXPECT_TRUE(Get<VideoGuiControls>("controls")->Enabled());
}

TEST_F(FullscreenVideoTest, TheTimeReadsOverAnyPicture) {
    const Ref<VideoGuiControls> controls = Get<VideoGuiControls>("controls");
    controls->ShowControls(true);
    StepSeconds(0.5);
    const Ref<Text> time = controls->Object().GetComponentInChildren<Text>();
    ASSERT_TRUE(time);
    // The shade is the image on the text's parent. It may let the picture through, so the contrast
    // is measured against the shade laid over a picture by its alpha, here over white and over a
    // pale blue.
    const Color shade = time->Object().Parent()->GetComponent<Image>()->GetColor();
    for (const Color picture : {Color::White(), Color::FromHtml("#DCE6FF").value()}) {
        EXPECT_GE(Contrast(time->GetColor(), Over(picture, shade, shade.a)), 4.5);
    }
}

TEST_F(FullscreenVideoTest, EscapeEndsFullScreenFirst) {
    // The result is not needed; the call makes sure that the QuizGUI is there before Escape is
    // pressed.
    QuizGUI::Instance();
    controller->SwitchToFullscreen();
    StepSeconds(0.5);
    user.Press(Key::Escape);
    StepSeconds(0.5);
    // One press may do one thing only: full screen ends, and the application is not asked to quit.
    EXPECT_FALSE(VideoManager::Instance().IsFullscreen());
    EXPECT_FALSE(engine->IsQuitRequested());
}

TEST_F(FullscreenVideoTest, ATapOnTheWholeScreenShowsItsControlsAgain) {
    // A paused video that is switched to full screen shows nothing but its picture, so a tap has to bring the
    // controls, with their way back, where a finger has no back key.
    controller->Pause();
    controller->SwitchToFullscreen();
    StepSeconds(1);
    const Target controls("@FullscreenVideoRotated/panel");
    EXPECT_FALSE(Person::Sees(controls));

    user.TapAt({270, 480});
    StepSeconds(0.5);
    EXPECT_TRUE(Person::Sees(controls));
    user.Tap("@FullscreenVideoRotated/play");
    // The button belongs to the overlay, yet it is the controller in the panel that has to play
    // again.
    EXPECT_TRUE(StepUntil([&] { return controller->IsPlaying(); }, 5));
}

TEST_F(FullscreenVideoTest, TheEndOfTheVideoEndsFullScreen) {
    controller->SwitchToFullscreen();
    // Nobody calls ExitFullscreen here. The wait of up to 10 leaves ample room for a film of two
    // seconds, after which the video must not start over in its panel.
    EXPECT_TRUE(StepUntil([&] { return !VideoManager::Instance().IsFullscreen(); }, 10));
    EXPECT_FALSE(controller->IsPlaying());
}

}  // namespace
}  // namespace Praxim
