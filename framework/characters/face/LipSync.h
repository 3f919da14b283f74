#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Praxim {

class AudioClip;
class AudioLipSync;
class AudioSource;
class DialogCharacter;
class Expressions;
class Transform;

/// Moves a speaker's mouth with the voice: follows an audio source, measures how loud the voice band of its spectrum
/// is, and opens the mouth as much, by viseme expressions (a new mouth shape at each rise of the voice, a hissing one
/// for sibilants) or by turning the jaw bone. In a dialog it follows the dialog's voice while its own character, or
/// the player for the player's model, speaks, and never for the thoughts of a reflection.
class LipSync final : public Component {
public:
    enum class LipDriver { LipSyncComponent = 0, Expressions = 1, JawBoneOnly = 2 };
    enum class RotationAxis { X = 0, Y = 1, Z = 2 };

    /// The voice band, in hertz. A spectrum's bins span half the mixer's rate, so the band read is the bins that
    /// these frequencies make of the full rate: 300 and 8,000 Hz make bins 1 to 46 of 256, about 90 Hz to 4.3 kHz of
    /// the mixer's 48 kHz.
    static constexpr float c_lowPassFrequency = 300;
    static constexpr float c_highPassFrequency = 8000;
    static constexpr float c_frequencyMax = 44100;

    static void Describe(TypeBuilder<LipSync>& type);

    /// Follows that source, as long as it plays the clip that it has now. A null source does nothing.
    void StartLipsync(Ref<AudioSource> source);
    /// Follows none, and closes the mouth.
    void StopLipsynch();

    /// Whether the followed source plays the clip it had when it was given.
    bool IsAudioPlaying() const { return isAudioPlaying; }
    void SetIsAudioPlaying(bool value) { isAudioPlaying = value; }
    const std::string& CurrentViseme() const { return visme; }
    const Ref<AudioSource>& CurrentAudioSource() const { return currentAudioSource; }

    /// The mean of the last levels, up to `sizeFilter` of them, with this one.
    float Average(float level);

    LipDriver lipDriver = LipDriver::LipSyncComponent;
    Ref<Transform> jawTransform;
    /// Degrees per unit of level.
    float rotationMultiplierBone = 200;
    RotationAxis rotationAxis = RotationAxis::Z;
    /// Viseme weight per unit of level.
    float rotationMultiplierExp = 200;
    std::vector<std::string> vismes;
    /// The viseme of hissing sounds.
    std::string sibilantVisme = "RR Viseme";
    int numSamples = 256;
    int sizeFilter = 5;

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    void UpdateMouth();
    /// The mean of the voice band of the followed source's spectrum.
    float BandLevel();
    bool IsSibilant();
    void Drive(float level);
    void CloseMouth();
    void SetViseme(const std::string& name, float weight);
    bool IsOwnCharacter(const DialogCharacter* speaker) const;

    Ref<AudioSource> currentAudioSource;
    std::shared_ptr<AudioClip> currentAudioClip;
    Vector3 initialJawRotation{0};
    std::vector<float> audioSamples;
    std::vector<float> filter;
    float filterSum = 0;
    int posFilter = 0;
    int filterSamples = 0;
    std::string visme;
    Ref<Praxim::Expressions> expressions;
    Ref<AudioLipSync> lipSyncComponent;
    bool goingUp = false;
    std::vector<float> spectrum;
    float sibilantVisemeTime = 0;
    std::string previousVisme;
    bool isAudioPlaying = false;
    bool isPlayer = false;
    bool mouthOpen = false;
};

}  // namespace Praxim
