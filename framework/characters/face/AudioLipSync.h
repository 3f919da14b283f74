#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Praxim {

class AudioSource;
class Expressions;

/// A mouth that opens with the loudness of a voice, in three steps, closed, a little and wide, on one viseme of the
/// character's face. Lip sync hands it the voice when this component is its driver; dialog lines tune how readily it
/// opens and how far.
class AudioLipSync final : public Component {
public:
    static void Describe(TypeBuilder<AudioLipSync>& type);

    /// Null closes the mouth.
    void SetAudioSource(Ref<AudioSource> source);
    /// The loudness that opens the mouth a little and wide, how far wide is (a weight of 0 to 100), and the seconds
    /// between readings of the voice (0 reads it every frame).
    void SetLevels(float smallTrigger, float mediumTrigger, float range, float updateDelay);

    /// From 0, closed, to 1, wide.
    float Openness() const { return openness; }

    float smallMouthTrigger = 0.0003f;
    float mediumMouthTrigger = 0.00153f;
    float rangeOfMotion = 70;
    float audioUpdateDelay = 0;
    std::string openViseme = "AA Viseme";

protected:
    void OnLateUpdate() override;

private:
    void Show(float weight);

    Ref<AudioSource> source;
    Ref<Praxim::Expressions> expressions;
    float openness = 0;
    float velocity = 0;
    float target = 0;
    double nextReading = 0;
};

}  // namespace Praxim
