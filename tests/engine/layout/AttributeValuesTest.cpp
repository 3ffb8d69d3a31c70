// Numbers in layout files read as std::from_chars reads them, on every platform (the browser build's C++
// library has no floating-point std::from_chars, so the reader does without it).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/layout/internal/AttributeValues.h"

namespace {

std::optional<float> read(const std::string& text) {
    float v = -12345.f;
    if (!engine::internal::parseFloat(text, v)) return std::nullopt;
    return v;
}

TEST(AttributeValues, FloatsReadAsWrittenAndNothingElse) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"1.5", 1.5f},   {" -0.25\t", -0.25f}, {"1e2", 100.f},         {".5", 0.5f},
        {"7", 7.f},      {"", std::nullopt},   {"+1", std::nullopt},   {"1.5px", std::nullopt},
        {"1,5", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e999", std::nullopt},
        {"0x10", std::nullopt}, {"- 1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
