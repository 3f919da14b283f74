#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/render/PictureFiles.h"

namespace Praxim {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

Bitmap Ramp() {
    Bitmap bitmap(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) bitmap.SetPixel(x, y, Color32(x * 6, y * 8, 100, 255 - x));
    }
    return bitmap;
}

uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = ~0u;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

void WriteBigEndian(std::string& file, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) file.at(at + i) = static_cast<char>(value >> (24 - 8 * i));
}

TEST(PictureFiles, PngKeepsEveryPixelAndJpegComesClose) {
    EXPECT_EQ(PictureFiles::Decode(PictureFiles::EncodePng(Ramp())), Ramp());

    const Bitmap decoded = PictureFiles::Decode(PictureFiles::EncodeJpeg(Ramp(), 95));
    ASSERT_EQ(decoded.Area(), Ramp().Area());
    EXPECT_NEAR(decoded.Pixel(30, 5).r, 180, 6);
    EXPECT_NEAR(decoded.Pixel(30, 5).g, 40, 6);
    EXPECT_EQ(decoded.Pixel(30, 5).a, 255);
}

TEST(PictureFiles, AFileCutShortIsRefusedAndADamagedOneNeverCrashes) {
    for (const std::string& file : {PictureFiles::EncodePng(Ramp()), PictureFiles::EncodeJpeg(Ramp())}) {
        // The last bytes only mark the end.
        for (size_t length = 0; length + 20 < file.size(); ++length) {
            EXPECT_THROW(PictureFiles::Decode(file.substr(0, length)), FormatException) << length;
        }
        for (size_t at = 0; at < file.size(); ++at) {
            std::string damaged = file;
            damaged[at] ^= 0x55;
            try {
                PictureFiles::Decode(damaged);
            } catch (const FormatException&) {
            }
        }
    }
}

TEST(PictureFiles, AClaimOfAHugeSizeIsRefused) {
    std::string png = PictureFiles::EncodePng(Ramp());
    WriteBigEndian(png, 16, 16000);
    WriteBigEndian(png, 20, 16000);
    WriteBigEndian(png, 29, Crc32(std::string_view(png).substr(12, 17)));

    std::string jpeg = PictureFiles::EncodeJpeg(Ramp());
    WriteBigEndian(jpeg, jpeg.find("\xFF\xC0") + 5, 60000u << 16 | 60000u);

    for (const std::string& file : {png, jpeg}) {
        EXPECT_THAT([&] { PictureFiles::Decode(file); }, ThrowsMessage<FormatException>(HasSubstr("too large")));
    }
}

}  // namespace
}  // namespace Praxim
