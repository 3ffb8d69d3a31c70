// Shared set-up of the layout tests: the fixture layouts, then the shipped content (fonts, the glow shader),
// then the fixtures folder itself (shaders/tint) as the only search paths, fresh caches and a fresh Director
// with a running scene, and a way to see what the engine logged.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/fx/ShaderProgram.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/Texture.h"
#include "support/helpers/TempDir.h"

namespace layout_test {

inline void resetCaches() {
    engine::LayoutReader::clearCache();
    engine::TextureCache::instance().clear();
    engine::FileUtils::instance().clearCaches();
    engine::ShaderCache::instance().clear();
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::FileUtils::instance().setSearchPaths(
            {DREAD_FIXTURES_DIR "/layouts", DREAD_SOURCE_DIR "/res", DREAD_FIXTURES_DIR});
        resetCaches();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        previousSink_ = engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(std::move(previousSink_));
        scene.reset();
        engine::Director::instance().reset();
        engine::FileUtils::instance().setSearchPaths({});
        resetCaches();
    }

    // Frames of 1/fps seconds through the real frame loop.
    void frames(int count, float fps = 30.f) {
        for (int i = 0; i < count; ++i) engine::Director::instance().mainLoop(1.f / fps);
    }

    // Writes a file under a temp folder that is searched before the fixtures.
    void writeFile(const std::string& name, const std::string& content) {
        if (!searchingTemp_) {
            std::vector<std::string> paths = engine::FileUtils::instance().searchPaths();
            paths.insert(paths.begin(), temp.path().string());
            engine::FileUtils::instance().setSearchPaths(paths);
            searchingTemp_ = true;
        }
        const std::filesystem::path path = temp.path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    bool loggedSomething(const std::string& part) const {
        for (const auto& line : logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<engine::Scene> scene;
    std::vector<std::string> logged;
    test_support::TempDir temp;

private:
    engine::LogSink previousSink_;
    bool searchingTemp_ = false;
};

}  // namespace layout_test
