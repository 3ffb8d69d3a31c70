// Parsing of attribute values as layout files write them. Every function is strict about the whole value
// (surrounding blanks aside): "10px" is not a number. False means the value is malformed; the output is then
// left unchanged.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine::internal {

std::string_view trim(std::string_view s);
// A finite decimal number ("12", "-0.5", "1e3").
bool parseFloat(std::string_view s, float& out);
bool parseInt(std::string_view s, int& out);
// "true" or "false".
bool parseBool(std::string_view s, bool& out);
// "a,b" with a number on each side of the comma.
bool parsePair(std::string_view s, float& a, float& b);
// An integer from 0 to 255.
bool parseByte(std::string_view s, uint8_t& out);
// "#rrggbb", or "#rrggbbaa" when alpha is allowed (alpha 255 otherwise).
bool parseColor(std::string_view s, Color4B& out, bool allowAlpha);
// One of the words; out is its index in the list (the lists follow the engine's enum orders).
bool parseWord(std::string_view s, std::initializer_list<std::string_view> words, uint8_t& out);
// A name GLSL accepts for a uniform: a letter or '_', then letters, digits and '_', not starting with "gl_"
// (reserved by GLSL) and holding no "__" (reserved too).
bool isGlslIdentifier(std::string_view s);
// The value in double quotes for a message, cut to a few dozen bytes so that a runaway value does not
// flood the log. Call it as internal::quoted: for a std::string argument, std::quoted is found first
// wherever <iomanip> comes in (the browser's library does).
std::string quoted(std::string_view s);
// "<name>", for messages.
std::string element(std::string_view name);
// Appends the value with the XML entities replaced (&amp; &lt; &gt; &quot; &apos; &#n; &#xh;); anything else
// after '&' is kept as written.
void appendDecoded(std::string& out, std::string_view s);

}  // namespace engine::internal
