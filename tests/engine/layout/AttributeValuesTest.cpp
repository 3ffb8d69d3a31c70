// Numbers in layout files read as std::from_chars reads them, on every platform (the browser build's C++
// library has no floating-point std::from_chars, so the reader reckons most numbers itself).
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "engine/layout/internal/AttributeValues.h"

namespace {

std::optional<float> read(const std::string& text) {
    float v = -12345.f;
    if (!engine::internal::parseFloat(text, v)) return std::nullopt;
    return v;
}

// What the reader must give, bit for bit: std::from_chars over the whole text, finite values only.
std::optional<uint32_t> expectedBits(const std::string& text) {
    float v = 0.f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return std::bit_cast<uint32_t>(v);
}

std::optional<uint32_t> readBits(const std::string& text) {
    const std::optional<float> v = read(text);
    if (!v) return std::nullopt;
    return std::bit_cast<uint32_t>(*v);
}

std::string printed(const char* format, double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}

TEST(AttributeValues, FloatsReadAsWrittenAndNothingElse) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"1.5", 1.5f},
        {" -0.25\t", -0.25f},
        {"1e2", 100.f},
        {".5", 0.5f},
        {"7", 7.f},
        {"", std::nullopt},
        {"+1", std::nullopt},
        {"1.5px", std::nullopt},
        {"1,5", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e999", std::nullopt},
        {"0x10", std::nullopt},
        {"- 1", std::nullopt},
        // Blanks are spaces, tabs and line breaks: a stream would skip a vertical tab or a form feed too.
        {"\v40", std::nullopt},
        {"\f1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.text), c.value) << '"' << c.text << '"';
}

TEST(AttributeValues, FloatsMatchFromCharsBitForBit) {
    const char* const cases[] = {
        // Forms and signs.
        "0", "-0", "0.0", "-0.0", "00012.500", "5.", "-.5", ".", "-", "--1", "1.2.3", "1e", "1e+", "1e-",
        "1E+2", "1e-2", "2.5e-3", "-7.25E1", "1e+0", "0e999", "0.000e-999", "e5", ".e5", "1.e2", "infinity",
        "-inf", "nan(1)", "1 2", "1e2.5", "1e 2",
        // Decimals no binary fraction holds.
        "0.1", "0.2", "0.3", "-0.7", "123.456", "3.14159265", "0.000123456",
        // The edges of the exact reckoning: mantissas around 2^53, powers of ten around 10^22.
        "9007199254740992", "9007199254740993", "9007199254740991e-22", "9007199254740993e-22", "1e22",
        "1e23", "1e-22", "1e-23", "4.5e22", "123456789012345678901234567890", "0.1234567890123456789",
        "00000000000000000000000000001.5", "1.0000000000000000000000000000",
        // Halfway between two floats, exactly, and a hair off it on either side.
        "16777217", "16777217.00000001", "16777216.99999999", "1.00000005960464477539062500",
        "1.000000059604644775390625001", "1.000000059604644775390624999", "0.500000029802322387695312",
        // The float range's ends: largest, past it, smallest normal, subnormals, below them.
        "3.4028235e38", "3.40282357e38", "3.4028236e38", "1.17549435e-38", "1.4e-45", "1e-45", "7e-46",
        "1e-50"};
    for (const char* text : cases) EXPECT_EQ(readBits(text), expectedBits(text)) << '"' << text << '"';
}

// Decimals that come out as a double exactly halfway between two floats, though they are not: a reader that
// rounded that double to a float would round some of them the wrong way. Written with 16 digits, a few of
// the halfway points between floats just above 1 are such decimals.
TEST(AttributeValues, FloatsNearlyHalfwayBetweenTwoFloatsRoundTheRightWay) {
    int nearlyHalfway = 0;
    for (uint32_t bits = std::bit_cast<uint32_t>(1.f); nearlyHalfway < 50 && bits < 0x3f900000; ++bits) {
        const double low = std::bit_cast<float>(bits), high = std::bit_cast<float>(bits + 1);
        const double halfway = (low + high) / 2;  // exact: a float holds 24 bits, a double 53
        const std::string text = printed("%.15f", halfway);
        double asDouble = 0;
        std::from_chars(text.data(), text.data() + text.size(), asDouble);
        if (asDouble != halfway) continue;
        ++nearlyHalfway;  // the text is not the halfway point itself: that needs 24 decimals
        EXPECT_EQ(readBits(text), expectedBits(text)) << '"' << text << '"';
    }
    EXPECT_EQ(nearlyHalfway, 50) << "the sweep found too few decimals next to halfway points";
}

// Printed floats and doubles of every size and made-up decimals of every length, read as from_chars reads
// them. The seed is fixed: a failure names its text and happens again.
TEST(AttributeValues, FloatsMatchFromCharsOnASeededSweep) {
    std::mt19937_64 random(20261225);
    const char* const formats[] = {"%.1g",  "%.3g", "%.6g", "%.7g", "%.8g", "%.9g", "%.12g",
                                   "%.17g", "%.2f", "%.5f", "%.3e", "%.9e", "%.16e"};
    std::uniform_int_distribution<int> digits(0, 9), intLength(0, 12), fracLength(0, 14), exponent(-30, 30);
    int fails = 0;
    for (int i = 0; i < 60000 && fails < 10; ++i) {
        std::string text;
        if (i % 2 == 0) {
            // Any finite float, or a double in the same range (more digits than a float keeps).
            const float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
            if (!std::isfinite(f)) continue;
            const double v =
                i % 4 == 0 ? double{f} : double{f} * (1 + std::ldexp(double(random() % 1000), -40));
            text = printed(formats[random() % std::size(formats)], v);
        } else {
            if (random() % 4 == 0) text += '-';
            for (int n = intLength(random); n > 0; --n) text += static_cast<char>('0' + digits(random));
            if (random() % 2) {
                text += '.';
                for (int n = fracLength(random); n > 0; --n) text += static_cast<char>('0' + digits(random));
            }
            if (random() % 3 == 0) {
                text += 'e';
                text += std::to_string(exponent(random));
            }
        }
        const auto want = expectedBits(text);
        const auto got = readBits(text);
        EXPECT_EQ(got, want) << '"' << text << '"';
        fails += got != want;
    }
}

}  // namespace
