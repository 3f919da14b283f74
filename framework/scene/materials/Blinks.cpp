/*
 * Pulses the colours of materials with one sequence that loops back and forth, and lets a group
 * pass the same commands on to several such pulses. The base class first collects the materials
 * and records their colours; OnAwake then builds the sequence, paused, from the settings of that
 * moment. Starting and stopping work on that finished sequence, so changed settings show only
 * after a rebuild. Stopping ends by writing the recorded colours back. A group plays no sequence
 * of its own and answers for its members.
 */
#include "framework/scene/materials/Blinks.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/world/Material.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

// The named methods are virtual, so a call through these entries reaches the object's own class: a
// single blinker and a group answer to the same names without registering them again.
void ProxiableBlinkControl::Describe(TypeBuilder<ProxiableBlinkControl>& type) {
    type.Base<StandardShaderTweenBase>()
        .Property("IsBlinking", &ProxiableBlinkControl::IsBlinking)
        .Method("SetBlinkingState", &ProxiableBlinkControl::SetBlinkingState)
        .Method("StartBlinking", &ProxiableBlinkControl::StartBlinking)
        .Method("StopBlinking", &ProxiableBlinkControl::StopBlinking)
        .Method("ToggleBlinking", &ProxiableBlinkControl::ToggleBlinking);
}

void StandardShaderBlink::Describe(TypeBuilder<StandardShaderBlink>& type) {
    using Self = StandardShaderBlink;
    type.Base<ProxiableBlinkControl>()
        .Field("type", &Self::type)
        .Field("duration", &Self::duration)
        .Field("easing", &Self::easing)
        .Field("colorTween", &Self::colorTween)
        .Field("targetColor", &Self::targetColor)
        .Field("overrideMaterialColor", &Self::overrideMaterialColor)
        .Field("materialOverrideColor", &Self::materialOverrideColor)
        .Field("emissionTween", &Self::emissionTween)
        .Field("targetEmissionColor", &Self::targetEmissionColor)
        .Field("overrideEmissionColor", &Self::overrideEmissionColor)
        .Field("materialEmissionOverrideColor", &Self::materialEmissionOverrideColor)
        .Field("reconfigureTweens", &Self::reconfigureTweens)
        .Method("ReconfigureTweens", &Self::ReconfigureTweens);
}

void StandardShaderBlink::OnAwake() {
    ConfigureTweens();
}

void StandardShaderBlink::ConfigureTweens() {
    // With nothing to pulse, isInitialized is left as it was. On a blinker that was never
    // configured, each StartBlinking therefore tries again and gives up quietly after the warning.
    if (colorTween == MaterialColorOverride::None && emissionTween == TweenEnabledState::Disabled) {
        Logger::Warning("Neither Color nor Emission tween configured on this Blinker", this);
        return;
    }
    if (tweens.IsActive()) {
        // Rewinding puts the old pulse back at its start before ColorTween reads the present
        // colours below. Otherwise a colour caught halfway could become the material's end of the
        // new pulse.
        tweens.Rewind(true);
        std::exchange(tweens, {}).Kill();
    }
    tweens = Tweens::NewSequence(this);
    // Each pass runs the other way from the one before: with a duration of 1 the far end is
    // reached after one second and the near end again after two.
    tweens.SetLoops(-1, LoopType::Yoyo);
    if (colorTween != MaterialColorOverride::None) {
        for (const auto& material : TweenedMaterials()) tweens.Insert(0, ColorTween(material, false));
    }
    if (emissionTween == TweenEnabledState::Enabled) {
        for (const auto& material : TweenedMaterials()) {
            if (!material->IsKeywordEnabled(EmissionKeyword)) material->EnableKeyword(EmissionKeyword);
            tweens.Insert(0, ColorTween(material, true));
        }
    }
    // Building leaves the pulse waiting, so neither creation nor a rebuild sets it going by
    // itself.
    tweens.Pause();
    isInitialized = true;
}

