#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Praxim {

class AudioDistortionFilter;
class AudioLowPassFilter;
class AudioSource;
class Camera;
class Transform;

/// Grows a background plane in front of a camera, step by step, until it just fills the camera's view, so that the
/// picture on it covers the whole frame whatever the shape of the screen. The fit is tested with rays through the
/// middles of the whole view's edges, so the plane needs a collider. It fits once, when it starts.
class DynamicDialogBackground final : public Component {
public:
    enum class Scalers { Uniform = 0, PerAxis = 1 };

    static void Describe(TypeBuilder<DynamicDialogBackground>& type);

    void FindScale();

    Scalers Scaler = Scalers::Uniform;
    Ref<Praxim::Camera> Camera;
    Ref<Transform> Background;
    /// Would draw the test rays in a scene editor; there is none here.
    bool ShowDebugging = false;
    /// What the scale grows by in a step.
    float Precision = 1.1f;
    /// Steps at most, per axis for `PerAxis`.
    float Itterations = 100;

private:
    void OnFirstFrame() override { FindScale(); }
    void UniformScale();
    void PerAxisScale();
    /// Whether the ray from the camera through a viewport point hits the background's own collider.
    bool Hits(Vector3 viewportPoint) const;

    Vector3 _left{0, 0.5f, 0};
    Vector3 _right{1, 0.5f, 0};
    Vector3 _bot{0.5f, 0, 0};
    Vector3 _top{0.5f, 1, 0};
};

/// Gives every dialog line a muffled, distorted sound: keeps the low-pass filter of the dialog voice at 1500 Hz and
/// its distortion on while it exists, and switches both off again when it goes.
class AddAudioFilter final : public Component {
public:
    static constexpr float CutoffFrequency = 1500;

    static void Describe(TypeBuilder<AddAudioFilter>& type);

    /// Switches the filters on when something else switched the low-pass filter off.
    void AnableFilters();

private:
    void OnFirstFrame() override;
    void OnUpdate() override { AnableFilters(); }
    void OnDestroyed() override;

    Ref<AudioSource> dialogSource;
    Ref<AudioLowPassFilter> lowPass;
    Ref<AudioDistortionFilter> distortion;
};

}  // namespace Praxim
