#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/log/DebugLevel.h"
#include "framework/services/launch/AutoInitializer.h"

namespace Praxim {

class Image;
class TextGraphic;

/// Counts the number in the text on its object up to a target, at a speed in units a second.
class IntAnimator final : public Component {
public:
    static void Describe(TypeBuilder<IntAnimator>& type);

    void SetTarget(int value) { TargetValue = value; }
    /// Shows 0 and aims there; the count itself stays.
    void Resett();

    float Speed = 100;
    int TargetValue = 0;
    int ActualValue = 0;

private:
    void OnUpdate() override;
    TextGraphic* Target();

    Ref<TextGraphic> targetText;
};

/// Gives the image on its object a fixed alpha, from 0 to 255, at the moments the scene picks.
class ImageAlpha final : public Component, public IInitializable {
public:
    static void Describe(TypeBuilder<ImageAlpha>& type);

    /// Keeps red, green and blue.
    void SetAlpha();
    void Initialize() override;

    DebugLevel TraceLevel = DebugLevel::Off;
    int Alpha = 255;
    bool SetOnStart = false;
    bool SetOnAwake = false;
    bool SetOnInit = false;
    bool SetDelayed = false;
    float Delay = 0;
    /// Every frame in which it differs.
    bool Continuous = false;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    Image* Target();

    Ref<Image> image;
};

}  // namespace Praxim
