/*
 * Checks that shader programs are built from a pair of source files, that a missing file yields
 * null plus a log line naming it, and that a shared cache hands programs back by name. The
 * expected sources are read straight from the fixtures, apart from the loader under test. The log
 * sink and the cache are global state, so the tests that change them restore or empty them before
 * they end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/Log.h"
#include "engine/fx/ShaderProgram.h"

using namespace engine;

namespace {
const std::string kVert = DREAD_FIXTURES_DIR "/shaders/tint.vert";
const std::string kFrag = DREAD_FIXTURES_DIR "/shaders/tint.frag";

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(ShaderProgram, CreateFromFilesReadsBothSourcesAndGivesUniqueIds) {
    auto a = ShaderProgram::createFromFiles(kVert, kFrag);
    auto b = ShaderProgram::createFromFiles(kVert, kFrag);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->vertexSource(), fileText(kVert));
    EXPECT_EQ(a->fragmentSource(), fileText(kFrag));
    EXPECT_NE(a->id(), b->id());
    EXPECT_NE(ShaderProgram("v", "f").id(), a->id());
}

TEST(ShaderProgram, MissingFileGivesNullNamingIt) {
    std::vector<std::string> logged;
    LogSink previous = setLogSink([&](const std::string& line) { logged.push_back(line); });
    EXPECT_EQ(ShaderProgram::createFromFiles(kVert, "shaders/missing.frag"), nullptr);
    EXPECT_EQ(ShaderProgram::createFromFiles("shaders/missing.vert", kFrag), nullptr);
    // The sink holds a reference to the local vector, so the old sink goes back before the ASSERT
    // below, which may return early.
    setLogSink(previous);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("fragment shader \"shaders/missing.frag\""), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("vertex shader \"shaders/missing.vert\""), std::string::npos) << logged[1];
}

TEST(ShaderCache, KeepsProgramsByNameUntilCleared) {
    ShaderCache& cache = ShaderCache::instance();
    cache.clear();
    auto program = std::make_shared<ShaderProgram>("v", "f");
    cache.add("glow", program);
    cache.add("nothing", nullptr);  // refused, not stored
    EXPECT_EQ(cache.get("glow"), program);
    EXPECT_EQ(cache.get("nothing"), nullptr);
    EXPECT_EQ(cache.get("other"), nullptr);
    cache.clear();
    EXPECT_EQ(cache.get("glow"), nullptr);
}
