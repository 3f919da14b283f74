#include "engine/render/PictureFiles.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fmt/format.h>
#include <jpeglib.h>
#include <png.h>

// Needs jpeglib.h before it.
#include <jerror.h>

#include "engine/core/Delegate.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Halving.h"

namespace Praxim::PictureFiles {
namespace {

[[noreturn]] void Fail(std::string_view reason) {
    throw FormatException(fmt::format("The picture cannot be read: {}", reason));
}

glm::ivec2 Checked(uint32_t width, uint32_t height) {
    if (std::max(width, height) > Bitmap::MaxSide || int64_t{width} * height > Bitmap::MaxPixels) {
        Fail(fmt::format("{} by {} pixels is too large", width, height));
    }
    return {width, height};
}

Bitmap Allocate(uint32_t width, uint32_t height) {
    const glm::ivec2 size = Checked(width, height);
    return {size.x, size.y};
}

/// Halved as `OpaqueHalf` would, so often.
std::optional<Bitmap> Halved(Bitmap pixels, int halvings) {
    for (int i = 0; i < halvings; ++i) {
        std::optional<Bitmap> half = OpaqueHalf(pixels);
        if (!half) return std::nullopt;
        pixels = std::move(*half);
    }
    return pixels;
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

/// The PNG library's state for reading a file a row at a time. The library reports a failure by a jump, which `Run`
/// turns into an exception.
class PngRows {
public:
    explicit PngRows(std::string_view file) : file(file) {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &OnError, [](png_structp, png_const_charp) {});
        if (png) info = png_create_info_struct(png);
        if (!info) Fail("out of memory");
        png_set_read_fn(png, this, &ReadBytes);
    }
    PngRows(const PngRows&) = delete;
    ~PngRows() { png_destroy_read_struct(&png, &info, nullptr); }

    /// The calls must keep nothing on the stack that has a destructor.
    void Run(FunctionRef<void()> calls) {
        if (setjmp(png_jmpbuf(png)) == 0) return calls();
        Fail(message);
    }

    /// Reads the header, and returns whether the rows can be read as RGBA that is byte for byte what the whole decode
    /// gives: eight bits a channel at most, not interlaced, and of no colour space but the screen's, from which the
    /// whole decode would convert.
    bool Begin() {
        png_read_info(png, info);
        png_uint_32 width = 0, height = 0;
        int depth = 0, type = 0, interlace = 0;
        png_get_IHDR(png, info, &width, &height, &depth, &type, &interlace, nullptr, nullptr);
        size = {width, height};
        // The screen's gamma, as a file gives it, in hundred-thousandths.
        constexpr png_fixed_point ScreenGamma = 45455;
        png_fixed_point gamma = ScreenGamma;
        png_get_gAMA_fixed(png, info, &gamma);
        if (depth > 8 || interlace != PNG_INTERLACE_NONE || gamma != ScreenGamma ||
            png_get_valid(png, info, PNG_INFO_iCCP | PNG_INFO_sBIT)) {
            return false;
        }
        png_set_expand(png);
        if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
        if ((type & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS))
            png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        return png_get_rowbytes(png, info) == size_t{width} * 4;
    }
    void Read(std::span<uint8_t> row) { png_read_row(png, row.data(), nullptr); }

    /// As the header gives it.
    glm::uvec2 size{};

private:
    static void OnError(png_structp png, png_const_charp text) {
        static_cast<PngRows*>(png_get_error_ptr(png))->message = text;
        png_longjmp(png, 1);
    }
    static void ReadBytes(png_structp png, png_bytep bytes, size_t count) {
        auto& rows = *static_cast<PngRows*>(png_get_io_ptr(png));
        if (rows.file.size() - rows.at < count) png_error(png, "the file is cut short");
        std::memcpy(bytes, rows.file.data() + rows.at, count);
        rows.at += count;
    }

    std::string_view file;
    size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string message;
};

std::optional<Bitmap> DecodePngHalved(std::string_view file, int halvings) {
    PngRows rows(file);
    bool plain = false;
    rows.Run([&] { plain = rows.Begin(); });
    if (!plain) return Halved(DecodePng(file), halvings);
    const glm::ivec2 size = Checked(rows.size.x, rows.size.y);
    if (!HalvesEvenly(size, halvings)) return std::nullopt;
    RowHalving halving(size, halvings);
    std::vector<uint8_t> row(static_cast<size_t>(size.x) * 4);
    bool opaque = true;
    rows.Run([&] {
        for (int y = 0; y < size.y && opaque; ++y) {
            rows.Read(row);
            opaque = halving.Add(row);
        }
    });
    return opaque ? std::optional(halving.Take()) : std::nullopt;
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
void InksToRgba(std::span<uint8_t> pixels) {
    for (size_t at = 0; at < pixels.size(); at += 4) {
        const Color32 inks(pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]);
        const Color32 colour = inks.WithAlpha(255) * Color32(inks.a, inks.a, inks.a);
        pixels[at] = colour.r, pixels[at + 1] = colour.g, pixels[at + 2] = colour.b, pixels[at + 3] = colour.a;
    }
}

/// Reads the header of a JPEG file, and returns its size.
glm::ivec2 BeginJpeg(JpegCodec<jpeg_decompress_struct>& codec, std::string_view file) {
    codec.Run([&] {
        jpeg_create_decompress(&codec);
        jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(file.data()), file.size());
        jpeg_read_header(&codec, TRUE);
    });
    return Checked(codec.image_width, codec.image_height);
}

/// Reads a JPEG file a row at a time, as RGBA: `begin` is given its size once its header is read, `nextRow` gives
/// where each row goes, top first, and `rowRead` is given the row once read; the last two return whether to go on.
void ReadJpeg(std::string_view file, FunctionRef<bool(glm::ivec2)> begin, FunctionRef<std::span<uint8_t>()> nextRow,
              FunctionRef<bool(std::span<uint8_t>)> rowRead) {
    JpegCodec<jpeg_decompress_struct> codec;
    const glm::ivec2 size = BeginJpeg(codec, file);
    if (!begin(size)) return;
    const bool inks = codec.out_color_space == JCS_CMYK;
    if (!inks) codec.out_color_space = JCS_EXT_RGBA;

    // Each scan costs a pass over the whole picture, so a small file with thousands of them would take minutes.
    jpeg_progress_mgr progress{.progress_monitor = [](j_common_ptr common) {
        constexpr int MaxScans = 100;
        if (reinterpret_cast<j_decompress_ptr>(common)->input_scan_number > MaxScans)
            ERREXIT(common, JERR_BAD_PROG_SCRIPT);
    }};
    codec.progress = &progress;
    bool going = true;
    codec.Run([&] {
        jpeg_start_decompress(&codec);
        for (int y = 0; y < size.y && going; ++y) {
            const std::span<uint8_t> row = nextRow();
            JSAMPROW samples = row.data();
            jpeg_read_scanlines(&codec, &samples, 1);
            if (inks) InksToRgba(row);
            going = rowRead(row);
        }
    });
}

Bitmap DecodeJpeg(std::string_view file) {
    Bitmap bitmap;
    int y = 0;
    ReadJpeg(
        file,
        [&](glm::ivec2 size) {
            bitmap = Bitmap(size.x, size.y);
            return true;
        },
        [&] { return bitmap.Row(y++); }, [](std::span<uint8_t>) { return true; });
    return bitmap;
}

std::optional<Bitmap> DecodeJpegHalved(std::string_view file, int halvings) {
    std::optional<RowHalving> halving;
    std::vector<uint8_t> row;
    ReadJpeg(
        file,
        [&](glm::ivec2 size) {
            if (!HalvesEvenly(size, halvings)) return false;
            halving.emplace(size, halvings);
            row.resize(static_cast<size_t>(size.x) * 4);
            return true;
        },
        [&] { return std::span(row); }, [&](std::span<uint8_t> read) { return halving->Add(read); });
    return halving ? std::optional(halving->Take()) : std::nullopt;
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

std::optional<Bitmap> DecodeHalved(std::string_view file, int halvings) {
    if (file.starts_with("\x89PNG")) return DecodePngHalved(file, halvings);
    if (file.starts_with("\xFF\xD8")) return DecodeJpegHalved(file, halvings);
    Fail("it is neither PNG nor JPEG");
}

glm::ivec2 SizeOf(std::string_view file) {
    if (file.starts_with("\x89PNG")) {
        PngImage image;
        if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) Fail(image.message);
        return Checked(image.width, image.height);
    }
    if (file.starts_with("\xFF\xD8")) {
        JpegCodec<jpeg_decompress_struct> codec;
        return BeginJpeg(codec, file);
    }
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
