// What the window and puzzle tests share: a harness on a fixture pack with the game's process-wide state
// (open-window flag, zoom-zone record, save store, translator, game data, registry, room layer) back in its
// fresh state, a running scene, and small recording stand-ins for initializers, listeners and commands.
#pragma once

#include <gtest/gtest.h>


#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "save/DBSaverHelper.h"
#include "save/DBServiceImplDebug.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "data/DataGame.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/layout/LayoutReader.h"
#include "engine/testing/Harness.h"
#include "hints/ZoomZoneState.h"
#include "location/RegistryComponent.h"
#include "windows/BaseModal.h"
#include "windows/CacheWindow.h"
#include "puzzles/steps/DataHolder.h"
#include "windows/ICommand.h"
#include "windows/IFIeildInitializer.h"
#include "windows/IModalOpenListener.h"
#include "platform/StoreLinks.h"

namespace puzzle_test {

inline std::string fixture(const std::string& name) {
    return std::string(DREAD_FIXTURES_DIR) + "/" + name;
}

inline engine::testing::HarnessOptions options(const std::string& pack) {
    engine::testing::HarnessOptions o;
    o.contentDir = fixture(pack);
    return o;
}

// A harness on the pack and a running, empty scene.
class SceneTest : public ::testing::Test {
protected:
    explicit SceneTest(const std::string& pack) : h(options(pack)) {
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        h.step();
    }

    // A layout built and added to the scene.
    engine::Node* addLayout(const std::string& path) {
        std::shared_ptr<engine::Node> node = engine::LayoutReader::createNode(path);
        EXPECT_TRUE(node) << "no layout " << path;
        if (!node) return nullptr;
        scene->addChild(node);
        return node.get();
    }

    bool flag(const std::string& key) const {
        return ServiceProvider::getInstance().getDbService()->getBooleanByKey(key);
    }
    void setFlag(const std::string& key) const {
        ServiceProvider::getInstance().getDbService()->setBooleanByKey(key, true);
    }

    engine::testing::Harness h;
    std::shared_ptr<engine::Scene> scene;
};

// A window with the plain policy and nothing bound by itself.
class TestModal : public BaseModal, public std::enable_shared_from_this<TestModal> {
public:
    using BaseModal::BaseModal;
    std::shared_ptr<BaseModal> getCurrentPtr() override { return shared_from_this(); }
};

// Writes "<name>.init" and "<name>.destroy" to a shared journal, then runs its optional hook.
class RecordingInitializer : public IFIeildInitializer {
public:
    RecordingInitializer(std::string name, std::vector<std::string>& journal,
                         std::function<void(engine::Node*)> onInitHook = {})
        : name_(std::move(name)), journal_(journal), hook_(std::move(onInitHook)) {}
    void onInit(engine::Node* root) override {
        journal_.push_back(name_ + ".init");
        lastRoot = root;
        if (hook_) hook_(root);
    }
    void onDestroy(engine::Node* /*root*/) override { journal_.push_back(name_ + ".destroy"); }
    engine::Node* lastRoot = nullptr;

private:
    std::string name_;
    std::vector<std::string>& journal_;
    std::function<void(engine::Node*)> hook_;
};

class RecordingListener : public IModalOpenListener {
public:
    RecordingListener(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    void onOpen() override { journal_.push_back(name_ + ".open"); }
    void onClose() override { journal_.push_back(name_ + ".close"); }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class CountingCommand : public ICommand {
public:
    void execute() override { ++count; }
    int count = 0;
};

// An XML element parsed from text; the document lives as long as this object.
class Element {
public:
    explicit Element(const std::string& xml) : buffer_(xml.begin(), xml.end()) {
        buffer_.push_back('\0');
        document_.parse<0>(buffer_.data());
    }
    const rapidxml::xml_node<>* root() const { return document_.first_node(); }

private:
    std::vector<char> buffer_;
    rapidxml::xml_document<> document_;
};

}  // namespace puzzle_test
