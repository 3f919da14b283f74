/*
 * Mixes the playing voices into stereo blocks at MixRate. With a device, SDL calls Mix from its
 * audio thread; without one, Update calls it on each frame with as many samples as the frame
 * lasted, and hands the result to the listener. The mutex guards the list of voices between Play
 * and Mix, while volume and heard are atomic so that they can change during a block.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace Praxim {
namespace {

/// About 20 ms.
constexpr int DeviceBlockSize = 1024;
// Bounds the buffer after a long stall: one frame asks for at most 480,000 samples.
constexpr double LongestFrameSeconds = 10;

}  // namespace

Mixer& Mixer::Current() {
    return Engine::Current().State<Mixer>();
}

Mixer::Mixer(Engine& engine) : mayOpenDevice(!engine.Options().fakeClock), paused(engine.IsPaused()) {
    engine.On(FramePhase::Devices, {this, &Mixer::Update});
    engine.OnPause({this, &Mixer::SetPaused});
}

Mixer::~Mixer() {
    if (!device) return;
    // Closing the device ends the callbacks, which use this mixer, before its members are
    // destroyed.
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Voice> Mixer::Play(std::unique_ptr<IAudioStream> stream, const VoiceSettings& settings) {
    // The flag is cleared by the first call, so a device that fails to open is not tried again for
    // each sound.
    if (std::exchange(mayOpenDevice, false)) OpenDevice();
    auto voice = std::make_shared<Voice>(std::move(stream), settings);
    const std::lock_guard lock(mutex);
    voices.push_back(voice);
    return voice;
}

void Mixer::SetVolume(float value) {
    volume = value > 0 ? std::min(value, 1.0f) : 0;
}

void Mixer::OpenDevice() {
    const SDL_AudioSpec format{
        .freq = MixRate,
        .format = AUDIO_F32SYS,
        .channels = 2,
        .samples = DeviceBlockSize,
        .callback =
            [](void* self, Uint8* bytes, int size) {
                static_cast<Mixer*>(self)->Mix({reinterpret_cast<StereoSample*>(bytes), size / sizeof(StereoSample)});
            },
        .userdata = this,
    };
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (started) device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    // SDL opens a device paused, so this call is also what starts it.
    if (device) return SetPaused(paused);

    Logger::Info(fmt::format("No audio device, so sounds play silently: {}", SDL_GetError()));
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::SetPaused(bool value) {
    paused = value;
    if (device) SDL_PauseAudioDevice(device, paused);
}

void Mixer::Update() {
    if (device || paused || (voices.empty() && !listener)) return;
    // The fraction of a sample is carried over, so that rounding does not add up to a drift. Two
    // frames of 10.1 ms are due 484.8 samples each: the first mixes 484 and keeps 0.8, the second
    // mixes 485 of 485.6.
    samplesDue += std::min<double>(Time::UnscaledDeltaTime(), LongestFrameSeconds) * MixRate;
    unheard.resize(static_cast<size_t>(samplesDue));
    samplesDue -= static_cast<double>(unheard.size());
    Mix(unheard);
    listener(unheard);
}

void Mixer::Mix(std::span<StereoSample> output) {
    std::ranges::fill(output, StereoSample());
    {
        const std::lock_guard lock(mutex);
        std::erase_if(voices, [&](const std::weak_ptr<Voice>& entry) {
            // The shared pointer keeps the voice alive while it is mixed, even if its holder lets
            // go meanwhile.
            const auto voice = entry.lock();
            if (voice) voice->MixInto(output);
            return !voice || voice->IsFinished();
        });
    }
    // A change is spread over the block, or it would click.
    const float wanted = heard ? volume.load() : 0.0f,
                gainStep = (wanted - gain) / static_cast<float>(std::max<size_t>(output.size(), 1));
    for (StereoSample& sample : output) {
        gain += gainStep;
        sample = glm::clamp(sample * gain, -1.0f, 1.0f);
    }
    gain = wanted;
}

}  // namespace Praxim
