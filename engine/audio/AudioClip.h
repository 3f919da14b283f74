#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Praxim {

class IAudioStream;

/// A sound: WAV, Ogg or MP3, told apart by content. It stays compressed and is decoded as it plays, so making one
/// takes no time worth hiding and it is ready at once.
class AudioClip {
public:
    /// Throws `FormatException` when the bytes are not a sound.
    static std::shared_ptr<AudioClip> FromBytes(std::string bytes, std::string name = {});

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    /// In seconds.
    float Length() const { return static_cast<float>(static_cast<double>(sampleCount) / sampleRate); }

    /// Whether its sound is here to be played. A clip holds all its bytes from the moment it is made, whether they
    /// were packaged or downloaded, so a caller that waits for this waits no frame.
    bool IsLoaded() const { return bytes != nullptr; }

    /// A reader of its own, at the start. It may outlive the clip.
    std::unique_ptr<IAudioStream> Open() const;

private:
    AudioClip() = default;

    std::string name;
    std::shared_ptr<const std::string> bytes;
    int64_t sampleCount = 0;
    int sampleRate = 1;
};

}  // namespace Praxim
