/*
 * Tests what imageSize reads from PNG, JPEG and BMP headers, when it gives no size and when it
 * logs a broken header. Small helpers assemble headers from bytes, so that cases can cut or
 * falsify them; one test uses files written by SDL instead. The fixture points the shared
 * FileUtils at a temporary folder and collects log lines, and TearDown undoes this. Sizes are
 * cached, so a file rewritten under the same name needs clearCaches() before its new size shows.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/app/Log.h"
#include "engine/assets/FileUtils.h"
#include "tests/support/helpers/TempDir.h"

namespace {

using engine::FileUtils;
using engine::Size;

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// High byte first, as PNG and JPEG store numbers: 640 is 0x0280 and gives 02 80. The braces build
// the string from a list of characters, so zero bytes are kept.
std::string be16(unsigned v) {
    return {char(v >> 8), char(v & 0xFF)};
}
std::string be32(unsigned v) {
    return be16(v >> 16) + be16(v & 0xFFFF);
}
// Low byte first, as BMP stores numbers: 300 is 0x012C and gives 2C 01.
std::string le16(unsigned v) {
    return {char(v & 0xFF), char(v >> 8)};
}
std::string le32(unsigned v) {
    return le16(v & 0xFFFF) + le16(v >> 16);
}

const std::string kPngSignature = "\x89PNG\r\n\x1a\n";
// The signature (8 bytes), chunk length (4) and chunk name (4) put the width at offset 16 and the
// height at 20. Cutting the header to 20 bytes therefore keeps the width and loses the height.
std::string pngHeader(unsigned width, unsigned height) {
    return kPngSignature + be32(13) + "IHDR" + be32(width) + be32(height) + "\x08\x06\x00\x00\x00" + be32(0);
}
// The length field counts its own two bytes but not the marker: the 14-byte payload of kApp0 gives
// 16.
std::string jpegSegment(unsigned char marker, const std::string& payload) {
    return std::string("\xFF") + char(marker) + be16(unsigned(payload.size() + 2)) + payload;
}
// A JPEG frame stores the height before the width, the opposite of PNG.
std::string jpegFrame(unsigned char sof, unsigned width, unsigned height) {
    return jpegSegment(sof, "\x08" + be16(height) + be16(width) + "\x01\x01\x11\x00");
}
const std::string kSoi = "\xFF\xD8";
// The length is given because the payload contains zero bytes, at which a plain literal would end.
const std::string kApp0 = jpegSegment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
const std::string kSos = "\xFF\xDA";

// A 14-byte file header and a 40-byte info header, hence the pixel offset of 54. A negative height
// passes through unsigned as two's complement: -17 becomes EF FF FF FF, which marks rows stored
// from the top down.
std::string bmpInfoHeader(int width, int height) {
    return "BM" + le32(0) + le32(0) + le32(54) + le32(40) + le32(unsigned(width)) + le32(unsigned(height)) +
           le16(1) + le16(24) + std::string(24, '\0');
}

class ImageSize : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        files().setRootDirectory(dir_.path().string());
        files().setSearchPaths({""});
        files().clearCaches();
        previousLog_ = engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this and must not outlive the fixture.
        engine::setLogSink(previousLog_);
        files().setSearchPaths({});
        files().setRootDirectory({});
        files().clearCaches();
    }
    static FileUtils& files() { return FileUtils::instance(); }

    test_support::TempDir dir_;
    std::vector<std::string> logLines_;
    engine::LogSink previousLog_;
};

// Files as real encoders write them, so the parser meets their chunk and segment layouts.
TEST_F(ImageSize, ReadsImagesWrittenByEncoders) {
    // Unequal sides, so that swapping width and height would show.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    ASSERT_EQ(IMG_SavePNG(surface, dir_.file("a.png").c_str()), 0) << IMG_GetError();
    ASSERT_EQ(IMG_SaveJPG(surface, dir_.file("a.jpg").c_str(), 90), 0) << IMG_GetError();
    ASSERT_EQ(SDL_SaveBMP(surface, dir_.file("a.bmp").c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
    for (const char* name : {"a.png", "a.jpg", "a.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files().imageSize(name), Size(7, 5));
    }
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(ImageSize, HeadersOfEachFormat) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<Size> expected;
        bool logged;  // a known format whose header is broken says so
    };
    // A payload of 60004 bytes still fits the 16-bit length (60006) and pushes the frame far into
    // the file, so the parser must look well beyond the start to find it.
    const std::string bigApp1 = jpegSegment(0xE1, "Exif" + std::string(60000, 'e'));
    // Broken headers of a recognised format give no size and one log line; data not recognised as
    // an image, such as half a PNG signature, gives no size silently. In the truncated JPEG
    // segment the length says 16 but only 4 payload bytes follow. A length of 1 is invalid because
    // the field alone takes two bytes. The BMP core header, 12 bytes long, has 16-bit sides,
    // unlike the 32-bit ones of the info header.
    const Case cases[] = {
        {"png", pngHeader(640, 480), Size(640, 480), false},
        {"png truncated", pngHeader(640, 480).substr(0, 20), std::nullopt, true},
        {"png first chunk not IHDR", kPngSignature + be32(13) + "tEXt" + be32(1) + be32(1), std::nullopt,
         true},
        {"png zero width", pngHeader(0, 5), std::nullopt, true},
        {"png signature only half", kPngSignature.substr(0, 5), std::nullopt, false},
        {"jpeg baseline", kSoi + kApp0 + jpegFrame(0xC0, 1024, 768) + kSos, Size(1024, 768), false},
        {"jpeg progressive after big exif, tables and fill bytes",
         kSoi + bigApp1 + jpegSegment(0xC4, std::string(30, 'h')) + "\xFF\xFF" + jpegFrame(0xC2, 33, 44) +
             kSos,
         Size(33, 44), false},
        {"jpeg without frame before scan", kSoi + kApp0 + kSos, std::nullopt, true},
        {"jpeg truncated in a segment", kSoi + kApp0.substr(0, 8), std::nullopt, true},
        {"jpeg garbage where a marker should be", kSoi + "xyz", std::nullopt, true},
        {"jpeg segment length below two", kSoi + "\xFF\xE0" + be16(1), std::nullopt, true},
        {"bmp", bmpInfoHeader(31, 17), Size(31, 17), false},
        {"bmp top-down", bmpInfoHeader(31, -17), Size(31, 17), false},
        {"bmp zero width", bmpInfoHeader(0, 17), std::nullopt, true},
        {"bmp core header", "BM" + le32(0) + le32(0) + le32(26) + le32(12) + le16(300) + le16(200),
         Size(300, 200), false},
        {"bmp unknown header size", "BM" + le32(0) + le32(0) + le32(26) + le32(20) + le32(1) + le32(1),
         std::nullopt, true},
        {"text", "<layout/>", std::nullopt, false},
        {"empty", "", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines_.clear();
        // Each case gets a file of its own, so a size cached for an earlier case cannot answer for
        // it.
        std::string path = dir_.file(std::string(c.name) + ".img");
        writeFile(path, c.bytes);
        EXPECT_EQ(files().imageSize(path), c.expected);
        ASSERT_EQ(logLines_.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            // The log line must name the file, so that a broken picture can be found.
            EXPECT_NE(logLines_[0].find(path), std::string::npos) << logLines_[0];
        }
    }
}

TEST_F(ImageSize, IsCachedUntilCachesAreCleared) {
    writeFile(dir_.file("room.png"), pngHeader(10, 20));
    EXPECT_EQ(files().imageSize("room.png"), Size(10, 20));
    writeFile(dir_.file("room.png"), pngHeader(30, 40));
    // The file already says 30 by 40; the old answer shows that it was not read again.
    EXPECT_EQ(files().imageSize("room.png"), Size(10, 20));
    files().clearCaches();
    EXPECT_EQ(files().imageSize("room.png"), Size(30, 40));
}

}  // namespace
