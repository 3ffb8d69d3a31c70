/*
 * Checks that the texture cache loads an image once per name, gives every load a new id, and
 * answers null for names it cannot load, logging each such name once. The tests write their own
 * images into a temporary folder, then ask the shared cache for them by path. As that cache
 * outlives a single test, the fixture clears it on both sides of each one.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/render/Texture.h"
#include "support/helpers/TempDir.h"

using namespace engine;

namespace {
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        TextureCache::instance().clear();
    }
    void TearDown() override { TextureCache::instance().clear(); }
    std::string writePng(const std::string& name, int w, int h) {
        std::vector<uint8_t> pixels(size_t(w) * h * 4, 200);
        // The surface borrows the pixel buffer instead of copying it, so the vector must live
        // until the surface is freed. The pitch is four bytes per pixel: a 7 by 3 image has rows
        // of 28 bytes and 84 bytes in all.
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        std::string path = (temp.path() / name).string();
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return path;
    }
    test_support::TempDir temp;
};
}  // namespace

TEST_F(TextureCacheTest, OneTexturePerNameWithItsSizeAndPath) {
    const std::string a = writePng("a.png", 7, 3), b = writePng("b.png", 2, 5);
    auto first = TextureCache::instance().get(a);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), Size(7, 3));
    EXPECT_EQ(first->fullPath(), a);
    EXPECT_EQ(first->name(), a);
    EXPECT_EQ(TextureCache::instance().get(a), first);

    auto second = TextureCache::instance().get(b);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->size(), Size(2, 5));
    EXPECT_NE(second->id(), first->id());

    const uint32_t oldId = first->id();
    TextureCache::instance().clear();
    auto again = TextureCache::instance().get(a);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->id(), oldId) << "an id is never reused, even after a clear";
}

TEST_F(TextureCacheTest, MissingOrNonImageFileGivesNullLoggedOncePerName) {
    const std::string notImage = (temp.path() / "notes.png").string();
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the cache opens it.
    std::ofstream(notImage) << "plain text";
    std::vector<std::string> logged;
    LogSink previous = setLogSink([&](const std::string& line) { logged.push_back(line); });
    EXPECT_EQ(TextureCache::instance().get("images/none.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().get("images/none.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().get(notImage), nullptr);
    EXPECT_EQ(TextureCache::instance().get(notImage), nullptr);
    EXPECT_EQ(TextureCache::instance().get(""), nullptr);
    setLogSink(previous);
    bool namedMissing = false, namedNotImage = false;
    for (const std::string& line : logged) {
        namedMissing |= line.find("images/none.png") != std::string::npos;
        namedNotImage |= line.find("notes.png") != std::string::npos;
    }
    EXPECT_TRUE(namedMissing);
    EXPECT_TRUE(namedNotImage);
    size_t textureLines = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this counts
    // lines with that prefix. Five lookups of three distinct names, the empty one included, must
    // add up to 3.
    for (const std::string& line : logged) textureLines += line.rfind("TextureCache", 0) == 0;
    EXPECT_EQ(textureLines, 3u) << "one line per distinct name";
}
