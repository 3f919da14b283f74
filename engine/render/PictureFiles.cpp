#include "engine/render/PictureFiles.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>
#include <jpeglib.h>
#include <png.h>

// Needs jpeglib.h before it.
#include <jerror.h>

#include "engine/core/Delegate.h"
#include "engine/core/Exceptions.h"

namespace Praxim::PictureFiles {
namespace {

[[noreturn]] void Fail(std::string_view reason) {
    throw FormatException(fmt::format("The picture cannot be read: {}", reason));
}

Bitmap Allocate(uint32_t width, uint32_t height) {
    if (std::max(width, height) > Bitmap::MaxSide || int64_t{width} * height > Bitmap::MaxPixels) {
        Fail(fmt::format("{} by {} pixels is too large", width, height));
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

struct PngImage : png_image {
    PngImage() : png_image{.version = PNG_IMAGE_VERSION} {}
    PngImage(const PngImage&) = delete;
    ~PngImage() { png_image_free(this); }
};

Bitmap DecodePng(std::string_view file) {
    PngImage image;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) Fail(image.message);
    image.format = PNG_FORMAT_RGBA;
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Bitmap bitmap = Allocate(image.width, image.height);
    if (!png_image_finish_read(&image, nullptr, bitmap.Bytes().data(), 0, nullptr)) Fail(image.message);
    return bitmap;
}

/// The JPEG library's state for one file. The library reports a failure by a jump, which `Run` turns into an exception.
template <class State>
struct JpegCodec : State {
    JpegCodec() : State{} {
        this->err = jpeg_std_error(&errors);
        this->client_data = &failure;
        errors.error_exit = [](j_common_ptr codec) {
            std::longjmp(*static_cast<std::jmp_buf*>(codec->client_data), 1);
        };
        errors.emit_message = [](j_common_ptr codec, int) {
            // The library would only warn, and fill what is missing with grey.
            const int code = codec->err->msg_code;
            if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) codec->err->error_exit(codec);
        };
    }
    JpegCodec(const JpegCodec&) = delete;
    ~JpegCodec() { jpeg_destroy(Common()); }

    /// The calls must keep nothing on the stack that has a destructor.
    void Run(FunctionRef<void()> calls) {
        if (setjmp(failure) == 0) return calls();
        char message[JMSG_LENGTH_MAX];
        errors.format_message(Common(), message);
        Fail(message);
    }

private:
    j_common_ptr Common() { return reinterpret_cast<j_common_ptr>(static_cast<State*>(this)); }

    jpeg_error_mgr errors{};
    std::jmp_buf failure;
};

/// Print-ready files hold inverted cyan, magenta, yellow and black.
void InksToRgba(Bitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const Color32 inks = bitmap.Pixel(x, y);
            bitmap.SetPixel(x, y, inks.WithAlpha(255) * Color32(inks.a, inks.a, inks.a));
        }
    }
}

Bitmap DecodeJpeg(std::string_view file) {
    JpegCodec<jpeg_decompress_struct> codec;
    codec.Run([&] {
        jpeg_create_decompress(&codec);
        jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(file.data()), file.size());
        jpeg_read_header(&codec, TRUE);
    });
    Bitmap bitmap = Allocate(codec.image_width, codec.image_height);
    const bool inks = codec.out_color_space == JCS_CMYK;
    if (!inks) codec.out_color_space = JCS_EXT_RGBA;

    // Each scan costs a pass over the whole picture, so a small file with thousands of them would take minutes.
    jpeg_progress_mgr progress{.progress_monitor = [](j_common_ptr common) {
        constexpr int MaxScans = 100;
        if (reinterpret_cast<j_decompress_ptr>(common)->input_scan_number > MaxScans)
            ERREXIT(common, JERR_BAD_PROG_SCRIPT);
    }};
    codec.progress = &progress;
    codec.Run([&] {
        jpeg_start_decompress(&codec);
        for (int y = 0; y < bitmap.Height(); ++y) {
            JSAMPROW row = bitmap.Row(y).data();
            jpeg_read_scanlines(&codec, &row, 1);
        }
    });
    if (inks) InksToRgba(bitmap);
    return bitmap;
}

void RequirePixels(const Bitmap& bitmap) {
    if (bitmap.Area().IsEmpty()) throw ArgumentException("A picture with no pixels cannot be written");
}

}  // namespace

Bitmap Decode(std::string_view file) {
    if (file.starts_with("\x89PNG")) return DecodePng(file);
    if (file.starts_with("\xFF\xD8")) return DecodeJpeg(file);
    Fail("it is neither PNG nor JPEG");
}

std::string EncodePng(const Bitmap& bitmap) {
    RequirePixels(bitmap);
    PngImage image;
    image.width = bitmap.Width();
    image.height = bitmap.Height();
    image.format = bitmap.Format() == PixelFormat::Rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_GRAY;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string file(size, '\0');
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, bitmap.Bytes().data(), 0, nullptr)) {
        throw IoException(fmt::format("The picture cannot be written: {}", image.message));
    }
    file.resize(size);
    file.shrink_to_fit();
    return file;
}

std::string EncodeJpeg(const Bitmap& bitmap, int quality) {
    RequirePixels(bitmap);
    struct Output {
        ~Output() { std::free(bytes); }
        unsigned char* bytes = nullptr;
        unsigned long size = 0;
    } output;
    JpegCodec<jpeg_compress_struct> codec;
    codec.Run([&] {
        jpeg_create_compress(&codec);
        jpeg_mem_dest(&codec, &output.bytes, &output.size);
        codec.image_width = bitmap.Width();
        codec.image_height = bitmap.Height();
        codec.input_components = bitmap.BytesPerPixel();
        codec.in_color_space = bitmap.Format() == PixelFormat::Rgba ? JCS_EXT_RGBA : JCS_GRAYSCALE;
        jpeg_set_defaults(&codec);
        jpeg_set_quality(&codec, quality, TRUE);
        jpeg_start_compress(&codec, TRUE);
        for (int y = 0; y < bitmap.Height(); ++y) {
            auto* row = const_cast<JSAMPROW>(bitmap.Row(y).data());
            jpeg_write_scanlines(&codec, &row, 1);
        }
        jpeg_finish_compress(&codec);
    });
    return {reinterpret_cast<const char*>(output.bytes), output.size};
}

}  // namespace Praxim::PictureFiles
