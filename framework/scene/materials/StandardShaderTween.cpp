/*
 * Collects the materials below an object, remembers their first colours, and moves their main and
 * emission colours between a start and an end. The collecting must come before a tween is built,
 * since start values and untouched channels are taken from that record. Transitions in and out
 * share one sequence and one state. The end of a step reports to a single handler, which settles
 * the state, counts the loops and raises the events; instant transitions write the colours
 * directly and then pass through the same handler. Resetting returns to the recorded colours.
 */
#include "framework/scene/materials/StandardShaderTween.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/world/Renderers.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

void StandardShaderTweenBase::Describe(TypeBuilder<StandardShaderTweenBase>& type) {
    type.Base<Component>()
        .Field("excludedMaterials", &StandardShaderTweenBase::excludedMaterials)
        .Method("Initialize", &StandardShaderTweenBase::Initialize);
}

std::vector<Ref<WorldRenderer>> StandardShaderTweenBase::Target() const {
    auto renderers = Object().GetComponentsInChildren<WorldRenderer>(Inactive::Include);
    // The search includes inactive objects, and this drops those switched off themselves. A
    // renderer that is hidden only because a parent is inactive stays, and is ready when the
    // parent comes back.
    std::erase_if(renderers, [](const Ref<WorldRenderer>& renderer) { return !renderer->Object().ActiveSelf(); });
    return renderers;
}

// The order matters: a subclass may build its tweens in OnAwake, and those need the materials and
// their recorded colours.
void StandardShaderTweenBase::OnCreated() {
    RunInitialization();
    OnAwake();
}

// For callers that may come before OnCreated. OnCreated itself does not ask the flag, so the
// collecting can run twice; the recording below allows for that.
void StandardShaderTweenBase::Initialize() {
    if (!isInitialized) RunInitialization();
}

void StandardShaderTweenBase::RunInitialization() {
    // Empty entries must go before the search, because the test for exclusion reads the name of
    // each entry.
    if (std::erase(excludedMaterials, nullptr) > 0) {
        Logger::Warning("Excluded materials list has empty entries", this);
    }
    tweenedMaterials.clear();
    const auto excluded = [this](const Material& material) {
        // Compares by the beginning of the name, so that an entry "Metal" also catches "Metal
        // (Instance)", but "MetalRough" as well.
        return std::ranges::any_of(excludedMaterials,
                                   [&](const auto& entry) { return material.Name().starts_with(entry->Name()); });
    };
    for (const auto& renderer : Target()) {
        const auto materials = renderer->Materials();
        if (materials.empty()) {
            Logger::Info("No materials on target", this);
            continue;
        }
        for (const auto& material : materials) {
            // The null test has to stand first, as the others read the material. The search at the
            // end keeps a material shared by two renderers from being tweened twice.
            if (!material || !Shaders::IsSupported(material->ShaderName()) ||
                !material->HasProperty(C_colorPropertyName) || excluded(*material) ||
                std::ranges::find(tweenedMaterials, material) != tweenedMaterials.end()) {
                continue;
            }
            tweenedMaterials.push_back(material);
        }
    }
    for (const auto& material : tweenedMaterials) {
        if (material->HasProperty(C_colorPropertyName)) {
            // An existing record is kept. If this runs again while a material is halfway from red
            // to blue, red remains the original and not the mixture.
            originalColors.try_emplace(material->InstanceId(), material->GetColor(C_colorPropertyName));
        }
        if (HasEmissionProperty(*material)) {
            originalEmissionColors.try_emplace(material->InstanceId(), material->GetColor(C_emissionColorPropertyName));
        }
    }
    // Set even when no material was found, so Initialize does not search again.
    isInitialized = true;
}

// The result points into the record and is null for a material without one. Tweens copy the colour
// out before they capture it.
const Color* StandardShaderTweenBase::OriginalColor(const Material& material) const {
    const auto found = originalColors.find(material.InstanceId());
    return found == originalColors.end() ? nullptr : &found->second;
}

const Color* StandardShaderTweenBase::OriginalEmissionColor(const Material& material) const {
    const auto found = originalEmissionColors.find(material.InstanceId());
    return found == originalEmissionColors.end() ? nullptr : &found->second;
}

