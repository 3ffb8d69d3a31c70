#include "engine/layout/internal/AttributeValues.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>

namespace engine::internal {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

namespace {

constexpr size_t kMaxEntityLength = 12;  // "&#x10FFFF;" and a little slack
constexpr size_t kMaxQuotedValue = 40;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Powers of ten that a double holds exactly: 5^22 still fits its 53 bits.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = static_cast<int>(std::size(kExactPowersOfTen)) - 1;
constexpr uint64_t kMaxExactMantissa = uint64_t{1} << 53;
// More digits than this could overflow the 64-bit mantissa; such numbers go the slow way.
constexpr int kMaxMantissaDigits = 19;
// Exponents are read up to about this much: far past any float, whichever way.
constexpr int kMaxExponent = 100000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The float nearest to a decimal number already checked to be well formed, by the C++ library: for the few
// numbers that the exact reckoning of parseFloat does not cover (long mantissas, large exponents). The
// browser build's library has no floating-point std::from_chars; its classic-locale stream reads them there.
bool convertByLibrary(std::string_view s, float& out) {
    float v = 0.f;
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
#else
    std::istringstream in{std::string(s)};
    in.imbue(std::locale::classic());
    in >> v;
    if (in.fail() || !in.eof()) return false;
    // A number too small for a float: from_chars says it is out of range, a stream reads 0.
    const auto exponent = std::find_if(s.begin(), s.end(), [](char c) { return c == 'e' || c == 'E'; });
    if (v == 0.f && std::any_of(s.begin(), exponent, [](char c) { return c >= '1' && c <= '9'; }))
        return false;
#endif
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

// Numbers are read as std::from_chars reads a float: an optional '-', digits with at most one '.' among them
// (one digit at least), then an optional exponent ('e' or 'E', an optional sign, digits). No '+' in front,
// no hexadecimal, no "inf" or "nan".
//
// The digits make a whole number (the mantissa) and the '.' and the exponent a power of ten. When the
// mantissa is at most 2^53 and the power within 10^±22, both are exact doubles, so one multiplication or
// division gives the double nearest to the number. That double, rounded to a float, is the float nearest to
// the number unless it falls exactly halfway between two floats (the number itself may lie a hair off that
// halfway point, on either side): those, and every number outside the exact range, are left to the library.
// Layouts write short decimals ("120", "-0.5"), so the library is hardly ever asked, and the desktop and the
// browser read the same numbers the same way.
bool parseFloat(std::string_view s, float& out) {
    s = trim(s);
    const char* p = s.data();
    const char* const end = p + s.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    const auto skipDigits = [end](const char* q) {
        while (q != end && isDigit(*q)) ++q;
        return q;
    };
    const char* const whole = p;
    const char* const wholeEnd = skipDigits(whole);
    const char* fraction = wholeEnd;
    const char* fractionEnd = wholeEnd;
    if (wholeEnd != end && *wholeEnd == '.') fractionEnd = skipDigits(++fraction);
    if (whole == wholeEnd && fraction == fractionEnd) return false;
    p = fractionEnd;
    int power = 0;  // of ten, by which the digits' whole number is scaled
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExponent = p != end && *p == '-';
        if (p != end && (*p == '-' || *p == '+')) ++p;
        if (p == end || !isDigit(*p)) return false;
        for (; p != end && isDigit(*p); ++p)
            if (power < kMaxExponent) power = power * 10 + (*p - '0');
        if (negativeExponent) power = -power;
    }
    if (p != end) return false;
    const auto digits = (wholeEnd - whole) + (fractionEnd - fraction);
    power -= static_cast<int>(fractionEnd - fraction);
    if (digits > kMaxMantissaDigits || power < -kMaxExactPower || power > kMaxExactPower)
        return convertByLibrary(s, out);
    uint64_t mantissa = 0;
    for (const char* q = whole; q != fractionEnd; ++q)
        if (q != wholeEnd) mantissa = mantissa * 10 + static_cast<uint64_t>(*q - '0');
    if (mantissa > kMaxExactMantissa) return convertByLibrary(s, out);
    const double magnitude = power < 0 ? static_cast<double>(mantissa) / kExactPowersOfTen[-power]
                                       : static_cast<double>(mantissa) * kExactPowersOfTen[power];
    // Halfway between two floats: the 29 bits a float does not keep are 1 and then zeros. (The magnitude lies
    // between 10^-22 and 2^53 * 10^22, where floats are normal and keep 24 of the double's 53 bits.)
    constexpr uint64_t kDroppedBits = (uint64_t{1} << 29) - 1;
    if ((std::bit_cast<uint64_t>(magnitude) & kDroppedBits) == uint64_t{1} << 28)
        return convertByLibrary(s, out);
    const auto value = static_cast<float>(magnitude);
    out = negative ? -value : value;
    return true;
}

bool parseInt(std::string_view s, int& out) {
    s = trim(s);
    if (s.empty()) return false;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool parseBool(std::string_view s, bool& out) {
    s = trim(s);
    if (s == "true")
        out = true;
    else if (s == "false")
        out = false;
    else
        return false;
    return true;
}

bool parsePair(std::string_view s, float& a, float& b) {
    const size_t comma = s.find(',');
    if (comma == std::string_view::npos) return false;
    return parseFloat(s.substr(0, comma), a) && parseFloat(s.substr(comma + 1), b);
}

bool parseColor(std::string_view s, Color4B& out, bool allowAlpha) {
    s = trim(s);
    if (s.empty() || s[0] != '#' || !(s.size() == 7 || (allowAlpha && s.size() == 9))) return false;
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color4B{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool parseByte(std::string_view s, uint8_t& out) {
    int v = 0;
    if (!parseInt(s, v) || v < 0 || v > 255) return false;
    out = static_cast<uint8_t>(v);
    return true;
}

void appendDecoded(std::string& out, std::string_view s) {
    size_t amp = s.find('&');
    if (amp == std::string_view::npos) {
        out.append(s);
        return;
    }
    while (amp != std::string_view::npos) {
        out.append(s.substr(0, amp));
        s.remove_prefix(amp);
        // Entities are short; looking further for the ';' would make a long run of '&' quadratic.
        const size_t semi = s.substr(0, kMaxEntityLength).find(';');
        std::string_view entity = semi == std::string_view::npos ? std::string_view() : s.substr(1, semi - 1);
        bool decoded = true;
        if (entity == "amp")
            out += '&';
        else if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "quot")
            out += '"';
        else if (entity == "apos")
            out += '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x' || entity[1] == 'X';
            std::string_view digits = entity.substr(hex ? 2 : 1);
            uint32_t cp = 0;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            decoded = !digits.empty() && ec == std::errc() && end == digits.data() + digits.size() &&
                      cp > 0 && cp <= 0x10FFFF;
            if (decoded) appendUtf8(out, cp);
        } else {
            decoded = false;
        }
        if (decoded) {
            s.remove_prefix(semi + 1);
        } else {
            out += '&';
            s.remove_prefix(1);
        }
        amp = s.find('&');
    }
    out.append(s);
}

std::string quoted(std::string_view s) {
    std::string out = "\"";
    if (s.size() > kMaxQuotedValue) {
        out.append(s.substr(0, kMaxQuotedValue));
        out += "...";
    } else {
        out.append(s);
    }
    out += '"';
    return out;
}

std::string element(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out += '<';
    out += name;
    out += '>';
    return out;
}

bool isGlslIdentifier(std::string_view s) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (s.empty() || !letter(s[0])) return false;
    for (char c : s)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return s.substr(0, 3) != "gl_" && s.find("__") == std::string_view::npos;
}

bool parseWord(std::string_view s, std::initializer_list<std::string_view> words, uint8_t& out) {
    s = trim(s);
    uint8_t i = 0;
    for (std::string_view w : words) {
        if (w == s) {
            out = i;
            return true;
        }
        ++i;
    }
    return false;
}

}  // namespace engine::internal
