/*
 * Moves a character's mouth to the dialog voice. Dialog events start or stop it on the shared
 * dialog audio source, and each late update then measures the loudness of a frequency band,
 * averages it over recent frames and passes it to Drive, which turns a jaw bone or weights a
 * viseme. With the LipSyncComponent driver the source is handed to that component and Drive does
 * nothing. `mouthOpen` records that Drive has changed the face, so that CloseMouth knows there is
 * something to undo.
 */
#include "framework/characters/face/LipSync.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/characters/face/AudioLipSync.h"
#include "framework/characters/face/Expressions.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "framework/scene/audio/AudioManager.h"

namespace Praxim {
namespace {

constexpr int SpectrumBins = 64;
/// How long the hissing mouth holds before another takes over.
constexpr float SibilantSeconds = 0.1f;

// Both ends are included, so `to` must not be below `from`: bins 15 to 20 are six values.
float Mean(std::span<const float> bins, int from, int to) {
    float sum = 0;
    for (int bin = from; bin <= to; ++bin) sum += bins[static_cast<size_t>(bin)];
    return sum / static_cast<float>(to - from + 1);
}

bool IsReflection(const DialogNode* node) {
    return node && node->HasTag("reflection_node", false);
}

}  // namespace

void LipSync::Describe(TypeBuilder<LipSync>& type) {
    type.Base<Component>()
        .Field("lipDriver", &LipSync::lipDriver)
        .Field("jawTransform", &LipSync::jawTransform)
        .Field("rotationMultiplierBone", &LipSync::rotationMultiplierBone)
        .Field("rotationAxis", &LipSync::rotationAxis)
        .Field("rotationMultiplierExp", &LipSync::rotationMultiplierExp)
        .Field("vismes", &LipSync::vismes)
        .Field("sibilantVisme", &LipSync::sibilantVisme)
        .Field("numSamples", &LipSync::numSamples)
        .Field("sizeFilter", &LipSync::sizeFilter)
        .Method("StartLipsync", &LipSync::StartLipsync)
        .Method("StopLipsynch", &LipSync::StopLipsynch);
}

void LipSync::OnFirstFrame() {
    isPlayer = static_cast<bool>(GetComponent<Player>());
    if (numSamples != 64 && numSamples != 128 && numSamples != 256) {
        Logger::Error("Lip sync reads spectra of 64, 128 or 256 bins; it reads 256", this);
        numSamples = 256;
    }
    // Average uses this as the length of its ring buffer, which needs at least one slot.
    sizeFilter = std::max(1, sizeFilter);
    // BandLevel derives its bin numbers from `numSamples` and reads them from this buffer, so the
    // two have to stay the same size.
    audioSamples.assign(static_cast<size_t>(numSamples), 0);
    spectrum.assign(SpectrumBins, 0);
    switch (lipDriver) {
        case LipDriver::JawBoneOnly:
            if (!jawTransform) {
                Logger::Error("Bone based lipsync requires a head bone assigned as jaw transform!", this);
                // Leaves before the subscriptions below, so dialog events do not start this
                // component.
                return;
            }
            initialJawRotation = jawTransform->LocalEulerAngles();
            break;
        case LipDriver::Expressions:
            expressions = GetComponent<Praxim::Expressions>();
            if (!expressions) Logger::Error("Blendshape lipsync requires an Expressions component!", this);
            if (std::ranges::any_of(vismes, &std::string::empty))
                Logger::Error("Empty Visme on: " + Object().Name(), this);
            break;
        case LipDriver::LipSyncComponent:
            lipSyncComponent = GetComponent<AudioLipSync>();
            if (!lipSyncComponent) Logger::Error("No AudioLipSync component found on " + Object().Name(), this);
            break;
    }
    // Every component hears both events and either starts or stops, so a new line also closes the
    // mouth of whoever spoke before.
    EventBus::Subscribe<DialogEvent::PlayerBeganTalking>({this, [this] {
                                                              if (isPlayer) {
                                                                  StartLipsync(
                                                                      &AudioManager::Self().GetDialogAudioSource());
                                                              } else {
                                                                  StopLipsynch();
                                                              }
                                                          }});
    EventBus::Subscribe<DialogEvent::NpcBeganTalking>(
        {this, [this](DialogEvent::NpcBeganTalking& message) {
             // A line on a node tagged as a reflection keeps even its own speaker's mouth shut.
             // Exists() is asked before Self(), so the node is looked up only while there is a
             // dialog manager.
             const bool speaks = !isPlayer && IsOwnCharacter(message.CurrentNpc.Get()) &&
                                 !(DialogManager::Exists() &&
                                   IsReflection(DialogManager::Self().Parser().GetCurrentDialogNode().get()));
             if (speaks) {
                 StartLipsync(&AudioManager::Self().GetDialogAudioSource());
             } else {
                 StopLipsynch();
             }
         }});
}

bool LipSync::IsOwnCharacter(const DialogCharacter* speaker) const {
    // Without this a line that names no speaker would have to be told apart from a character with
    // no dialog data; here it belongs to nobody. Otherwise the match is by object identity, not by
    // name.
    if (!speaker) return false;
    const Ref<DialogCharacter> own = CharacterInDialog::Of(GetComponent<Character>());
    return own && own.Get() == speaker;
}

void LipSync::StartLipsync(Ref<AudioSource> source) {
    // A null source leaves the present voice running; StopLipsynch is the way to end it.
    if (!source) return;
    if (currentAudioSource != source) CloseMouth();
    currentAudioSource = std::move(source);
    // The clip has to be on the source before this call, because OnLateUpdate moves the mouth only
    // while the source still plays this same clip.
    currentAudioClip = currentAudioSource->Clip();
    if (lipDriver == LipDriver::LipSyncComponent && lipSyncComponent)
        lipSyncComponent->SetAudioSource(currentAudioSource);
}

void LipSync::StopLipsynch() {
    currentAudioSource = nullptr;
    currentAudioClip = nullptr;
    if (lipDriver == LipDriver::LipSyncComponent && lipSyncComponent) lipSyncComponent->SetAudioSource(nullptr);
    CloseMouth();
}

void LipSync::OnLateUpdate() {
    if (currentAudioSource && currentAudioSource->IsPlaying()) {
        // The dialog source is shared between speakers, so playing alone is not enough: another
        // clip on it must not move this mouth.
        isAudioPlaying = currentAudioSource->Clip() == currentAudioClip;
    } else {
        isAudioPlaying = false;
    }
    if (isAudioPlaying) {
        UpdateMouth();
    } else {
        // A voice that ended, or was replaced, leaves the mouth closed rather than open where it stopped.
        CloseMouth();
    }
}

float LipSync::Average(float level) {
    // A changed `sizeFilter` starts the average afresh.
    if (static_cast<int>(filter.size()) != sizeFilter) {
        filter.assign(static_cast<size_t>(std::max(1, sizeFilter)), 0);
        filterSum = 0;
        posFilter = 0;
        filterSamples = 0;
    }
    // Keeps a running sum by swapping the oldest value for the new one: with 1, 2, 3 in a window
    // of three, a 5 replaces the 1 and the sum goes from 6 to 10.
    filterSum += level - filter[static_cast<size_t>(posFilter)];
    filter[static_cast<size_t>(posFilter)] = level;
    posFilter = (posFilter + 1) % static_cast<int>(filter.size());
    // Dividing by the values seen so far keeps the empty slots from pulling the start down: 0.2
    // then 0.4 in a window of four gives 0.2, then 0.3.
    filterSamples = std::min(filterSamples + 1, static_cast<int>(filter.size()));
    return filterSum / static_cast<float>(filterSamples);
}

float LipSync::BandLevel() {
    // `c_lowPassFrequency` is the lower edge of the band and `c_highPassFrequency` the upper one,
    // which is raised to the lower if it falls beneath it.
    const float low = std::clamp(c_lowPassFrequency, 20.0f, c_frequencyMax);
    const float high = std::clamp(c_highPassFrequency, low, c_frequencyMax);
    currentAudioSource->GetSpectrumData(audioSamples, 0, FftWindow::BlackmanHarris);
    const int n = numSamples;
    const int from = static_cast<int>(std::floor(low * static_cast<float>(n) / c_frequencyMax));
    // An upper edge at `c_frequencyMax` works out as bin n, one past the end, hence the cap: 256
    // becomes 255.
    const int to = std::min(n - 1, static_cast<int>(std::floor(high * static_cast<float>(n) / c_frequencyMax)));
    return Mean(audioSamples, from, to);
}

// Takes a separate spectrum of fixed size, so that the bin numbers below mean the same whatever
// `numSamples` is. A hiss is a peak in the middle band: means of 0.002, 0.004 and 0.003 from low
// to high count, while 0.005, 0.004 and 0.003 do not. The floor of 0.001 rules out near silence.
bool LipSync::IsSibilant() {
    currentAudioSource->GetSpectrumData(spectrum, 0, FftWindow::BlackmanHarris);
    const float mid = Mean(spectrum, 15, 20);
    const float low = Mean(spectrum, 4, 13);
    const float high = Mean(spectrum, 21, 31);
    return mid > 0.001f && mid > low && mid > high;
}

void LipSync::UpdateMouth() {
    Drive(Average(BandLevel()));
}

void LipSync::Drive(float level) {
    switch (lipDriver) {
        case LipDriver::JawBoneOnly: {
            if (!jawTransform) return;
            // Starts from the rest pose each time, so the offsets of successive frames do not add
            // up.
            Vector3 angles = initialJawRotation;
            angles[static_cast<int>(rotationAxis)] += level * rotationMultiplierBone;
            jawTransform->SetLocalEulerAngles(angles);
            mouthOpen = true;
            return;
        }
        case LipDriver::Expressions: {
            if (!expressions) return;
            const float now = static_cast<float>(Time::SinceSceneLoad());
            const auto pick = [&] {
                // A viseme keeps its weight until told otherwise, so the old one is cleared before
                // its name is overwritten.
                if (!visme.empty()) SetViseme(visme, 0);
                if (!vismes.empty()) {
                    visme = vismes[static_cast<size_t>(
                        Engine::Current().State<Random>().Range(0, static_cast<int>(vismes.size())))];
                }
            };
            // The spectrum is read only while another viseme is showing, so a continuing hiss does
            // not renew the hold time.
            if (visme != sibilantVisme && IsSibilant()) {
                if (!visme.empty()) SetViseme(visme, 0);
                goingUp = true;
                visme = sibilantVisme;
                sibilantVisemeTime = now;
            } else if (sibilantVisemeTime > 0 && now - sibilantVisemeTime > SibilantSeconds) {
                // The hold is over, so another viseme is drawn even if the level never dropped. A
                // hold begun at 12.0 seconds ends on the first frame after 12.1.
                pick();
                sibilantVisemeTime = 0;
            } else if (level * rotationMultiplierExp <= 0.1f) {
                // Quiet keeps the current viseme, at its small weight, but lets the next rise
                // choose a new one.
                goingUp = false;
            } else if (!goingUp) {
                // One viseme is drawn per rise, not per frame: scaled levels of 0.05, 0.3, 0.6,
                // 0.08 and 0.4 draw at 0.3 and again at 0.4.
                goingUp = true;
                pick();
            }
            if (!visme.empty()) {
                if (!previousVisme.empty() && previousVisme != visme) SetViseme(previousVisme, 0);
                SetViseme(visme, level * rotationMultiplierExp);
                previousVisme = visme;
                mouthOpen = true;
            }
            return;
        }
        case LipDriver::LipSyncComponent: return;
    }
}

void LipSync::SetViseme(const std::string& name, float weight) {
    if (expressions) expressions->SetVisemeWeight(name, weight);
}

void LipSync::CloseMouth() {
    // OnLateUpdate calls this on every silent frame; without the check it would keep writing the
    // rest pose and zero weights over whatever else moves the face.
    if (!mouthOpen) return;
    mouthOpen = false;
    if (lipDriver == LipDriver::JawBoneOnly && jawTransform) jawTransform->SetLocalEulerAngles(initialJawRotation);
    if (!visme.empty()) SetViseme(visme, 0);
    if (!previousVisme.empty() && previousVisme != visme) SetViseme(previousVisme, 0);
    // Makes the next voice draw a viseme at its first rise, with no hold left over from this one.
    goingUp = false;
    sibilantVisemeTime = 0;
}

}  // namespace Praxim
