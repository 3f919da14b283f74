#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Between the engine and the decoder module. The module is loaded on first use, since linking the codecs would slow
// every start, and it uses nothing of the engine but this header.

namespace Praxim {

struct VideoInfo {
    /// Of the pictures as they are delivered, with square pixels.
    int Width = 0, Height = 0;
    double FrameRate = 0;
    /// In seconds; 0 when the file does not say.
    double Duration = 0;
    bool HasSound = false;
    bool CanSeek = false;
};

/// What a decoder needs of its user. It is called on the thread that calls the decoder.
class IVideoClient {
public:
    /// Asked all the time during a wait for the network; true makes the waiting call throw.
    virtual bool WantsToStop() = 0;
    /// Left and right samples in turn. Sound comes somewhat ahead of its pictures.
    virtual void TakeSound(double time, std::span<const float> samples) = 0;

protected:
    ~IVideoClient() = default;
};

/// Reads one video. Its calls block, and throw `std::runtime_error` for whatever goes wrong.
class IVideoDecoder {
public:
    virtual ~IVideoDecoder() = default;

    virtual const VideoInfo& Info() const = 0;
    /// Decodes the next picture and returns its time in seconds; nothing after the last.
    virtual std::optional<double> NextPicture() = 0;
    /// Writes the last decoded picture as RGBA rows, from the top.
    virtual void CopyPicture(std::span<uint8_t> pixels) = 0;
    /// The next picture will be the one that shows at that time.
    virtual void Seek(double seconds) = 0;
};

struct VideoSource {
    /// An HTTP or HTTPS address, or else a path.
    std::string Location;
    bool IsWeb = false;
    /// Of the sound that the client wants.
    int SampleRate = 0;
};

/// The module's one entry. The caller owns the result.
extern "C" IVideoDecoder* PraximOpenVideo(const VideoSource& source, IVideoClient& client);

}  // namespace Praxim
