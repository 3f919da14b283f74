/*
 * Decodes one video file or web stream with FFmpeg into RGBA pictures and stereo float sound. The
 * constructor opens the file and its codecs and works out the size, rate and duration to report.
 * NextPicture then pulls pictures from the codec, and ReadAhead supplies it with packets, decoding
 * sound as it meets it and passing it to the client. Seek only moves the file and clears what is
 * held; the pictures before the target are skipped by the next NextPicture. Errors become
 * exceptions through Check, and the Owned members free what has been opened.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/platform/Handles.h"
#include "engine/video/VideoDecoder.h"

namespace Praxim {
namespace {

/// Plain containers only: a playlist could name any other file or address.
constexpr char Containers[] = "mov,matroska,ogg,avi,mpegts";
// Applies to the coded picture: 4096 by 2160 passes, while 7680 by 4320 has about twice this many
// pixels and is refused by the codec.
constexpr int64_t MaxSourcePixels = 4096 * 4096;
constexpr double LongestSide = 1920;
/// Files store sound up to about a second away from its pictures.
constexpr double ReadAheadSeconds = 1.5;
/// A file whose content ends further than this before its stated duration was cut off.
constexpr double DurationToleranceSeconds = 1;

using Codec = Owned<AVCodecContext, avcodec_free_context>;
using Frame = Owned<AVFrame, av_frame_free>;
using Packet = Owned<AVPacket, av_packet_free>;

// Passes results from 0 up through, so a call that returns an index can be wrapped directly. The
// action completes the sentence "Cannot ... the video".
int Check(int result, const char* action) {
    if (result >= 0) return result;
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, reason, sizeof reason);
    throw std::runtime_error(std::string("Cannot ") + action + " the video: " + reason);
}

/// Null when the stream cannot be decoded.
Codec OpenCodec(const AVStream& stream) {
    const AVCodec* kind = avcodec_find_decoder(stream.codecpar->codec_id);
    Codec codec(avcodec_alloc_context3(kind));
    if (!kind || avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0) return nullptr;
    // Lets the codec interpret the packets' time stamps, which count in the stream's own unit.
    codec->pkt_timebase = stream.time_base;
    codec->max_pixels = MaxSourcePixels;
    codec->thread_count = 2;
    return avcodec_open2(codec.get(), kind, nullptr) < 0 ? nullptr : std::move(codec);
}

class FFmpegDecoder final : public IVideoDecoder {
public:
    FFmpegDecoder(const VideoSource& source, IVideoClient& client) : client(client), sampleRate(source.SampleRate) {
        av_log_set_level(AV_LOG_QUIET);
        OpenFile(source);

        video = file->streams[Check(av_find_best_stream(file.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0), "show")];
        videoCodec = OpenCodec(*video);
        // Check is given a fixed error here, simply to throw in its usual form.
        if (!videoCodec || videoCodec->width <= 0 || videoCodec->height <= 0) Check(AVERROR_DECODER_NOT_FOUND, "show");

        // Sound is optional: with no such stream, or none that can be decoded, audioCodec stays
        // null and the video plays silently.
        if (const int index = av_find_best_stream(file.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0); index >= 0) {
            audio = file->streams[index];
            audioCodec = OpenCodec(*audio);
        }
        Measure();
    }

    const VideoInfo& Info() const override { return info; }

    std::optional<double> NextPicture() override {
        bool skipped = false;
        while (DecodePicture()) {
            // Skips pictures that are over by the wanted time. At 25 a second and a seek to 2.0,
            // the picture at 1.96 ends at 1.99996 by this sum and is skipped, and the one at 2.0
            // is returned. The factor just below 1 keeps rounding from letting the earlier one
            // through.
            if (pictureTime + 0.999 / info.FrameRate > wantedTime) return pictureTime;
            skipped = true;
        }
        // A seek past the last picture shows that one.
        return skipped ? std::optional(pictureTime) : std::nullopt;
    }

    void CopyPicture(std::span<uint8_t> pixels) override {
        // The old scaler is released rather than lent, because this call frees it itself when the
        // format or size has changed. Pictures may change size midway; the output keeps the size
        // in info.
        scaler.reset(sws_getCachedContext(scaler.release(), picture->width, picture->height,
                                          static_cast<AVPixelFormat>(picture->format), info.Width, info.Height,
                                          AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler) Check(AVERROR(EINVAL), "show");
        // Many files do not state their colour matrix. From 720 rows up BT.709 is assumed, the
        // custom for HD; below that the library's default applies.
        const bool unstated = picture->colorspace == AVCOL_SPC_UNSPECIFIED;
        const int* matrix =
            sws_getCoefficients(unstated && picture->height >= 720 ? SWS_CS_ITU709 : picture->colorspace);
        // Contrast and saturation are in 16.16 fixed point, so this leaves both unchanged.
        constexpr int one = 1 << 16;
        sws_setColorspaceDetails(scaler.get(), matrix, picture->color_range == AVCOL_RANGE_JPEG, matrix, 1, 0, one,
                                 one);

        // The converter writes past the end of a row, so it needs a padded picture of its own.
        if (!converted->data[0]) {
            converted->format = AV_PIX_FMT_RGBA;
            converted->width = info.Width;
            converted->height = info.Height;
            Check(av_frame_get_buffer(converted.get(), 64), "show");
        }
        Check(sws_scale_frame(scaler.get(), converted.get(), picture.get()), "show");
        const size_t rowSize = 4 * static_cast<size_t>(info.Width);
        // Rows are copied singly because those of the converted picture are padded to 64 bytes: at
        // a width of 1910, a row of 7640 bytes takes up 7680.
        for (size_t y = 0; y < pixels.size() / rowSize; ++y) {
            std::memcpy(&pixels[y * rowSize], converted->data[0] + y * converted->linesize[0], rowSize);
        }
    }

    void Seek(double seconds) override {
        // Callers count from the first picture, the file from its own start. With a start time of
        // 1.4 s and a unit of 1 ms, a seek to 2 s asks for 3400.
        const int64_t target = std::llround((seconds + startTime) / av_q2d(video->time_base));
        // Lands on a key picture at or before the target, as decoding cannot begin at just any
        // picture.
        Check(av_seek_frame(file.get(), video->index, target, AVSEEK_FLAG_BACKWARD), "seek in");
        // Besides dropping pictures from the old place, this makes a codec that has reached its
        // end accept packets again.
        avcodec_flush_buffers(videoCodec.get());
        if (audioCodec) avcodec_flush_buffers(audioCodec.get());
        // It may still hold samples from before the jump.
        resampler.reset();
        packets.clear();
        readToEnd = false;
        wantedTime = seconds;
    }

private:
    void OpenFile(const VideoSource& source) {
        AVDictionary* options = nullptr;
        // Also governs what the file itself makes the library open, so a local file cannot lead to
        // the network, nor a web one to local files.
        av_dict_set(&options, "protocol_whitelist", source.IsWeb ? "http,https,httpproxy,tcp,tls" : "file", 0);
        av_dict_set(&options, "format_whitelist", Containers, 0);
        av_dict_set(&options, "tls_verify", "1", 0);
        av_dict_set(&options, "user_agent", "Praxim", 0);

        // Allocated by hand so that the callback is in place before opening, which may already
        // wait for the network.
        AVFormatContext* context = avformat_alloc_context();
        context->interrupt_callback = {
            [](void* user) -> int { return static_cast<IVideoClient*>(user)->WantsToStop(); }, &client};
        // The prefix keeps a path with a colon in it from being taken for a protocol.
        const std::string location = source.IsWeb ? source.Location : "file:" + source.Location;
        const int result = avformat_open_input(&context, location.c_str(), nullptr, &options);
        av_dict_free(&options);
        // On failure the library has freed the context and set it to null, so this is right in
        // both cases. It comes before Check, which may throw.
        file.reset(context);
        Check(result, "open");
        Check(avformat_find_stream_info(file.get(), nullptr), "open");
    }

    void Measure() {
        const double stretch = av_q2d(av_guess_sample_aspect_ratio(file.get(), video, nullptr));
        // Turns stored pixels into square ones: 1440 by 1080 with an aspect of 4:3 becomes 1920 by
        // 1080. An unknown aspect is reported as 0 and counts as 1.
        const double width = videoCodec->width * (stretch > 0 ? stretch : 1), height = videoCodec->height;
        // Only ever shrinks: 3840 by 2160 is halved to 1920 by 1080, and smaller videos keep their
        // size.
        const double shrink = std::min(1.0, LongestSide / std::max(width, height));
        info.Width = static_cast<int>(std::max(1.0, std::round(width * shrink)));
        info.Height = static_cast<int>(std::max(1.0, std::round(height * shrink)));

        const double rate = av_q2d(av_guess_frame_rate(file.get(), video, nullptr));
        // Must not be 0, since it is used as a divisor here and in the player.
        info.FrameRate = rate > 0 && rate <= 240 ? rate : 30;
        if (video->start_time != AV_NOPTS_VALUE) startTime = Seconds(video->start_time, *video);
        // Prefers the picture stream's own duration, then the container's; 0 means that neither is
        // known.
        info.Duration = video->duration > 0 ? Seconds(video->duration, *video) : StatedDuration();
        info.HasSound = audioCodec != nullptr;
        info.CanSeek = file->pb->seekable != 0;
    }

    static double Seconds(int64_t ticks, const AVStream& stream) {
        return static_cast<double>(ticks) * av_q2d(stream.time_base);
    }

    double StatedDuration() const {
        return file->duration > 0 ? static_cast<double>(file->duration) / AV_TIME_BASE : 0;
    }

    bool DecodePicture() {
        const Frame next(av_frame_alloc());
        int result = 0;
        // The codec may need several packets before it gives a picture, and may give several for
        // one packet, so it is asked first and fed only when it wants more.
        while ((result = avcodec_receive_frame(videoCodec.get(), next.get())) == AVERROR(EAGAIN)) {
            ReadAhead();
            // No packet asks for the pictures that the codec still holds.
            Check(avcodec_send_packet(videoCodec.get(), packets.empty() ? nullptr : packets.front().get()), "decode");
            if (!packets.empty()) packets.pop_front();
        }
        if (result == AVERROR_EOF) return false;
        Check(result, "decode");

        const int64_t stamp = next->best_effort_timestamp;
        // A picture without a time stamp is placed one picture's length after the previous one.
        pictureTime = stamp == AV_NOPTS_VALUE ? pictureTime + 1 / info.FrameRate : Seconds(stamp, *video) - startTime;
        // The move overwrites its target without freeing it, so the old picture has to go first.
        av_frame_unref(picture.get());
        av_frame_move_ref(picture.get(), next.get());
        return true;
    }

    void ReadAhead() {
        // The callback given to the library only helps while it reads; this also stops a decoder
        // that is busy with packets it already has.
        if (client.WantsToStop()) Check(AVERROR_EXIT, "read");
        // At 30 pictures a second this holds 45 picture packets. Sound stored up to that far
        // behind its pictures is thus still met in time.
        while (!readToEnd && static_cast<double>(packets.size()) < ReadAheadSeconds * info.FrameRate) {
            Packet packet(av_packet_alloc());
            const int result = av_read_frame(file.get(), packet.get());
            if (result == AVERROR_EOF) {
                readToEnd = true;
                // A broken transfer can look like a normal end. With 60 s stated, content up to
                // 59.2 s passes, while 58.5 s throws. An unknown duration is 0 and passes.
                if (furthestTime + DurationToleranceSeconds >= StatedDuration()) return;
                throw std::runtime_error("The video is cut off");
            }
            Check(result, "read");

            const AVStream* stream = file->streams[packet->stream_index];
            if (packet->pts != AV_NOPTS_VALUE || packet->dts != AV_NOPTS_VALUE) {
                // A missing stamp is the lowest possible integer, so the larger of the two is one
                // that is present.
                const double start = Seconds(std::max(packet->pts, packet->dts), *stream);
                furthestTime = std::max(furthestTime, start + Seconds(packet->duration, *stream));
            }
            // The codec would take an empty packet as the end of the stream.
            if (packet->size == 0) continue;
            if (stream == video) packets.push_back(std::move(packet));
            if (stream == audio && audioCodec) DecodeSound(*packet);
        }
    }

    /// Damaged sound is left out: the pictures are still worth seeing.
    void DecodeSound(const AVPacket& packet) {
        if (avcodec_send_packet(audioCodec.get(), &packet) < 0) return;
        const Frame sound(av_frame_alloc());
        while (avcodec_receive_frame(audioCodec.get(), sound.get()) == 0) {
            if (sound->best_effort_timestamp == AV_NOPTS_VALUE) continue;
            // Some files give only the number of channels; the resampler needs to know which they
            // are, so the usual layout for that number is assumed.
            if (sound->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
                av_channel_layout_default(&sound->ch_layout, sound->ch_layout.nb_channels);
            }
            const Frame stereo(av_frame_alloc());
            // Interleaved floats, so that both channels lie in the first data plane.
            stereo->format = AV_SAMPLE_FMT_FLT;
            stereo->sample_rate = sampleRate;
            av_channel_layout_default(&stereo->ch_layout, 2);
            // Left unconfigured: the conversion sets it up from the first pair of frames.
            if (!resampler) resampler.reset(swr_alloc());
            if (swr_convert_frame(resampler.get(), stereo.get(), sound.get()) < 0) {
                resampler.reset();  // The format has changed; the next one adapts to it.
                continue;
            }
            const double time = Seconds(sound->best_effort_timestamp, *audio) - startTime;
            const std::span samples(reinterpret_cast<const float*>(stereo->data[0]), 2 * stereo->nb_samples);
            // Leaves out pieces that end before the target of a seek. After a seek to 2.0, one
            // from 1.99 to 2.01 is still passed on whole.
            if (time + static_cast<double>(stereo->nb_samples) / sampleRate > wantedTime)
                client.TakeSound(time, samples);
        }
    }

    // Kept as a reference, also by the library's callback, so the client must outlive the decoder.
    IVideoClient& client;
    int sampleRate;
    VideoInfo info;

    Owned<AVFormatContext, avformat_close_input> file;
    // Both streams belong to the file and are not freed on their own.
    AVStream* video = nullptr;
    AVStream* audio = nullptr;
    Codec videoCodec, audioCodec;
    Owned<SwsContext, sws_freeContext> scaler;
    Owned<SwrContext, swr_free> resampler;

    /// The pictures that are read but not yet decoded.
    std::deque<Packet> packets;
    bool readToEnd = false;
    // The last decoded picture stays here until the next one, so CopyPicture can follow
    // NextPicture.
    Frame picture{av_frame_alloc()}, converted{av_frame_alloc()};
    // In seconds. The picture and wanted times count from startTime, while furthestTime is in the
    // file's own time.
    double startTime = 0, pictureTime = 0, wantedTime = 0, furthestTime = 0;
};

}  // namespace

IVideoDecoder* PraximOpenVideo(const VideoSource& source, IVideoClient& client) {
    return new FFmpegDecoder(source, client);
}

}  // namespace Praxim
