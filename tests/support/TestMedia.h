#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioStream.h"
#include "engine/core/Ref.h"

namespace Praxim {

/// The bytes of a sound or video file that the ffmpeg program makes from the arguments, which are split at spaces.
std::string RenderMedia(std::string_view arguments, std::string_view extension);

/// Collects the left channel of what the current engine's mixer plays.
class SoundRecorder : public Trackable {
public:
    SoundRecorder();

    void Clear() { samples.clear(); }
    float Peak() const;
    /// In hertz, of a pure tone.
    float Frequency() const;

private:
    void Record(std::span<const StereoSample> mixed);

    std::vector<float> samples;
};

}  // namespace Praxim
