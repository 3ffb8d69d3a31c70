#include "engine/assets/internal/ImageHeader.h"

#include <array>
#include <cstdint>
#include <limits>

namespace engine::internal {
namespace {

// Big- and little-endian reads; any read past the end clears ok() and yields zeros.
class ByteReader {
public:
    explicit ByteReader(std::istream& in) : in_(in) {}
    bool ok() const { return ok_; }

    uint8_t u8() {
        char c = 0;
        if (!in_.get(c)) ok_ = false;
        return ok_ ? static_cast<uint8_t>(c) : 0;
    }
    uint16_t be16() {
        uint16_t hi = u8();
        return static_cast<uint16_t>(hi << 8 | u8());
    }
    uint32_t be32() {
        uint32_t hi = be16();
        return hi << 16 | be16();
    }
    uint16_t le16() {
        uint16_t lo = u8();
        return static_cast<uint16_t>(lo | u8() << 8);
    }
    uint32_t le32() {
        uint32_t lo = le16();
        return lo | static_cast<uint32_t>(le16()) << 16;
    }
    bool matches(const char* bytes, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            if (u8() != static_cast<uint8_t>(bytes[i])) return false;
        }
        return ok_;
    }
    void skip(size_t count) {
        in_.seekg(static_cast<std::streamoff>(count), std::ios::cur);
        if (!in_) ok_ = false;
    }

private:
    std::istream& in_;
    bool ok_ = true;
};

ImageHeader sized(uint32_t width, uint32_t height) {
    return {Size(static_cast<float>(width), static_cast<float>(height)), {}};
}

ImageHeader broken(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

// The rest of a PNG after its signature: the first chunk must be IHDR, 13 bytes long.
ImageHeader readPng(ByteReader& in) {
    constexpr uint32_t kIhdrLength = 13;
    constexpr uint32_t kMaxDimension = std::numeric_limits<int32_t>::max();  // the PNG limit
    uint32_t length = in.be32();
    bool isIhdr = in.matches("IHDR", 4);
    uint32_t width = in.be32(), height = in.be32();
    if (!in.ok()) return broken("PNG header is truncated");
    if (length != kIhdrLength || !isIhdr) return broken("PNG does not start with an IHDR chunk");
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) {
        return broken("PNG size " + std::to_string(width) + "x" + std::to_string(height) + " is invalid");
    }
    return sized(width, height);
}

// The rest of a JPEG after its SOI marker: segments up to the first frame header (SOF).
ImageHeader readJpeg(ByteReader& in) {
    constexpr uint8_t kMarkerPrefix = 0xFF, kStartOfScan = 0xDA, kEndOfImage = 0xD9;
    auto isFrameHeader = [](uint8_t m) {
        return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    };
    auto hasNoLength = [](uint8_t m) { return m == 0x01 || m == 0xD8 || (m >= 0xD0 && m <= 0xD7); };
    const char* truncated = "JPEG ends before its frame header";
    for (;;) {
        uint8_t prefix = in.u8();
        if (!in.ok()) return broken(truncated);
        if (prefix != kMarkerPrefix) return broken("JPEG segment does not start with a marker");
        uint8_t marker = in.u8();
        while (marker == kMarkerPrefix && in.ok()) marker = in.u8();  // fill bytes
        if (!in.ok()) return broken(truncated);
        if (hasNoLength(marker)) continue;
        if (marker == kStartOfScan || marker == kEndOfImage) return broken("JPEG has no frame header");
        uint16_t length = in.be16();  // counts its own two bytes
        if (!in.ok() || length < 2) return broken("JPEG segment length is invalid");
        if (isFrameHeader(marker)) {
            in.u8();  // sample precision
            uint16_t height = in.be16(), width = in.be16();
            if (!in.ok()) return broken("JPEG frame header is truncated");
            // A height of 0 would be given later by a DNL marker, which no image we ship uses.
            if (width == 0 || height == 0) return broken("JPEG frame size is zero");
            return sized(width, height);
        }
        in.skip(length - 2u);
    }
}

// The rest of a BMP after "BM": the file header, then the DIB header whose size tells its layout.
ImageHeader readBmp(ByteReader& in) {
    constexpr uint32_t kCoreHeaderSize = 12;  // OS/2 1.x: 16-bit sizes
    constexpr uint32_t kInfoHeaderSize = 40;  // Windows and later: signed 32-bit sizes
    in.skip(12);                              // file size, reserved, pixel data offset
    uint32_t dibSize = in.le32();
    if (!in.ok()) return broken("BMP header is truncated");
    if (dibSize == kCoreHeaderSize) {
        uint16_t width = in.le16(), height = in.le16();
        if (!in.ok()) return broken("BMP header is truncated");
        if (width == 0 || height == 0) return broken("BMP size is zero");
        return sized(width, height);
    }
    if (dibSize < kInfoHeaderSize) {
        return broken("BMP header size " + std::to_string(dibSize) + " is unknown");
    }
    auto width = static_cast<int32_t>(in.le32());
    auto height = static_cast<int32_t>(in.le32());
    if (!in.ok()) return broken("BMP header is truncated");
    // A negative height means rows are stored top-down; the size is its magnitude.
    if (width <= 0 || height == 0 || height == std::numeric_limits<int32_t>::min()) {
        return broken("BMP size " + std::to_string(width) + "x" + std::to_string(height) + " is invalid");
    }
    return sized(static_cast<uint32_t>(width), static_cast<uint32_t>(height < 0 ? -height : height));
}

}  // namespace

ImageHeader readImageHeader(std::istream& in) {
    ByteReader reader(in);
    std::array<char, 2> magic{};
    magic[0] = static_cast<char>(reader.u8());
    magic[1] = static_cast<char>(reader.u8());
    if (!reader.ok()) return {};
    if (magic[0] == '\x89' && magic[1] == 'P') {
        if (!reader.matches("NG\r\n\x1a\n", 6)) return {};
        return readPng(reader);
    }
    if (magic[0] == '\xFF' && magic[1] == '\xD8') return readJpeg(reader);
    if (magic[0] == 'B' && magic[1] == 'M') return readBmp(reader);
    return {};
}

}  // namespace engine::internal
