/*
 * Measures and wraps text with the shared FontService, using real font files as well as names that
 * lead nowhere, malformed UTF-8 and nonsense sizes. Widths from a real face are compared with each
 * other or with loose bounds, since exact numbers depend on the rasteriser; exact values appear
 * where the service has no font and estimates instead. Wrapping rests on the same widths that
 * lineWidth returns, which the tests use to choose wrap limits and to count repeated measuring.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/render/Font.h"

using namespace engine;

namespace {
const std::string kFont = std::string(DREAD_SOURCE_DIR) + "/res/fonts/DejaVuSans.ttf";
const std::string kBold = std::string(DREAD_SOURCE_DIR) + "/res/fonts/DejaVuSans-Bold.ttf";

class FontServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service is one instance for the whole process, so what one test loaded or set as
        // default must be cleared here and again in TearDown.
        fonts.clear();
        fonts.setDefaultFont(kFont);
    }
    void TearDown() override {
        fonts.clear();
        fonts.setDefaultFont("fonts/DejaVuSans.ttf");
    }
    FontService& fonts = FontService::instance();
};
}  // namespace

TEST_F(FontServiceTest, MeasuresWithTheRealFontInDesignUnits) {
    ASSERT_NE(fonts.ttfFont(kFont, 20), nullptr);
    const float one = fonts.lineWidth(kFont, 20, "Hello");
    EXPECT_GT(one, 30.f);
    EXPECT_LT(one, 80.f);
    EXPECT_NEAR(fonts.lineWidth(kFont, 40, "Hello"), 2 * one, 3.f) << "width scales with the size";
    EXPECT_FLOAT_EQ(fonts.lineWidth(kFont, 20, ""), 0.f);
    EXPECT_GT(fonts.lineWidth(kBold, 20, "Hello"), one) << "the bold face is wider";

    const float height = fonts.lineHeight(kFont, 20);
    EXPECT_GT(height, 20.f);
    EXPECT_LT(height, 30.f);
    EXPECT_FLOAT_EQ(fonts.lineHeight(kFont, 20.4f), height) << "measured at the size rounded";

    Size two = fonts.measure(kFont, 20, "Hello\nHi");
    // The widest line gives the width, here "Hello" rather than "Hi", and the height is the line
    // count times the line height.
    EXPECT_FLOAT_EQ(two.width, one);
    EXPECT_FLOAT_EQ(two.height, 2 * height);
    EXPECT_EQ(fonts.measure(kFont, 20, ""), Size());
}

TEST_F(FontServiceTest, EmptyFontNameMeansTheDefaultFont) {
    EXPECT_EQ(fonts.ttfFont("", 18), fonts.ttfFont(kFont, 18));
    EXPECT_FLOAT_EQ(fonts.lineWidth("", 18, "abc"), fonts.lineWidth(kFont, 18, "abc"));
}

TEST_F(FontServiceTest, BreaksLinesAtNewlinesAndBetweenWords) {
    const float word = fonts.lineWidth(kFont, 20, "aaaa");
    const float twoWords = fonts.lineWidth(kFont, 20, "aaaa aaaa");
    const float wrap = (word + twoWords) / 2;  // room for one word, not two
    struct Case {
        const char* text;
        float wrapWidth;
        std::vector<std::string> lines;
    };
    // A wrap width of 0 turns wrapping off and leaves only the newlines; "\r\n" counts as one
    // break, a newline at the end opens an empty last line, and empty text gives no lines at all.
    const Case cases[] = {
        {"aaaa aaaa aaaa", 0.f, {"aaaa aaaa aaaa"}},
        {"aaaa aaaa aaaa", wrap, {"aaaa", "aaaa", "aaaa"}},
        {"aaaa aaaa", twoWords + 1, {"aaaa aaaa"}},
        {"one\ntwo", 0.f, {"one", "two"}},
        {"one\r\ntwo\n", 0.f, {"one", "two", ""}},
        {"\n", 0.f, {"", ""}},
        {"aaaa\naaaa aaaa", wrap, {"aaaa", "aaaa", "aaaa"}},
        {"aaaaaaaaaaaaaaaa aaaa", wrap, {"aaaaaaaaaaaaaaaa", "aaaa"}},  // a long word keeps its own line
        {"aaaa   aaaa", wrap, {"aaaa", "aaaa"}},                        // spaces at the wrap are dropped
        {"  aaaa", 0.f, {"  aaaa"}},                                    // other spaces are kept
        {"", wrap, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fonts.breakLines(kFont, 20, c.text, c.wrapWidth), c.lines) << "text \"" << c.text << "\"";
}

TEST_F(FontServiceTest, WrapsMultiByteTextOnlyAtSpaces) {
    const std::string text =
        "\xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC\xE2\x82\xAC \xF0\x9F\x98\x80\xC3\xA9";  // äöü €€ 😀é
    // A limit of one unit is narrower than a word, so a break falls at each space; no word is
    // split, and so no multi-byte character either.
    std::vector<std::string> lines = fonts.breakLines(kFont, 20, text, 1.f);
    EXPECT_EQ(lines, (std::vector<std::string>{"\xC3\xA4\xC3\xB6\xC3\xBC", "\xE2\x82\xAC\xE2\x82\xAC",
                                               "\xF0\x9F\x98\x80\xC3\xA9"}));
    Size size = fonts.measure(kFont, 20, text, 1.f);
    EXPECT_FLOAT_EQ(size.height, 3 * fonts.lineHeight(kFont, 20));
}

TEST_F(FontServiceTest, MissingFontFallsBackToTheDefaultFont) {
    std::vector<std::string> logged;
    LogSink previous = setLogSink([&](const std::string& line) { logged.push_back(line); });
    const float missing = fonts.lineWidth("fonts/NoSuchFont.ttf", 20, "Hello");
    fonts.lineWidth("fonts/NoSuchFont.ttf", 24, "Hello");
    // The sink writes into a local vector, so the old one has to be back before the test returns.
    setLogSink(previous);
    EXPECT_FLOAT_EQ(missing, fonts.lineWidth(kFont, 20, "Hello"));
    ASSERT_EQ(logged.size(), 1u) << "reported once, whatever the size";
    EXPECT_NE(logged[0].find("fonts/NoSuchFont.ttf"), std::string::npos) << logged[0];
}

TEST_F(FontServiceTest, WithNoFontAtAllSizesAreApproximate) {
    fonts.setDefaultFont("fonts/NoDefault.ttf");
    std::vector<std::string> logged;
    LogSink previous = setLogSink([&](const std::string& line) { logged.push_back(line); });
    EXPECT_EQ(fonts.ttfFont("fonts/NoSuchFont.ttf", 20), nullptr);
    // Without a font a code point counts as half the size and a line as 1.25 times it: 4 x 10 =
    // 40, and 20 x 1.25 = 25.
    EXPECT_FLOAT_EQ(fonts.lineWidth("fonts/NoSuchFont.ttf", 20, "abcd"), 40.f);
    EXPECT_FLOAT_EQ(fonts.lineWidth("", 20, "\xC3\xA4\xE2\x82\xAC"), 20.f) << "two code points, five bytes";
    EXPECT_FLOAT_EQ(fonts.lineHeight("", 20), 25.f);
    EXPECT_EQ(fonts.measure("", 16, "ab\nabcd"), Size(32.f, 40.f));
    // At size 10 the seven characters need 35, over the limit of 30, while "aaa" needs 15.
    EXPECT_EQ(fonts.breakLines("", 10, "aaa bbb", 30.f), (std::vector<std::string>{"aaa", "bbb"}));
    const size_t afterFirstUse = logged.size();
    fonts.lineWidth("", 30, "more");
    setLogSink(previous);
    EXPECT_EQ(logged.size(), afterFirstUse) << "nothing new is logged on later use";
    bool toldApproximate = false;
    for (const std::string& line : logged) toldApproximate |= line.find("approximate") != std::string::npos;
    EXPECT_TRUE(toldApproximate);
}

TEST_F(FontServiceTest, MalformedUtf8IsMeasuredAndBrokenWithoutLosingBytes) {
    // A byte that starts nothing, a lead byte with no follower and a sequence cut off at the end;
    // each must come out of breakLines unchanged.
    const std::string text = "ab\xFF \xC3 cd\xE2\x82";
    EXPECT_GE(fonts.lineWidth(kFont, 20, text), 0.f);
    std::vector<std::string> lines = fonts.breakLines(kFont, 20, text, 1.f);
    EXPECT_EQ(lines, (std::vector<std::string>{"ab\xFF", "\xC3", "cd\xE2\x82"}));
}

TEST_F(FontServiceTest, NonsenseSizesStayFinite) {
    for (float size : {0.f, -5.f, 1e9f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_TRUE(std::isfinite(fonts.lineWidth(kFont, size, "abc"))) << size;
        EXPECT_TRUE(std::isfinite(fonts.lineHeight(kFont, size))) << size;
    }
}

TEST_F(FontServiceTest, LayingOutTheSameTextAgainMeasuresNothingNewPerFontAndSize) {
    const std::string text = "A text long enough to wrap over a few lines of a narrow box";
    const std::vector<std::string> first = fonts.breakLines(kFont, 20, text, 150.f);
    const uint64_t measured = fonts.widthMeasurements();
    EXPECT_EQ(fonts.breakLines(kFont, 20, text, 150.f), first);
    EXPECT_EQ(fonts.widthMeasurements(), measured) << "every width was remembered";

    // Another face or size is a different width, never a remembered one.
    EXPECT_GT(fonts.lineWidth(kBold, 20, first[0]), fonts.lineWidth(kFont, 20, first[0]));
    EXPECT_NEAR(fonts.lineWidth(kFont, 40, first[0]), 2 * fonts.lineWidth(kFont, 20, first[0]), 4.f);
    // Two of the four widths are new, bold at 20 and regular at 40; regular at 20 was already
    // measured by breakLines, since first[0] is one of its lines.
    EXPECT_EQ(fonts.widthMeasurements(), measured + 2);
}