// Covers the materials collected last and puts back colours only; an emission keyword that a tween
// enabled stays enabled.
void StandardShaderTweenBase::RestoreOriginalColors() {
    for (const auto& material : tweenedMaterials) {
        if (const auto* emission = OriginalEmissionColor(*material)) SetMaterialEmissionColor(*material, *emission);
        if (const auto* color = OriginalColor(*material)) SetMaterialColor(*material, *color);
    }
}

Color StandardShaderTweenBase::GetMaterialColor(const Material& material) {
    return TryGetMaterialColor(material, C_colorPropertyName, false);
}

void StandardShaderTweenBase::SetMaterialColor(Material& material, Color color) {
    TrySetMaterialColor(material, C_colorPropertyName, color, false);
}

Color StandardShaderTweenBase::GetMaterialEmissionColor(const Material& material) {
    return TryGetMaterialColor(material, C_emissionColorPropertyName, false);
}

void StandardShaderTweenBase::SetMaterialEmissionColor(Material& material, Color color) {
    TrySetMaterialColor(material, C_emissionColorPropertyName, color, false);
}

bool StandardShaderTweenBase::HasEmissionProperty(const Material& material) {
    return material.HasProperty(C_emissionColorPropertyName);
}

// A missing property reads as black, which cannot be told from a material that is black. Where the
// difference matters, callers ask HasEmissionProperty or look for a recorded colour first.
Color StandardShaderTweenBase::TryGetMaterialColor(const Material& material, std::string_view colorPropName,
                                                   bool errorOnFail) {
    if (material.HasProperty(colorPropName)) return material.GetColor(colorPropName);
    if (errorOnFail) Logger::Error("Material does not have property " + std::string(colorPropName));
    return Color::Black();
}

void StandardShaderTweenBase::TrySetMaterialColor(Material& material, std::string_view colorPropName, Color value,
                                                  bool errorOnFail) {
    if (material.HasProperty(colorPropName)) {
        material.SetColor(colorPropName, value);
    } else if (errorOnFail) {
        Logger::Error("Material does not have property " + std::string(colorPropName));
    }
}

void StandardShaderTween::StandardShaderMaterialColorTweenData::Describe(
    TypeBuilder<StandardShaderMaterialColorTweenData>& type) {
    type.Field("MaterialColor", &StandardShaderMaterialColorTweenData::MaterialColor)
        .Field("MaterialEmissionColor", &StandardShaderMaterialColorTweenData::MaterialEmissionColor);
}

void StandardShaderTween::Describe(TypeBuilder<StandardShaderTween>& type) {
    using Self = StandardShaderTween;
    // The animating methods have overloads, and the casts pick the ones without parameters, which
    // initialize the component before they animate.
    type.Base<StandardShaderTweenBase>()
        .Field("debugLevel", &Self::debugLevel)
        .Field("state", &Self::state)
        .Field("duration", &Self::duration)
        .Field("easeType", &Self::easeType)
        .Field("loopCount", &Self::loopCount)
        .Field("loopType", &Self::loopType)
        .Field("colorTweenSetting", &Self::colorTweenSetting)
        .Field("emissionColorTweenSetting", &Self::emissionColorTweenSetting)
        .Field("overrideStartValues", &Self::overrideStartValues)
        .Field("startValues", &Self::startValues)
        .Field("endValues", &Self::endValues)
        .Field("events", &Self::events)
        .Field("reconfigureTweens", &Self::reconfigureTweens)
        .Method("Animate", static_cast<void (Self::*)()>(&Self::Animate))
        .Method("AnimateIn", static_cast<void (Self::*)()>(&Self::AnimateIn))
        .Method("AnimateOut", static_cast<void (Self::*)()>(&Self::AnimateOut))
        .Method("Stop", &Self::Stop)
        .Method("Reset", &Self::Reset)
        .Method("ResetAllMaterialColorsToOriginalValues", &Self::ResetAllMaterialColorsToOriginalValues)
        .Method("ReconfigureTweens", &Self::ReconfigureTweens);
}

// Takes alpha, colour, both or nothing from the new value and the rest from the kept one. With
// kept (0.2, 0.4, 0.6, 1) and value (1, 0, 0, 0.5), setting 1 gives (0.2, 0.4, 0.6, 0.5) and
// setting 2 gives (1, 0, 0, 1). Several enums are cast to this number, so their order is bound to
// these cases; any other number throws.
Color StandardShaderTweenBase::MixChannels(int setting, Color kept, Color value) {
    switch (setting) {
        case 0: return kept;
        case 1: return {kept.r, kept.g, kept.b, value.a};
        case 2: return {value.r, value.g, value.b, kept.a};
        case 3: return value;
        default: throw ArgumentOutOfRangeException("colour channels " + std::to_string(setting));
    }
}

