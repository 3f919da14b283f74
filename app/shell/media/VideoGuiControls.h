#pragma once

#include <optional>

#include "engine/scene/Component.h"

namespace Praxim {

class Button;
class FullscreenPanel;
class Slider;
class Text;
class VideoController;

/// The play and pause buttons, the position slider and the time line of a video. They show for a while after each
/// touch, and a drag of the slider seeks once it has rested for a moment.
class VideoGuiControls final : public Component {
public:
    /// Of quiet after the last movement of the slider, before it seeks.
    static constexpr float SeekDelay = 0.2f;

    static void Describe(TypeBuilder<VideoGuiControls>& type);

    void Initialize(VideoController& controller);
    void UnInitialize(VideoController& controller);

    void Play();
    void Pause();
    /// Controls that a tap shows are brought whole into view, where the video sits in a scroller that cuts them.
    void ToggleVisibility();
    void ResetVisibilityTime() { showControlsDurationLeft = showControlsDuration; }
    void OnSliderChanged();
    void ShowControls(bool show);

    /// The slider's position, 0 to 1.
    float SliderTime() const;

private:
    void OnUpdate() override;

    void SetIsPlaying(bool playing);
    void OnVideoPrepared();
    void RunSeek();
    void UpdateTimeline(bool moveSlider);
    void UpdateButtons();

    float showControlsDuration = 2;
    bool isVisible = false;
    Ref<FullscreenPanel> controlPanel;
    Ref<Button> playButton;
    Ref<Button> pauseButton;
    Ref<Slider> seekSlider;
    Ref<Text> text;
    Ref<VideoController> videoController;
    float showControlsDurationLeft = 0;
    std::optional<double> lastSeekRequest;
    std::optional<float> seekTarget;
    bool updatingSliderViaCode = false;
};

}  // namespace Praxim
