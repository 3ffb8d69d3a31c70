#include "engine/layout/internal/AttributeValues.h"

#include <charconv>
#include <cmath>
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

}  // namespace

bool parseFloat(std::string_view s, float& out) {
    s = trim(s);
    if (s.empty()) return false;
    // As std::from_chars reads a float (no sign but '-', the C locale's '.', the whole text), which the
    // browser build's standard library cannot do for floating point yet.
    if (s.front() == '+') return false;
    std::istringstream in{std::string(s)};
    in.imbue(std::locale::classic());
    float v = 0.f;
    in >> v;
    if (in.fail() || !in.eof() || !std::isfinite(v)) return false;
    out = v;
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
