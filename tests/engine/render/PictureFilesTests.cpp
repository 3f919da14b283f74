/*
 * Checks encoding and decoding of PNG and JPEG, the halving of pictures, and what happens to files
 * that are cut short, damaged or falsely sized. Most tests start from the picture that Ramp makes,
 * encode it, and compare or spoil the bytes. DecodeHalved is measured against WholeHalved, which
 * decodes everything first and then applies OpaqueHalf step by step. Crc32 and WriteBigEndian
 * serve to forge the sizes in file headers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/platform/Files.h"
#include "engine/render/Halving.h"
#include "engine/render/PictureFiles.h"

namespace Praxim {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Colour changes with x and y, and alpha falls from 255 to 216, so a swapped axis or a lost
// channel shows. The largest red and green, 234 and 232, still fit a byte.
Bitmap Ramp() {
    Bitmap bitmap(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) bitmap.SetPixel(x, y, Color32(x * 6, y * 8, 100, 255 - x));
    }
    return bitmap;
}

// The CRC-32 that ends a PNG chunk, worked out bit by bit from the lowest; it starts and ends
// inverted.
uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = ~0u;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

// Highest byte first: 16000, which is 0x3E80, becomes 00 00 3E 80. A position past the end throws,
// as at() checks it.
void WriteBigEndian(std::string& file, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) file.at(at + i) = static_cast<char>(value >> (24 - 8 * i));
}

TEST(PictureFiles, PngKeepsEveryPixelAndJpegComesClose) {
    EXPECT_EQ(PictureFiles::Decode(PictureFiles::EncodePng(Ramp())), Ramp());

    const Bitmap decoded = PictureFiles::Decode(PictureFiles::EncodeJpeg(Ramp(), 95));
    ASSERT_EQ(decoded.Area(), Ramp().Area());
    EXPECT_NEAR(decoded.Pixel(30, 5).r, 180, 6);
    EXPECT_NEAR(decoded.Pixel(30, 5).g, 40, 6);
    // Alpha was 225 here, but JPEG stores none and the pixel comes back opaque.
    EXPECT_EQ(decoded.Pixel(30, 5).a, 255);
}

TEST(PictureFiles, AFileCutShortIsRefusedAndADamagedOneNeverCrashes) {
    for (const std::string& file : {PictureFiles::EncodePng(Ramp()), PictureFiles::EncodeJpeg(Ramp())}) {
        // The last bytes only mark the end.
        for (size_t length = 0; length + 20 < file.size(); ++length) {
            EXPECT_THROW(PictureFiles::Decode(file.substr(0, length)), FormatException) << length;
        }
        // A changed byte may still decode, so a picture and a FormatException are both accepted;
        // another exception fails the test.
        for (size_t at = 0; at < file.size(); ++at) {
            std::string damaged = file;
            // Flips four of the eight bits, so the byte always differs from the one before.
            damaged[at] ^= 0x55;
            try {
                PictureFiles::Decode(damaged);
            } catch (const FormatException&) {
            }
        }
    }
}

/// What the whole decode gives, halved so often, or none where a halving is none.
std::optional<Bitmap> WholeHalved(std::string_view file, int halvings) {
    std::optional<Bitmap> pixels = PictureFiles::Decode(file);
    // Stops at the first halving that gives none, so an empty picture is never dereferenced.
    for (int i = 0; i < halvings && pixels; ++i) pixels = OpaqueHalf(*pixels);
    return pixels;
}

TEST(PictureFiles, AHalfIsTheAverageOfTheFourPixelsThatItStandsForAndOnlyOfOpaqueEvenPictures) {
    const Color32 rows[2][4] = {{{0, 10, 200}, {3, 20, 201}, {8, 0, 0}, {8, 0, 0}},
                                {{1, 30, 202}, {0, 40, 202}, {8, 1, 2}, {9, 1, 2}}};
    Bitmap whole(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) whole.SetPixel(x, y, rows[y][x]);
    }
    const std::optional<Bitmap> half = OpaqueHalf(whole);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->Area(), (PixelRect{0, 0, 2, 1}));
    // Red is (0 + 3 + 1 + 0 + 2) / 4 = 1 and green (10 + 20 + 30 + 40 + 2) / 4 = 25, both with the
    // fraction dropped.
    EXPECT_EQ(half->Pixel(0, 0), Color32(1, 25, 201)) << "each the sum and two, over four";
    EXPECT_EQ(half->Pixel(1, 0), Color32(8, 1, 1));

    // One pixel just short of full opacity is enough to refuse the picture.
    whole.SetPixel(3, 1, {9, 1, 2, 254});
    EXPECT_FALSE(OpaqueHalf(whole));
    EXPECT_FALSE(OpaqueHalf(Bitmap(3, 2, Color32(1, 2, 3))));
    // 12 by 8 becomes 6 by 4, then 3 by 2, whose odd width cannot be halved.
    EXPECT_FALSE(HalvesEvenly({12, 8}, 3)) << "3 by 2 at the third";
    EXPECT_TRUE(HalvesEvenly({12, 8}, 2));
}

/// Opaque and transparent palettes, colour with alpha, grey, and JPEG; a transparent one is only read whole.
TEST(PictureFiles, ADecodeHalvedAsItIsReadGivesTheWholeHalvedAndFailsWhereTheWholeDoes) {
    Bitmap grey(64, 32, PixelFormat::Alpha);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) grey.Row(y)[x] = static_cast<uint8_t>(x * 3 + y);
    }
    Bitmap opaque = Ramp();
    for (int y = 0; y < opaque.Height(); ++y) {
        for (int x = 0; x < opaque.Width(); ++x) opaque.SetPixel(x, y, opaque.Pixel(x, y).WithAlpha(255));
    }
    const auto sample = [](const char* name) {
        return Files::Read(Files::InstallFolder() / "sample/content/Images" / name);
    };
    const std::string files[] = {sample("exit-blocked.png"),      sample("sign-first-aid.png"),
                                 PictureFiles::EncodePng(opaque), PictureFiles::EncodePng(Ramp()),
                                 PictureFiles::EncodePng(grey),   PictureFiles::EncodeJpeg(opaque, 90)};
    for (const std::string& file : files) {
        // The opaque ramp of 40 by 30 halves once to 20 by 15, so from two halvings on both sides
        // must give none.
        for (int halvings = 0; halvings <= 3; ++halvings) {
            EXPECT_EQ(PictureFiles::DecodeHalved(file, halvings), WholeHalved(file, halvings))
                << file.size() << " bytes, " << halvings;
        }
        EXPECT_EQ(PictureFiles::SizeOf(file),
                  glm::ivec2(PictureFiles::Decode(file).Width(), PictureFiles::Decode(file).Height()));
    }
    // Guards against the loop above comparing none with none throughout.
    EXPECT_TRUE(PictureFiles::DecodeHalved(files[0], 2));
    EXPECT_FALSE(PictureFiles::DecodeHalved(files[1], 1)) << "not opaque";

    // Cut short or damaged anywhere, it fails where the whole fails, or gives none, and gives the same otherwise.
    for (const std::string& file : {files[2], files[5]}) {
        const auto same = [&](const std::string& changed) {
            std::optional<Bitmap> whole;
            try {
                whole = WholeHalved(changed, 1);
            } catch (const FormatException&) {
                // None leaves the whole to be decoded, which fails.
                try {
                    EXPECT_FALSE(PictureFiles::DecodeHalved(changed, 1));
                } catch (const FormatException&) {
                }
                return;
            }
            std::optional<Bitmap> halved;
            EXPECT_NO_THROW(halved = PictureFiles::DecodeHalved(changed, 1));
            EXPECT_EQ(halved, whole);
        };
        for (size_t length = 0; length < file.size(); ++length) {
            SCOPED_TRACE(length);
            same(file.substr(0, length));
        }
        for (size_t at = 0; at < file.size(); ++at) {
            SCOPED_TRACE(at);
            std::string damaged = file;
            damaged[at] ^= 0x55;
            same(damaged);
        }
    }
}

TEST(PictureFiles, AClaimOfAHugeSizeIsRefused) {
    std::string png = PictureFiles::EncodePng(Ramp());
    WriteBigEndian(png, 16, 16000);
    WriteBigEndian(png, 20, 16000);
    // The checksum covers the chunk's type and its 13 bytes of data, 17 from offset 12. It is
    // renewed so that the size, not the checksum, is what gets the file refused.
    WriteBigEndian(png, 29, Crc32(std::string_view(png).substr(12, 17)));

    std::string jpeg = PictureFiles::EncodeJpeg(Ramp());
    // After the two marker bytes come a length of two and a precision of one, then height and
    // width of two bytes each, so a single 32-bit write sets both.
    WriteBigEndian(jpeg, jpeg.find("\xFF\xC0") + 5, 60000u << 16 | 60000u);

    for (const std::string& file : {png, jpeg}) {
        EXPECT_THAT([&] { PictureFiles::Decode(file); }, ThrowsMessage<FormatException>(HasSubstr("too large")));
        EXPECT_THAT([&] { PictureFiles::DecodeHalved(file, 1); },
                    ThrowsMessage<FormatException>(HasSubstr("too large")));
        EXPECT_THAT([&] { PictureFiles::SizeOf(file); }, ThrowsMessage<FormatException>(HasSubstr("too large")));
    }
}

}  // namespace
}  // namespace Praxim