Color StandardShaderTween::Apply(TweenColorSettings setting, Color recorded, Color value) {
    return MixChannels(static_cast<int>(setting), recorded, value);
}

void StandardShaderTween::Trace(std::string_view method, std::string_view message) const {
    if (Verbose()) Logger::Info(Log::Method(this, method, message), this);
}

// A counted loop is running while steps are left, an endless one (negative count) while its
// sequence lives. A count of 0 is a single transition and never counts as looping, so it can be
// turned round midway.
bool StandardShaderTween::IsLooping() const {
    return (loopCount > 0 && loopsLeft > 0) || (loopCount < 0 && sequence.IsActive());
}

// Heads away from the end that the tween is at or moving towards, so a call in mid-flight turns it
// round.
void StandardShaderTween::Animate() {
    switch (state) {
        case TransitionState::IsAtEnd:
        case TransitionState::IsAnimatingToEnd: AnimateOut(); return;
        case TransitionState::IsAtStart:
        case TransitionState::IsAnimatingToStart: AnimateIn(); return;
    }
    Logger::Warning("Unknown state: " + std::to_string(static_cast<int>(state)), this);
}

void StandardShaderTween::Animate(bool animateIn) {
    if (animateIn) {
        AnimateIn();
    } else {
        AnimateOut();
    }
}

void StandardShaderTween::AnimateIn() {
    Initialize();
    AnimateIn(false, nullptr);
}

void StandardShaderTween::AnimateOut() {
    Initialize();
    AnimateOut(false, nullptr);
}

// Keeps the position: a transition turned round after a third of its way has that third to go
// back.
void StandardShaderTween::Reverse() {
    sequence.Pause();
    if (sequence.IsBackwards()) {
        sequence.PlayForward();
    } else {
        sequence.PlayBackwards();
    }
}

void StandardShaderTween::AnimateIn(bool instant, Action onComplete) {
    // Already there or on the way: neither the events nor onComplete run for such a call.
    if (state == TransitionState::IsAtEnd || state == TransitionState::IsAnimatingToEnd) return;
    if (IsLooping()) {
        Logger::Warning(Log::MethodWarning(this, "AnimateIn", "Tween is looping, cannot interupt unless you stop it."),
                        this);
        return;
    }
    Trace("AnimateToEnd");
    if (state == TransitionState::IsAnimatingToStart && sequence.IsActive()) Reverse();
    // Set before either branch, because OnAnimationStepComplete reads from the state which end has
    // been reached.
    state = TransitionState::IsAnimatingToEnd;
    if (instant) {
        WriteEnd(true);
        events.OnAnimateIn.Invoke();
        OnAnimationStepComplete(onComplete);
        return;
    }
    // A sequence that Reverse has just turned round is already on its way, and a new one would
    // jump back to the start values.
    if (sequence.IsActive()) return;
    CreateTween(endValues, duration, &events.OnAnimateIn, std::move(onComplete)).PlayForward();
}

void StandardShaderTween::AnimateOut(bool instant, Action onComplete) {
    if (state == TransitionState::IsAtStart || state == TransitionState::IsAnimatingToStart) return;
    if (IsLooping()) {
        Logger::Warning(Log::MethodWarning(this, "AnimateOut", "Tween is looping, cannot interupt unless you stop it."),
                        this);
        return;
    }
    Trace("AnimateToStart", "State = " + std::to_string(static_cast<int>(state)));
    if (state == TransitionState::IsAnimatingToEnd && sequence.IsActive()) Reverse();
    state = TransitionState::IsAnimatingToStart;
    if (instant) {
        WriteEnd(false);
        events.OnAnimateOut.Invoke();
        OnAnimationStepComplete(onComplete);
        return;
    }
    if (sequence.IsActive()) return;
    // From the end of the first step, whatever its length, back to the start.
    const auto out = CreateTween(endValues, duration, &events.OnAnimateOut, std::move(onComplete));
    // The sequence is built in the same direction as for AnimateIn and run backwards. A new one
    // stands at 0, with nothing before it to play, so it is first moved to the far end.
    out.Seek(duration);
    out.PlayBackwards();
}

