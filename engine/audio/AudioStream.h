#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Math.h"

namespace Praxim {

/// The left and the right channel at one instant, each from -1 to 1.
using StereoSample = Vector2;

/// Sound that is produced as it is played. The mixer's thread reads it.
class IAudioStream {
public:
    virtual ~IAudioStream() = default;

    virtual int SampleRate() const = 0;
    /// Returns how many samples it gave: none at the end.
    virtual size_t Read(std::span<StereoSample> samples) = 0;
    /// Returns whether it could.
    virtual bool Seek(int64_t sample) = 0;
};

}  // namespace Praxim
