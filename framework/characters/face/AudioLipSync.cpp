/*
 * Turns the loudness of a playing voice into the weight of one mouth viseme. Each late update
 * takes a reading of the spectrum when one is due and picks a target of 0, 0.5 or 1. The openness
 * then glides towards that target, and Show passes it on to the face. Between readings the last
 * target stands, so the mouth keeps moving smoothly even with a long delay.
 */
#include "framework/characters/face/AudioLipSync.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/scene/Time.h"
#include "framework/characters/face/Expressions.h"

namespace Praxim {
namespace {

/// How quickly the mouth follows the voice.
constexpr float MouthSmoothTime = 0.05f;
/// The voice band of a 256-bin spectrum, as lip sync reads it.
constexpr int FirstBin = 1, LastBin = 46;

}  // namespace

void AudioLipSync::Describe(TypeBuilder<AudioLipSync>& type) {
    type.Base<Component>()
        .Field("smallMouthTrigger", &AudioLipSync::smallMouthTrigger)
        .Field("mediumMouthTrigger", &AudioLipSync::mediumMouthTrigger)
        .Field("rangeOfMotion", &AudioLipSync::rangeOfMotion)
        .Field("audioUpdateDelay", &AudioLipSync::audioUpdateDelay)
        .Field("openViseme", &AudioLipSync::openViseme);
}

void AudioLipSync::SetAudioSource(Ref<AudioSource> value) {
    source = std::move(value);
    if (!source) target = 0;
}

void AudioLipSync::SetLevels(float smallTrigger, float mediumTrigger, float range, float updateDelay) {
    smallMouthTrigger = smallTrigger;
    mediumMouthTrigger = mediumTrigger;
    rangeOfMotion = range;
    audioUpdateDelay = updateDelay;
}

void AudioLipSync::OnLateUpdate() {
    if (!expressions) expressions = GetComponent<Praxim::Expressions>();
    const double now = Time::SinceSceneLoad();
    if (!source || !source->IsPlaying()) {
        // A silent or missing voice only sets the target, so the mouth glides shut instead of
        // snapping.
        target = 0;
    } else if (now >= nextReading) {
        nextReading = now + audioUpdateDelay;
        std::array<float, 256> bins{};
        source->GetSpectrumData(bins, 0, FftWindow::BlackmanHarris);
        float sum = 0;
        for (int bin = FirstBin; bin <= LastBin; ++bin) sum += bins[static_cast<size_t>(bin)];
        // Loudness as the power of the band's mean magnitude, the scale of the triggers.
        const float mean = sum / (LastBin - FirstBin + 1);
        const float loudness = mean * mean;
        // The wide trigger is tested first, since a loud voice passes both. With the default
        // triggers, a mean of 0.02 gives 0.0004 and a target of 0.5; a mean of 0.04 gives 0.0016
        // and a target of 1.
        target = loudness >= mediumMouthTrigger ? 1 : loudness >= smallMouthTrigger ? 0.5f : 0;
    }
    const float before = openness;
    openness = SmoothDamp(openness, target, velocity, MouthSmoothTime, Time::DeltaTime());
    // Written only on change, so a mouth at rest adds no work. Half open with a range of 70 gives
    // a weight of 0.35.
    if (openness != before) Show(openness * rangeOfMotion / 100);
}

void AudioLipSync::Show(float weight) {
    // Asks GetExpression first because SetVisemeWeight logs an error for an unknown name, which
    // would repeat on each frame that the mouth moves.
    if (expressions && expressions->GetExpression(openViseme)) expressions->SetVisemeWeight(openViseme, weight);
}

}  // namespace Praxim
