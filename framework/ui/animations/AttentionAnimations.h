#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Praxim {

/// Swells the font of the text on its object, and lets it shrink back.
class BulgeTextEffect final : public Component {
public:
    static void Describe(TypeBuilder<BulgeTextEffect>& type);

    void OnChanged();

private:
    float bulgeAmount = 8;
    /// One way.
    float duration = 0.3f;

    float startSize = 0;
    Tween bulge;
};

/// Rocks its object from side to side, and leaves it upright.
class RockingAnimation final : public Component {
public:
    static void Describe(TypeBuilder<RockingAnimation>& type);

    void Play();

private:
    Tween TurnTo(float degrees, float duration);

    float periodDuration = 0.01f;
    float angleDelta = 15;
    int rockingTimes = 5;
    Ease easingType = Ease::InOutSine;
    bool debug = false;

    Tween rocking;
};

class ConstantRotation final : public Component {
public:
    static void Describe(TypeBuilder<ConstantRotation>& type);

    float DegreesPerSecond = 0;

private:
    void OnUpdate() override;

    Vector3 rotationAxis{0, 0, 1};
};

/// Blinks the panel on its object each time that has been shown.
class PresentationBlink final : public Component {
public:
    static void Describe(TypeBuilder<PresentationBlink>& type);

private:
    void OnCreated() override;
    void Blink();

    float alphaAmount = 0.8f;
    int loops = 3;
    float totalTime = 0.4f;

    Tween blinking;
};

}  // namespace Praxim