// The settings are copied into the tween here, and later changes to the fields do not reach it
// until ConfigureTweens runs again.
Tween StandardShaderBlink::ColorTween(const std::shared_ptr<Material>& material, bool emission) {
    const Color current = emission ? GetMaterialEmissionColor(*material) : GetMaterialColor(*material);
    const Color* recorded = emission ? OriginalEmissionColor(*material) : OriginalColor(*material);
    const Color target = emission ? targetEmissionColor : targetColor;
    const bool from = type == TweenType::From;
    // The number selects a case in MixChannels, so the order of the enumerators in
    // MaterialColorOverride must match the cases there.
    const int sideOverride = static_cast<int>(emission ? overrideEmissionColor : overrideMaterialColor);
    const Color overrideColor = emission ? materialEmissionOverrideColor : materialOverrideColor;
    // The material's own end of the pulse, with the override's channels in it.
    const Color side = MixChannels(sideOverride, current, overrideColor);
    const Color kept = recorded ? *recorded : current;

    const auto read = [material, emission] {
        return emission ? GetMaterialEmissionColor(*material) : GetMaterialColor(*material);
    };
    Tween tween;
    if (emission) {
        const bool enabled = emissionTween == TweenEnabledState::Enabled;
        tween = Tweens::To(
            this, read,
            [material, kept, enabled](Color value) { SetMaterialEmissionColor(*material, enabled ? value : kept); },
            from ? side : target, duration);
    } else {
        const int written = static_cast<int>(colorTween);
        tween = Tweens::To(
            this, read,
            [material, kept, written](Color value) {
                // Channels that are not tweened come from the recorded colour, not from the last
                // frame. With ColorOnly and a recorded alpha of 0.4, a value of (1, 0, 0, 1) is
                // written as (1, 0, 0, 0.4).
                if (written != 0) SetMaterialColor(*material, MixChannels(written, kept, value));
            },
            from ? side : target, duration);
    }
    tween.SetEase(TweenEnumConverter::AsTweenEase(easing));
    if (from) {
        // From the target to the material's own end.
        tween.SetStartValue(target);
    } else if (sideOverride != 0) {
        tween.SetStartValue(side);
    } else if (recorded) {
        // Starts from the recorded colour, even if the material shows another one when the tween
        // is built.
        tween.SetStartValue(*recorded);
    }
    return tween;
}

bool StandardShaderBlink::IsBlinking() const {
    return tweens.IsActive() && tweens.IsPlaying();
}

void StandardShaderBlink::StartBlinking() {
    if (!isInitialized) ConfigureTweens();
    // The flag is tested again because ConfigureTweens may have returned without building
    // anything.
    if (!isInitialized || IsBlinking()) return;
    tweens.Rewind(true);
    tweens.Play();
}

void StandardShaderBlink::StopBlinking() {
    if (!isInitialized) return;
    tweens.Complete();
    tweens.Pause();
    // Last, so that it overwrites whatever colour the sequence left behind.
    RestoreOriginalColors();
}

void StandardShaderBlink::ReconfigureTweens() {
    // All of this is read before ConfigureTweens, which kills the sequence it describes.
    const bool existed = tweens.IsActive();
    const bool playing = existed && tweens.IsPlaying();
    const float position = existed ? tweens.Elapsed(true) : 0;
    const bool backwards = existed && tweens.IsBackwards();
    ConfigureTweens();
    if (playing) {
        tweens.SetBackwards(backwards);
        tweens.Seek(position);
        tweens.Play();
    }
}

void MultiBlinkController::Describe(TypeBuilder<MultiBlinkController>& type) {
    type.Base<ProxiableBlinkControl>()
        .Field("controlsChildBlinkers", &MultiBlinkController::controlsChildBlinkers)
        .Field("blinkers", &MultiBlinkController::blinkers);
}

void MultiBlinkController::OnAwake() {
    if (!controlsChildBlinkers) return;
    for (auto& found : Object().GetComponentsInChildren<ProxiableBlinkControl>(Inactive::Include)) {
        blinkers.push_back(std::move(found));
    }
    // The search covers this object too and finds the controller itself; kept in the list, it
    // would be its own member.
    std::erase_if(blinkers, [this](const auto& blinker) { return blinker.Get() == this; });
    std::vector<Ref<ProxiableBlinkControl>> distinct;
    for (auto& blinker : blinkers) {
        // The first of several equal entries stays in its place: A, B, A becomes A, B. A blinker
        // both listed by hand and found below the object is thus driven once.
        if (std::ranges::find(distinct, blinker) == distinct.end()) distinct.push_back(std::move(blinker));
    }
    blinkers = std::move(distinct);
}

template <class Visit>
void MultiBlinkController::ForEachBlinker(Visit visit) {
    // A copy, since a blinker's own handlers may change the list.
    const auto list = blinkers;
    for (const auto& blinker : list) {
        // The list is cleaned up only when child blinkers are collected, so empty entries and the
        // controller itself are passed over here as well. Visiting itself would recurse without
        // end.
        if (blinker && blinker.Get() != this) visit(*blinker);
    }
}

bool MultiBlinkController::IsBlinking() const {
    // One blinking member is enough, so toggling a group in which one of three blinks stops all
    // three.
    return std::ranges::any_of(
        blinkers, [this](const auto& blinker) { return blinker && blinker.Get() != this && blinker->IsBlinking(); });
}

void MultiBlinkController::StartBlinking() {
    ForEachBlinker([](ProxiableBlinkControl& blinker) { blinker.StartBlinking(); });
}

void MultiBlinkController::StopBlinking() {
    ForEachBlinker([](ProxiableBlinkControl& blinker) { blinker.StopBlinking(); });
}

}  // namespace Praxim
