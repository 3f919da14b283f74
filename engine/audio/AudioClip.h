#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Praxim {

class IAudioStream;

/// A sound: WAV, Ogg or MP3, told apart by content. It stays compressed and is decoded as it plays, so making one
/// takes no time worth hiding and it is ready at once.
class AudioClip {
public:
    /// Throws `FormatException` when the bytes are not a sound.
    static std::shared_ptr<AudioClip> FromBytes(std::string bytes, std::string name = {});
    /// One whose bytes are only looked into when it is first played or asked for its length: for a file that ships
    /// with the program, of which a page may hold many that it seldom plays. Should they turn out not to be a sound,
    /// that is logged as an error then, once; the clip is silent and of no length.
    static std::shared_ptr<AudioClip> Unread(std::string bytes, std::string name);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    /// In seconds.
    float Length() const;

    /// Whether its sound is here to be played. A clip holds all its bytes from the moment it is made, whether they
    /// were packaged or downloaded, so a caller that waits for this waits no frame.
    bool IsLoaded() const { return bytes != nullptr; }

    /// A reader of its own, at the start. It may outlive the clip. None for an `Unread` clip that is not a sound.
    std::unique_ptr<IAudioStream> Open() const;

private:
    AudioClip() = default;
    /// Learns the length from the reader if it is still unknown; logs the failure of an `Unread` clip.
    std::unique_ptr<IAudioStream> Read() const;

    std::string name;
    std::shared_ptr<const std::string> bytes;
    mutable std::once_flag measured;
    mutable int64_t sampleCount = 0;
    mutable int sampleRate = 1;
};

}  // namespace Praxim
