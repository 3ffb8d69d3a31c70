/*
 * Answers the page's questions about the running game as JSON text. One exported function finds a
 * node and gives its place on the screen; the other gathers the room, the inventory bar, the frame
 * size and the press counts. Both build their answer in the one string behind reply(), so a caller
 * must copy the first answer before asking again. With no running scene, the state still comes
 * back as complete JSON, with an empty room and bar.
 */
#include "DebugHook.h"

#include <emscripten.h>

#include <cstdio>
#include <deque>
#include <string>

#include "data/DataGame.h"
#include "engine/app/View.h"
#include "engine/core/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "inventory/ListTools.h"
#include "location/GameScene.h"
#include "location/RegistryComponent.h"

namespace {

// A static string outlives the call, which lets the exported functions return its c_str(); a local
// one would be gone by then.
std::string& reply() {
    static std::string text;
    return text;
}

// Makes a JSON string, quotes included: a"b becomes "a\"b".
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            // The cast matters where char is signed: bytes of UTF-8 text above 0x7F would be
            // negative, pass the test and be escaped as control characters.
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The tool ids whose pictures the bar shows, matched by image as the player matches them.
std::string toolsInBar() {
    std::string list = "[";
    auto bar = RegistryComponent::Instance().getListTools();
    if (!bar || !bar->getListView()) return list + "]";
    for (const auto& cell : bar->getListView()->getItems()) {
        for (const auto& child : cell->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (!sprite || !sprite->isVisibleInTree()) continue;
            for (const auto& tool : DataGame::Instance().getAllTools()) {
                if (tool->getImage() != sprite->getTextureName()) continue;
                // The opening bracket alone has length 1, so the first id gets no comma.
                if (list.size() > 1) list += ",";
                list += quoted(tool->getID());
                // One picture gives at most one id: if two tools share an image, the first in the
                // list is reported.
                break;
            }
        }
    }
    return list + "]";
}

// The room's layer, somewhere below the running scene.
const GameScene* findGameScene(engine::Node* root) {
    // The queue makes this breadth-first, so the GameScene nearest the root is found. A null root
    // leaves the queue empty and gives null.
    std::deque<engine::Node*> queue;
    if (root) queue.push_back(root);
    while (!queue.empty()) {
        engine::Node* n = queue.front();
        queue.pop_front();
        if (const auto* scene = dynamic_cast<const GameScene*>(n)) return scene;
        for (const auto& child : n->getChildren()) queue.push_back(child.get());
    }
    return nullptr;
}

}  // namespace

dread::web::InputCounts& dread::web::inputCounts() {
    static InputCounts counts;
    return counts;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* dread_debug_node(const char* dottedPath) {
    engine::Director& director = engine::Director::instance();
    // A null path is searched for as an empty one.
    engine::Node* node = engine::testing::Harness::findBelow(director.getRunningScene(), dottedPath ? dottedPath : "");
    if (!node) return (reply() = "{\"found\":false}").c_str();
    const engine::Vec2 at = director.convertToUI(node->getWorldBoundingBox().center());
    char text[128];
    std::snprintf(text, sizeof text, "{\"found\":true,\"shown\":%s,\"x\":%.1f,\"y\":%.1f}",
                  node->isVisibleInTree() ? "true" : "false", at.x, at.y);
    return (reply() = text).c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* dread_debug_state() {
    engine::Director& director = engine::Director::instance();
    const bool running = director.getRunningScene() != nullptr;
    const GameScene* scene = findGameScene(director.getRunningScene());
    const std::string room = scene ? scene->getLocationData().id : std::string();
    const engine::View* view = director.getOpenGLView();
    const engine::Size frame = view ? view->getFrameSize() : engine::Size{};
    const dread::web::InputCounts& input = dread::web::inputCounts();
    char numbers[160];
    // This piece starts with a comma and ends with the object's closing brace, so it has to be
    // appended last.
    std::snprintf(numbers, sizeof numbers, ",\"frame\":[%.0f,%.0f],\"fingersDown\":%ld,\"mouseDown\":%ld}",
                  frame.width, frame.height, input.fingersDown, input.mouseDown);
    reply() = std::string("{\"running\":") + (running ? "true" : "false") + ",\"room\":" + quoted(room) +
              ",\"bar\":" + (running ? toolsInBar() : "[]") + numbers;
    return reply().c_str();
}
