#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "framework/foundation/execution/IDeferredExecution.h"

namespace Praxim {

class CanvasGroup;
class Image;

/// Three dots that hop in two waves, over and over, while something is being worked on. Wave times are percentages
/// of a cycle of one and a half seconds.
class DotsWidget final : public Component {
public:
    static constexpr float Duration = 1.5f;

    static void Describe(TypeBuilder<DotsWidget>& type);

    /// Starts the waves again from the beginning.
    void PlaySequence();
    /// The same, for a button of the scene.
    void TestRebuildSequence() { PlaySequence(); }
    static float GetDuration(float percentage) { return percentage / 100 * Duration; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void InsertJump(Transform& dot, int at);

    Vector3 distance{0, 15, 0};
    Ref<Transform> leftDot, middleDot, rightDot;
    bool fadeIn = false;
    Ref<CanvasGroup> dotsCanvasGroup;
    Ease inEase = Ease::InQuad, outEase = Ease::OutBack;
    int firstWaveStart = 40, secondWaveStart = 70, timeBetweenWaveSegments = 5, waveDuration = 15;

    Sequence seq;
    Tween fadeTween;
    /// Taken once, so that a dot caught in the air is not taken for one at rest.
    std::optional<float> originalHeight;
    ExecutionHandle starting, fading;
};

/// Makes the image on its object blink for as long as it plays.
class Blinker final : public Component {
public:
    static void Describe(TypeBuilder<Blinker>& type);

    /// Fades in over half the time and out over the other half, for ever.
    static Sequence SetUpBlinker(Image& image, float duration, Ease inEase, Ease outEase);

    void RestartBlinker();
    /// Back to the start, unseen.
    void PauseBlinker();
    void PlayBlinker();

private:
    void OnCreated() override;

    float blinkDuration = 0.7f;
    Ease inEase = Ease::InQuad, outEase = Ease::OutQuad;
    Sequence blinker;
    Ref<Image> image;
};

}  // namespace Praxim
