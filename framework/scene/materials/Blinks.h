#pragma once

#include <vector>

#include "framework/scene/materials/StandardShaderTween.h"

namespace Praxim {

/// Something that can blink to draw the learner's eye, switched from event bindings.
class IBlinkControl {
public:
    virtual bool IsBlinking() const = 0;
    /// Starts when true, stops when false.
    virtual void SetBlinkingState(bool shouldBlink) {
        if (shouldBlink) {
            StartBlinking();
        } else {
            StopBlinking();
        }
    }
    virtual void StartBlinking() = 0;
    virtual void StopBlinking() = 0;
    /// Stops while blinking, and starts otherwise.
    virtual void ToggleBlinking() { SetBlinkingState(!IsBlinking()); }

protected:
    ~IBlinkControl() = default;
};

/// A blink control over materials, which a group can drive.
class ProxiableBlinkControl : public StandardShaderTweenBase, public IBlinkControl {
public:
    static void Describe(TypeBuilder<ProxiableBlinkControl>& type);
};

/// Makes its object's materials pulse for ever between their own colour and a target colour, in the main colour,
/// the emission or both, until it is stopped; stopping gives back the colours from before.
class StandardShaderBlink final : public ProxiableBlinkControl {
public:
    static void Describe(TypeBuilder<StandardShaderBlink>& type);

    enum class TweenType { To, From };
    enum class MaterialColorOverride { None, AlphaOnly, ColorOnly, ColorAndAlpha };
    enum class TweenEnabledState { Enabled, Disabled };

    bool IsBlinking() const override;
    /// From the start of the pulse; nothing happens while it plays.
    void StartBlinking() override;
    void StopBlinking() override;
    /// Rebuilds the pulse from the present settings, keeping its place.
    void ReconfigureTweens();

    TweenType type = TweenType::To;
    /// Of one half of the pulse.
    float duration = 1;
    Easing easing = Easing::InOutSine;
    MaterialColorOverride colorTween = MaterialColorOverride::ColorOnly;
    Color targetColor = Color::FromBytes(132, 34, 106);
    MaterialColorOverride overrideMaterialColor = MaterialColorOverride::None;
    Color materialOverrideColor = Color(1, 0, 0);
    TweenEnabledState emissionTween = TweenEnabledState::Disabled;
    Color targetEmissionColor = Color::FromBytes(132, 34, 106);
    MaterialColorOverride overrideEmissionColor = MaterialColorOverride::None;
    Color materialEmissionOverrideColor = Color(1, 0, 0);

protected:
    void OnAwake() override;

private:
    void ConfigureTweens();
    /// One material's tween of one colour property.
    Tween ColorTween(const std::shared_ptr<Material>& material, bool emission);

    bool reconfigureTweens = false;
    bool isInitialized = false;
    Sequence tweens;
};

/// Drives a list of blink controls as one, such as every blinking part of a machine.
class MultiBlinkController final : public ProxiableBlinkControl {
public:
    static void Describe(TypeBuilder<MultiBlinkController>& type);

    /// Whether any of them blinks.
    bool IsBlinking() const override;
    void StartBlinking() override;
    void StopBlinking() override;

    /// Takes every blink control on its object and below it at creation.
    bool controlsChildBlinkers = false;
    std::vector<Ref<ProxiableBlinkControl>> blinkers;

protected:
    void OnAwake() override;

private:
    template <class Visit>
    void ForEachBlinker(Visit visit);
};

}  // namespace Praxim