void StandardShaderTween::WriteEnd(bool atEnd) {
    // A transition that is instant still has to show where it ends: any tween in flight gives way to it.
    if (sequence.IsActive()) std::exchange(sequence, {}).Kill();
    for (const auto& material : TweenedMaterials()) {
        if (const auto* recorded = OriginalColor(*material)) {
            // Going back leads to the configured start values if they override, and otherwise to
            // the recorded colour. Apply then limits either to the chosen channels.
            const Color value =
                atEnd ? endValues.MaterialColor : (overrideStartValues ? startValues.MaterialColor : *recorded);
            SetMaterialColor(*material, Apply(colorTweenSetting, *recorded, value));
        }
        if (const auto* recorded = OriginalEmissionColor(*material)) {
            if (!material->IsKeywordEnabled(EmissionKeyword)) material->EnableKeyword(EmissionKeyword);
            const Color value = atEnd ? endValues.MaterialEmissionColor
                                      : (overrideStartValues ? startValues.MaterialEmissionColor : *recorded);
            SetMaterialEmissionColor(*material, Apply(emissionColorTweenSetting, *recorded, value));
        }
    }
}

// Builds one sequence for all materials, replacing the one before, and leaves the direction to the
// caller. The steps and the loops report back through the callbacks set here.
Sequence StandardShaderTween::CreateTween(const StandardShaderMaterialColorTweenData& targetData, float tweenDuration,
                                          InterfacedEngineEvent* onStart, Action onComplete) {
    if (Verbose()) Logger::Info(Log::Message(this, "Create Tween"), this);
    if (sequence.IsActive()) {
        // Takes the materials back to the old start, so that the replaced tween does not leave
        // them in between.
        sequence.Rewind(true);
        std::exchange(sequence, {}).Kill();
    }
    const Ease ease = TweenEnumConverter::AsTweenEase(easeType);
    sequence = Tweens::NewSequence(this);
    sequence
        .OnStart({this,
                  [onStart] {
                      if (onStart) onStart->Invoke();
                  }})
        .OnStepComplete({this, [this, onComplete] { OnAnimationStepComplete(onComplete); }})
        .OnComplete({this, &StandardShaderTween::OnSequenceComplete})
        .SetLoops(loopCount, loopType);
    // Counts down by one for each finished step; with a negative count it stays negative and is
    // not used up.
    loopsLeft = loopCount;
    for (const auto& material : TweenedMaterials()) {
        const Color* recorded = OriginalColor(*material);
        // Copied into the setter as the source of the channels left alone. Taking them from the
        // record rather than from the material keeps them exact over any number of runs.
        const Color held = recorded ? *recorded : GetMaterialColor(*material);
        auto color = Tweens::To(
                         this, [material] { return GetMaterialColor(*material); },
                         [this, material, held](Color value) {
                             // The channel setting is read again at each write, so a change to it
                             // acts on a running tween, whereas the target, duration and easing
                             // are fixed when the tween is built.
                             SetMaterialColor(*material, Apply(colorTweenSetting, held, value));
                         },
                         targetData.MaterialColor, tweenDuration)
                         .SetEase(ease);
        // An explicit start makes each run begin at the same colour, whatever the material shows
        // at that moment.
        if (recorded) color.SetStartValue(overrideStartValues ? startValues.MaterialColor : *recorded);
        // All tweens sit at time 0, so the sequence is one duration long however many materials it
        // has.
        sequence.Insert(0, color);

        if (!HasEmissionProperty(*material)) continue;
        if (!material->IsKeywordEnabled(EmissionKeyword)) material->EnableKeyword(EmissionKeyword);
        const Color* recordedEmission = OriginalEmissionColor(*material);
        const Color heldEmission = recordedEmission ? *recordedEmission : GetMaterialEmissionColor(*material);
        auto emission =
            Tweens::To(
                this, [material] { return GetMaterialEmissionColor(*material); },
                [this, material, heldEmission](Color value) {
                    SetMaterialEmissionColor(*material, Apply(emissionColorTweenSetting, heldEmission, value));
                },
                targetData.MaterialEmissionColor, tweenDuration)
                .SetEase(ease);
        if (recordedEmission) {
            emission.SetStartValue(overrideStartValues ? startValues.MaterialEmissionColor : *recordedEmission);
        }
        sequence.Insert(0, emission);
    }
    return sequence;
}

