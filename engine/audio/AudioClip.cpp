/*
 * Decodes sounds held in memory and gives them out as stereo streams. A clip holds shared bytes,
 * and each stream from Open is a ClipReader with its own position, through which libsndfile reads
 * those bytes by callbacks. Length and rate are measured once under `measured`, either right away
 * by FromBytes or at the first Length or Open.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>
#include <sndfile.h>

#include "engine/audio/AudioStream.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/platform/Handles.h"

namespace Praxim {
namespace {

constexpr int MaxSampleRate = 384'000;

class ClipReader final : public IAudioStream {
public:
    ClipReader(std::shared_ptr<const std::string> content, std::string_view name) : bytes(std::move(content)) {
        SF_VIRTUAL_IO access{
            .get_filelen = [](void* self) { return From(self).Size(); },
            .seek = [](sf_count_t offset, int base, void* self) { return From(self).MoveBy(offset, base); },
            .read = [](void* target, sf_count_t count, void* self) { return From(self).CopyTo(target, count); },
            .tell = [](void* self) { return From(self).offset; },
        };
        file.reset(sf_open_virtual(&access, SFM_READ, &info, this));

        // The length of a file that was cut off is unknown, which reads as the largest count.
        if (!file || info.frames <= 0 || info.frames == SF_COUNT_MAX || info.samplerate > MaxSampleRate) {
            throw FormatException(fmt::format("The sound \"{}\" is damaged, empty or of an unknown kind.", name));
        }
    }
    // libsndfile keeps `this` from the constructor for its callbacks, so a reader must stay at its
    // address.
    ClipReader(const ClipReader&) = delete;

    int64_t SampleCount() const { return info.frames; }
    int SampleRate() const override { return info.samplerate; }

    size_t Read(std::span<StereoSample> samples) override {
        // Counts here are frames, with one value per channel: 512 frames of a two-channel file
        // need 1024 floats.
        interleaved.resize(samples.size() * info.channels);
        const sf_count_t count = sf_readf_float(file.get(), interleaved.data(), std::ssize(samples));
        // A mono file gives index 0, so both sides get its one channel; of more than two channels,
        // the first two are used.
        const int right = std::min(1, info.channels - 1);
        for (sf_count_t i = 0; i < count; ++i) {
            samples[i] = {Sane(interleaved[i * info.channels]), Sane(interleaved[i * info.channels + right])};
        }
        return std::max<sf_count_t>(count, 0);
    }

    bool Seek(int64_t sample) override { return sf_seek(file.get(), sample, SEEK_SET) >= 0; }

private:
    static ClipReader& From(void* self) { return *static_cast<ClipReader*>(self); }

    /// A file of floating-point samples can hold any number at all.
    static float Sane(float value) { return std::isnan(value) ? 0 : std::clamp(value, -1.0f, 1.0f); }

    sf_count_t Size() const { return std::ssize(*bytes); }

    // Keeps the offset between 0 and the size: in 100 bytes, a move of 20 from 90 is cut to 10.
    // CopyTo relies on this, as `copy` throws when it starts past the end.
    sf_count_t MoveBy(sf_count_t distance, int base) {
        const sf_count_t from = base == SEEK_SET ? 0 : base == SEEK_CUR ? offset : Size();
        return offset = from + std::clamp(distance, -from, Size() - from);
    }

    sf_count_t CopyTo(void* target, sf_count_t count) {
        const auto copied = static_cast<sf_count_t>(bytes->copy(static_cast<char*>(target), count, offset));
        offset += copied;
        return copied;
    }

    std::shared_ptr<const std::string> bytes;
    sf_count_t offset = 0;
    SF_INFO info{};
    // Declared after the bytes and the offset, so that it is closed before they go.
    Owned<SNDFILE, sf_close> file;
    std::vector<float> interleaved;
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string bytes, std::string name) {
    std::shared_ptr<AudioClip> clip = Unread(std::move(bytes), std::move(name));
    // Measures without Read, so that a FormatException reaches the caller instead of being logged.
    std::call_once(clip->measured, [&] {
        const ClipReader reader(clip->bytes, clip->name);
        clip->sampleCount = reader.SampleCount();
        clip->sampleRate = reader.SampleRate();
    });
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Unread(std::string bytes, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name = std::move(name);
    clip->bytes = std::make_shared<const std::string>(std::move(bytes));
    return clip;
}

float AudioClip::Length() const {
    // After a failed reading the count is still 0 and the rate 1, which gives a length of 0.
    std::call_once(measured, [this] { Read(); });
    return static_cast<float>(static_cast<double>(sampleCount) / sampleRate);
}

std::unique_ptr<IAudioStream> AudioClip::Open() const {
    std::unique_ptr<IAudioStream> reader;
    std::call_once(measured, [&] { reader = Read(); });
    // The reader that did the measuring is handed out, which saves opening the sound twice. A
    // count of 0 here means a failed reading, since ClipReader refuses empty sounds.
    if (reader || sampleCount == 0) return reader;
    return std::make_unique<ClipReader>(bytes, name);
}

std::unique_ptr<IAudioStream> AudioClip::Read() const {
    try {
        auto reader = std::make_unique<ClipReader>(bytes, name);
        sampleCount = reader->SampleCount();
        sampleRate = reader->SampleRate();
        return reader;
    } catch (const FormatException&) {
        // Returning normally lets `call_once` count as done, so the failure is logged once and not
        // tried again.
        Logger::Exception(Error::Current());
        return nullptr;
    }
}

}  // namespace Praxim
