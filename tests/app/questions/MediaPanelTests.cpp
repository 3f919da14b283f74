/*
 * Gives media elements to two panels made from one template and checks what they show and whether
 * they stay visible. One turns itself off when there is nothing to see, the other is told to stay.
 * Pictures and the notice for a missing video come with a delay, so the tests wait for them.
 */
#include "app/shell/media/MediaPanel.h"
#include "engine/markup/Markup.h"
#include "engine/scene/SceneObject.h"
#include "framework/minigames/model/MediaElement.h"
#include "tests/app/questions/QuestionTest.h"

namespace Praxim {
namespace {

/// The media panel of the questions, with the sample's pictures among the packaged ones.
class MediaPanelTest : public QuestionTest {
protected:
    std::string_view SceneObjects() const override {
        return R"(<Object name="Shown" template="media/MediaPanel"/>
                  <Object name="Kept" template="media/MediaPanel"><MediaPanel leaveVisibleIfNoMedia="true"/></Object>)";
    }

    Ref<MediaPanel> Panel(std::string_view name) { return Get<MediaPanel>(name); }
};

TEST_F(MediaPanelTest, APictureIsShownAndASoundAloneShowsNothing) {
    const Ref<MediaPanel> shown = Panel("Shown");
    const Ref<MediaPanel> kept = Panel("Kept");
    MediaElement picture;
    picture.Image = "exit-blocked";
    shown->SetMediaElement(picture);
    ASSERT_TRUE(StepUntil([&] { return shown->Sprite() != nullptr; }));
    EXPECT_TRUE(shown->HasImage());
    EXPECT_FALSE(shown->HasVideo());
    // Drops the picture, so the sound that follows is not judged with an old sprite still in
    // place.
    shown->Unload();
    EXPECT_FALSE(shown->Sprite());

    MediaElement sound;
    sound.Audio = "fire-alarm";
    shown->SetMediaElement(sound);
    kept->SetMediaElement(sound);
    Step();
    EXPECT_FALSE(shown->Object().ActiveSelf());
    EXPECT_TRUE(kept->Object().ActiveSelf());
    EXPECT_FALSE(kept->HasImage());
}

TEST_F(MediaPanelTest, AVideoThatCannotBeHadSaysSo) {
    MediaElement video;
    video.Video = "nowhere";
    Panel("Shown")->SetMediaElement(video);
    // True because a video was asked for, even though none can be found.
    EXPECT_TRUE(Panel("Shown")->HasVideo());
    EXPECT_TRUE(StepUntil([&] { return Panel("Shown")->ShowVideoNotFound(); }));
}

}  // namespace
}  // namespace Praxim
