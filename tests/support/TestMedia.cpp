/*
 * Makes media files by running ffmpeg, and measures what the mixer plays. The recorder makes
 * itself the mixer's listener on construction, gathers samples in `Record`, and works out its
 * figures over all that has come since the last `Clear`.
 */
#include "tests/support/TestMedia.h"

#include <thread>

#include <fmt/format.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Strings.h"
#include "engine/platform/ChildProcess.h"
#include "engine/platform/Files.h"

namespace Praxim {

std::string RenderMedia(std::string_view arguments, std::string_view extension) {
    const Files::TemporaryFolder folder;
    const auto output = folder.Path() / fmt::format("media{}", extension);
    std::vector<std::string> command{"ffmpeg", "-loglevel", "error"};
    for (const std::string_view word : Strings::Words(arguments)) command.emplace_back(word);
    command.push_back(output);
    // The output is complete only once the process has ended, so it is polled until then.
    for (ChildProcess process(command); process.IsRunning();) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return Files::Read(output);
}

SoundRecorder::SoundRecorder() {
    Mixer::Current().SetListener({this, &SoundRecorder::Record});
}

void SoundRecorder::Record(std::span<const StereoSample> mixed) {
    for (const StereoSample& sample : mixed) samples.push_back(sample.x);
}

float SoundRecorder::Peak() const {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

float SoundRecorder::Frequency() const {
    float cycles = 0;
    // Each rise from below zero to zero or above counts as one cycle: 220 rises in half a second
    // of samples give 440. At least one sample must have been recorded, or the result is 0 divided
    // by 0.
    for (size_t i = 1; i < samples.size(); ++i) cycles += samples[i - 1] < 0 && samples[i] >= 0;
    return cycles * MixRate / static_cast<float>(samples.size());
}

}  // namespace Praxim