void StandardShaderTween::ForgetSequence() {
    // A sequence that stopped at its start stays alive, paused: it is let go of here.
    if (sequence.IsActive() && !sequence.IsPlaying()) sequence.Kill();
    sequence = {};
}

// Settles one finished step, from the sequence or from an instant transition. With loopCount 2,
// the first step takes loopsLeft from 2 to 1, raises OnAnimateInCompleted and goes straight on to
// OnAnimateOut; the second takes it to 0, lets the sequence go and rests at the start.
void StandardShaderTween::OnAnimationStepComplete(const Action& onComplete) {
    Trace("OnAnimationStepComplete");
    const int before = loopsLeft;
    if (loopCount > 0) --loopsLeft;
    // Done before the events are raised: a handler that starts the next transition then finds no
    // active sequence and gets a new one.
    if (loopCount == 0 || (loopCount > 0 && before == 1)) ForgetSequence();
    const auto complete = [&] {
        if (onComplete) onComplete();
    };
    switch (state) {
        case TransitionState::IsAnimatingToStart:
            Trace("OnAnimateToStartCompleted");
            // The state is settled before the event, so a handler may call AnimateIn from here
            // without being turned away.
            state = TransitionState::IsAtStart;
            events.OnAnimateOutCompleted.Invoke();
            if (loopCount == 0 || resetOnNextStart) {
                complete();
                // The flag is cleared before Reset runs, so a stop that was asked for once resets
                // once.
                if (std::exchange(resetOnNextStart, false)) Reset();
                return;
            }
            // Only a counted loop can run out here; an endless one goes on to the next step.
            if (loopCount >= 0 && loopsLeft <= 0) return;
            state = TransitionState::IsAnimatingToEnd;
            Trace("AnimateToEnd***");
            events.OnAnimateIn.Invoke();
            return;
        case TransitionState::IsAnimatingToEnd:
            Trace("OnAnimateToEndCompleted");
            state = TransitionState::IsAtEnd;
            events.OnAnimateInCompleted.Invoke();
            if (loopCount == 0) {
                complete();
                return;
            }
            if (loopCount >= 0 && loopsLeft <= 0) return;
            state = TransitionState::IsAnimatingToStart;
            Trace("AnimateToStart***");
            events.OnAnimateOut.Invoke();
            return;
        default: Logger::Error("Unexpected state: " + std::to_string(static_cast<int>(state)), this);
    }
}

void StandardShaderTween::OnSequenceComplete() {
    Trace("OnSequenceComplete", "State = " + std::to_string(static_cast<int>(state)));
    if (loopCount > 0) sequence = {};
}

// At rest the reset happens at once. In motion it is left to OnAnimationStepComplete, which
// carries it out the next time the start is reached, so the colours do not jump.
void StandardShaderTween::Stop() {
    if (state == TransitionState::IsAtEnd || state == TransitionState::IsAtStart) {
        Reset();
    } else {
        resetOnNextStart = true;
    }
}

// Colours and state come after the kill, so that nothing the ending sequence still writes or
// reports outlasts them.
void StandardShaderTween::Reset() {
    if (sequence.IsActive()) std::exchange(sequence, {}).Kill(true);
    sequence = {};
    ResetAllMaterialColorsToOriginalValues();
    state = TransitionState::IsAtStart;
}

void StandardShaderTween::ResetAllMaterialColorsToOriginalValues() {
    RestoreOriginalColors();
}

void StandardShaderTween::ReconfigureTweens() {
    if (!sequence.IsActive()) {
        Logger::Warning("Cannot reconfigure before the tween has been initialized", this);
        return;
    }
    // Playback is read first, because CreateTween rewinds and kills the sequence it replaces.
    const bool playing = sequence.IsPlaying();
    const float position = sequence.Elapsed(true);
    const bool backwards = sequence.IsBackwards();
    const auto rebuilt = CreateTween(endValues, duration, &events.OnAnimateOut, nullptr);
    if (playing) {
        // Direction and position are restored before playing, so the rebuilt tween goes on from
        // where the old one was, with the new settings.
        rebuilt.SetBackwards(backwards);
        rebuilt.Seek(position);
        rebuilt.Play();
    } else {
        rebuilt.Pause();
    }
}

}  // namespace Praxim
