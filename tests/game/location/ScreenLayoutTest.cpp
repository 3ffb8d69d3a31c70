// What the player sees of the demo's screens at every window shape the desktop allows: a close-up's frame
// clear of the strip's controls, no control on top of another, the bag's pictures inside their cells and the
// end panel in the middle with the house in view.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApplication.h"
#include "app/ServiceProvider.h"
#include "data/DataGame.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "inventory/ListTools.h"
#include "inventory/ToolService.h"
#include "location/GameScene.h"
#include "location/RegistryComponent.h"
#include "navigation/IGameService.h"
#include "save/DBServiceImplDebug.h"
#include "windows/CacheWindow.h"

namespace {

// Serves twice: the harness runs the game from this folder, and the last test walks it for layout
// files.
const std::string kDemo = std::string(DREAD_SOURCE_DIR) + "/res";

// The name is there for SCOPED_TRACE, so a failure says at which window shape it happened.
struct Shape {
    const char* name;
    engine::Size frame;
};
// The tests resize one running game through these in order, so each layout is reached from the one
// before it. The first equals the size the fixture starts with, and the last is the only one
// taller than it is wide.
const Shape kShapes[] = {
    {"3:2", {960, 640}}, {"4:3", {1024, 768}}, {"21:9", {1680, 720}}, {"portrait", {640, 960}}};

std::string describe(const engine::Rect& r) {
    return "x " + std::to_string(r.getMinX()) + ".." + std::to_string(r.getMaxX()) + ", y " +
           std::to_string(r.getMinY()) + ".." + std::to_string(r.getMaxY());
}

// Boxes that share more than a sliver (edges that touch are fine).
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    // Keeps rounding from counting as a collision. Along x, boxes 0..10 and 9.6..20 do not overlap
    // because 9.6 is not below 9.5, while 0..10 and 9..20 do. Both axes must overlap for the boxes
    // to.
    const float slack = 0.5f;
    return a.getMinX() < b.getMaxX() - slack && b.getMinX() < a.getMaxX() - slack &&
           a.getMinY() < b.getMaxY() - slack && b.getMinY() < a.getMaxY() - slack;
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    // Here the slack widens the outer box: with an outer right edge at 100, an inner edge at 100.4
    // passes and one at 100.6 fails.
    const float slack = 0.5f;
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// Asks the Director on each call, since a resize changes the answer; a value kept from before
// h.resize would describe the previous shape.
engine::Rect screen() {
    const engine::Director& d = engine::Director::instance();
    return engine::Rect{d.getVisibleOrigin(), d.getVisibleSize()};
}

// The world box of what a sprite really draws: its picture's pixels that are not (nearly) transparent.
engine::Rect drawnBox(const engine::Sprite& sprite) {
    const std::string path = engine::FileUtils::instance().fullPathForFilename(sprite.getTextureName());
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // RGBA32 puts the bytes in memory as R, G, B, A on either byte order, so alpha is at offset 3
    // of each pixel whatever format the picture had. If loading failed, both pointers are null,
    // and freeing a null surface does nothing.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!rgba) {
        // Marks the test as failed without stopping it; the caller goes on with a default Rect.
        ADD_FAILURE() << sprite.getTextureName() << ": " << SDL_GetError();
        return {};
    }
    const int width = rgba->w, height = rgba->h;
    // The bounds start inside out, so the first pixel that counts sets all four, and right stays
    // -1 when there is none.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        // Rows are pitch bytes apart, which may be more than width * 4, so the row start cannot be
        // worked out from the width.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] > 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    SDL_FreeSurface(rgba);
    // A picture with no pixel above the alpha limit has no extent to convert.
    if (right < 0) return {};
    // Pixel rows run from the top; the node's y from the bottom. One pixel is one unit of content size.
    const float sx = sprite.getContentSize().width / static_cast<float>(width);
    const float sy = sprite.getContentSize().height / static_cast<float>(height);
    // With a height of 100 and drawn rows 10 to 89, y runs from 100 - 89 - 1 = 10 to 100 - 10 =
    // 90: 80 rows, 80 units. The + 1 for the right edge likewise takes in the whole last column.
    const engine::Vec2 a = sprite.convertToWorldSpace({left * sx, (height - bottom - 1) * sy});
    const engine::Vec2 b = sprite.convertToWorldSpace({(right + 1) * sx, (height - top) * sy});
    // A mirrored sprite swaps the two corners, hence min and abs. Two opposite corners give the
    // full box only while the sprite is unturned or turned by quarter turns.
    return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Runs the demo in the language given by the test parameter. The harness is built from options(),
// and SetUp then launches the app in it, so every test starts on the screen the game opens with.
class ScreenLayout : public ::testing::TestWithParam<const char*> {
protected:
    ScreenLayout() : h(options()) {}
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions o;
        o.contentDir = kDemo;
        o.frameSize = {960, 640};
        // GetParam is static and already holds the parameter when the fixture is constructed,
        // which lets the static options() use it from the initialiser of h.
        o.language = GetParam();
        return o;
    }
    void SetUp() override {
        // Put in place before the launch, so the provider already holds this store when the app
        // starts. setFlag later reaches the store through the same provider.
        ServiceProvider::getInstance().setDbService(std::make_shared<DBServiceImplDebug>());
        // A fatal failure in SetUp keeps the test body from running, so no test works on a game
        // that did not start.
        ASSERT_TRUE(h.launch(app));
        h.step();
    }
    void setFlag(const std::string& key) {
        ServiceProvider::getInstance().getDbService()->setBooleanByKey(key, true);
    }
    std::string room() const {
        const GameScene* scene = h.findOfType<GameScene>();
        // Gives an empty id when no room is on screen, so a comparison with an expected room fails
        // with a message instead of dereferencing null.
        return scene ? scene->getLocationData().id : std::string();
    }
    // New Game; the hall done (candelabra lit, candle taken) and every tool of the game in the bag; then the
    // kitchen, where both back buttons show.
    void startInTheKitchenWithEveryTool() {
        ASSERT_TRUE(h.tap("new_game_btn"));
        // The clock is stepped past each change of screen before the next tap, because the next
        // control has to be there to be tapped.
        h.advance(1.0f);
        ASSERT_TRUE(h.tap("skip_video"));
        h.advance(1.1f);
        // Written straight to the save store instead of playing the hall, and before the tap on
        // the arch that leads to the kitchen.
        for (const char* key : {"was_found_toolkey_prefix_toolmatches", "was_found_toolkey_prefix_toolcandle",
                                "hall_candles", "was_used_toolkey_prefix_toolmatches"})
            setFlag(key);
        // A tool's key is the prefix followed by its ID: for the ID matches it is the first key of
        // the list above.
        for (const auto& tool : DataGame::Instance().getAllTools())
            setFlag("was_found_toolkey_prefix_tool" + tool->getID());
        ASSERT_TRUE(h.tap("hall_arch_kitchen"));
        h.advance(1.1f);
        ASSERT_EQ(room(), "second");
    }

    // The strip's controls the player can see now, with their boxes.
    std::vector<std::pair<std::string, engine::Rect>> hudControls() const {
        std::vector<std::pair<std::string, engine::Rect>> shown;
        // The order matters to the search panel test, which names hud.interface as the first and
        // hud.interface_ho as the second of a pair.
        for (const char* path : {"interface_1.btn_menu", "interface_1.hint", "interface_1.txt",
                                 "interface_1.progress_hint", "hud.back", "hud.back_duplicate", "hud.interface",
                                 "hud.interface_ho"}) {
            engine::Node* node = h.find(path);
            // Absent controls and those hidden by themselves or by a parent are left out, so the
            // length of the result depends on the room and on what is open.
            if (node && node->isVisibleInTree()) shown.emplace_back(path, node->getWorldBoundingBox());
        }
        return shown;
    }

    // Declared before app and so destroyed after it: the application goes away while its harness
    // still exists.
    engine::testing::Harness h;
    GameApplication app{kDemo};
};

}  // namespace

TEST_P(ScreenLayout, ACloseUpsFrameLeavesEveryControlClearAtEveryShape) {
    startInTheKitchenWithEveryTool();
    ASSERT_TRUE(h.isShown("hud.back_duplicate")) << "the kitchen shows both back buttons";
    ASSERT_TRUE(h.tap("kitchen_shelf"));
    h.step();
    ASSERT_TRUE(CacheWindow::Instance().isOpen());
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        h.resize(shape.frame);
        // Boxes are read again after each resize, as the layout moves with the window.
        const engine::Rect frame = h.find("zoom_shelf.frame")->getWorldBoundingBox();
        const engine::Rect close = h.find("zoom_shelf.close")->getWorldBoundingBox();
        EXPECT_TRUE(inside(frame, screen())) << "the frame spans " << describe(frame);
        EXPECT_TRUE(inside(close, screen())) << "close spans " << describe(close);
        const auto controls = hudControls();
        // At least six of the eight listed controls must be visible, or the loop below could pass
        // by checking almost nothing.
        EXPECT_GE(controls.size(), 6u) << h.dumpTree(4);
        for (size_t i = 0; i < controls.size(); ++i) {
            const auto& [name, box] = controls[i];
            EXPECT_TRUE(inside(box, screen())) << name << " spans " << describe(box);
            EXPECT_FALSE(overlap(box, frame)) << name << " (" << describe(box) << ") lies on the frame ("
                                              << describe(frame) << ")";
            EXPECT_FALSE(overlap(box, close)) << name << " (" << describe(box) << ") lies under close";
            // Starting at i + 1 takes each pair once: six controls make 15 pairs.
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlap(box, controls[j].second))
                    << name << " (" << describe(box) << ") and " << controls[j].first << " ("
                    << describe(controls[j].second) << ") overlap";
        }
    }
    // The window still has the last shape of the list here, so the close button is also tapped in
    // portrait.
    ASSERT_TRUE(h.tap("zoom_shelf.close"));
    h.step();
    EXPECT_TRUE(h.isShown("hud.back_duplicate")) << "the top back button comes back once the window closes";
}

TEST_P(ScreenLayout, TheSearchPanelLeavesTheStripsControlsClearAtEveryShape) {
    startInTheKitchenWithEveryTool();
    ASSERT_TRUE(h.tap("hud.back"));
    h.advance(1.1f);
    ASSERT_TRUE(h.tap("hall_door_library"));
    h.advance(3.2f);
    ASSERT_EQ(room(), "first");
    ASSERT_TRUE(h.isShown("hud.interface_ho")) << "the library's search is on";
    h.advance(1.0f);
    // Every silhouette the panel lists lies inside one of the five cells its picture draws (panel units:
    // 132 x 94 from x 62, 136 apart, 7 up from the bottom of its 110).
    engine::Node* panel = h.find("hud.interface_ho");
    // Counted so that the cell checks cannot pass on a panel without silhouettes.
    size_t listed = 0;
    for (const auto& child : panel->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        // The panel has other children too; only visible sprites whose texture name contains /sil_
        // are measured.
        if (!sprite || !sprite->isVisible() || sprite->getTextureName().find("/sil_") == std::string::npos) continue;
        ++listed;
        const engine::Rect drawn = drawnBox(*sprite);
        // One single cell has to hold the whole drawing; a silhouette lying across two cells
        // fails.
        bool inACell = false;
        for (int k = 0; k < 5; ++k) {
            // In panel units the first cell spans x 62..194 and the fifth 606..738, with gaps of 4
            // between neighbours. Converting both corners through the panel takes in its place and
            // scale on screen.
            const engine::Vec2 a = panel->convertToWorldSpace({62.f + 136.f * k, 7.f});
            const engine::Vec2 b = panel->convertToWorldSpace({194.f + 136.f * k, 101.f});
            inACell = inACell || inside(drawn, engine::Rect{a.x, a.y, b.x - a.x, b.y - a.y});
        }
        EXPECT_TRUE(inACell) << sprite->getTextureName() << " draws " << describe(drawn) << " outside the cells";
    }
    EXPECT_EQ(listed, 5u);
    // The silhouettes were measured at the starting shape only; from here on just the controls are
    // compared at each shape.
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        h.resize(shape.frame);
        const auto controls = hudControls();
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(inside(controls[i].second, screen())) << controls[i].first;
            // The one exempt pair is matched in this order only, which holds because hudControls
            // lists hud.interface first.
            for (size_t j = i + 1; j < controls.size(); ++j) {
                // The panel takes the bag's place while the search lasts.
                if (controls[i].first == "hud.interface" && controls[j].first == "hud.interface_ho") continue;
                EXPECT_FALSE(overlap(controls[i].second, controls[j].second))
                    << controls[i].first << " (" << describe(controls[i].second) << ") and " << controls[j].first
                    << " (" << describe(controls[j].second) << ") overlap";
            }
        }
    }
}

TEST_P(ScreenLayout, EveryPictureInTheBagStaysInItsCellBelowTheStripsRule) {
    startInTheKitchenWithEveryTool();
    auto bar = RegistryComponent::Instance().getListTools();
    ASSERT_TRUE(bar && bar->getListView());
    // The gold rule along the strip's top: 28 of the strip picture's 130 units down from its top.
    const engine::Rect strip = h.find("hud.bar")->getWorldBoundingBox();
    // Dividing by 130 scales the offset with the strip: drawn 65 units high, its rule lies 14
    // below its top edge. World y grows upwards, hence the subtraction from getMaxY.
    const float rule = strip.getMaxY() - 28.f * strip.size.height / 130.f;
    size_t pictures = 0;
    for (const auto& cell : bar->getListView()->getItems()) {
        const engine::Rect cellBox = cell->getWorldBoundingBox();
        for (const auto& child : cell->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (!sprite || !sprite->isVisible()) continue;
            ++pictures;
            // The drawn pixels are compared, not the node's box, so transparent margins around a
            // picture may stick out of the cell.
            const engine::Rect drawn = drawnBox(*sprite);
            // Setting DBG in the environment prints the measured boxes of each picture, passing
            // ones included.
            if (getenv("DBG")) printf("%s %s cell %s rule %f\n", sprite->getTextureName().c_str(), describe(drawn).c_str(), describe(cellBox).c_str(), rule);
            EXPECT_TRUE(inside(drawn, cellBox))
                << sprite->getTextureName() << " draws " << describe(drawn) << " in a cell of " << describe(cellBox);
            // Uses the same half unit of tolerance as inside().
            EXPECT_LE(drawn.getMaxY(), rule + 0.5f)
                << sprite->getTextureName() << " reaches y " << drawn.getMaxY() << " over the rule at " << rule;
        }
    }
    // One visible picture per held tool: this catches an empty cell as well as a cell that shows
    // two.
    EXPECT_EQ(pictures, ServiceProvider::getInstance().getToolService()->getToolInInventary().size());
}

TEST_P(ScreenLayout, TheEndPanelIsCentredAndTheHouseShowsAtEveryShape) {
    // The way the last puzzle of the chapter leaves the game, taken from the hall.
    ASSERT_TRUE(h.tap("new_game_btn"));
    h.advance(1.0f);
    ASSERT_TRUE(h.tap("skip_video"));
    h.advance(1.1f);
    // Calls the game service directly, so the chapter's puzzles need not be played to reach the
    // end scene.
    ServiceProvider::getInstance().getGameService()->goNextLocation("end");
    h.advance(1.5f);
    ASSERT_TRUE(h.isShown("end_scene.panel")) << h.dumpTree(5);
    // The whole ending reads without scrolling: its lines fit the height of the list that holds them.
    auto* text = dynamic_cast<engine::Text*>(h.find("end_scene.scroll.txt"));
    // A null result means that the node is missing or that it is not a Text.
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->getString().empty());
    const engine::TextBlock& lines = text->block();
    // Compares the height of the laid-out lines with the list: 10 lines of 30 need a list at least
    // 300 high. It runs once per language, as the wrapping depends on the text.
    EXPECT_LE(static_cast<float>(lines.lines.size()) * lines.lineHeight,
              h.find("end_scene.scroll")->getContentSize().height)
        << lines.lines.size() << " lines of " << lines.lineHeight;
    // y grows upwards, so equal getMaxY values mean that the top edges of text and list meet.
    EXPECT_NEAR(text->getWorldBoundingBox().getMaxY(), h.find("end_scene.scroll")->getWorldBoundingBox().getMaxY(), 1.f)
        << "the list shows the text from its first line";
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        h.resize(shape.frame);
        const engine::Rect view = screen();
        const engine::Rect panel = h.find("end_scene.panel")->getWorldBoundingBox();
        const engine::Rect house = h.find("end_scene.house")->getWorldBoundingBox();
        // Only the horizontal centre is pinned; vertically the panel just has to stay on screen
        // and off the house.
        EXPECT_NEAR(panel.getMidX(), view.getMidX(), 1.f) << "the panel spans " << describe(panel);
        EXPECT_TRUE(inside(panel, view)) << "the panel spans " << describe(panel);
        EXPECT_TRUE(inside(house, view)) << "the house spans " << describe(house);
        EXPECT_FALSE(overlap(house, panel)) << "the panel (" << describe(panel) << ") hides the house ("
                                            << describe(house) << ")";
        for (const char* button : {"end_scene.btn_ok", "end_scene.btn_restart"})
            EXPECT_TRUE(inside(h.find(button)->getWorldBoundingBox(), panel)) << button;
    }
}

// Every window of the demo with the close-up frame puts it where the strip's controls leave room (they
// reach y 120) and its close button inside the 4:3 band and below the top of the screen.
TEST(CloseUpLayouts, EveryFrameClearsTheStripAndEveryCloseStaysOnScreen) {
    engine::testing::HarnessOptions o;
    o.contentDir = kDemo;
    // No application is launched: the harness supplies the engine and the content folder, which is
    // enough to read layouts.
    engine::testing::Harness h(o);
    size_t windows = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kDemo)) {
        if (entry.path().extension() != ".layout") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // Windows are recognised by the frame picture named in the raw layout text, so a new
        // close-up is checked without being listed here.
        if (text.str().find("common/zoom_frame.png") == std::string::npos) continue;
        // The reader is given a name relative to the content folder and without extension:
        // res/a/b.layout becomes a/b.
        const std::string name = std::filesystem::relative(entry.path(), kDemo).replace_extension().string();
        SCOPED_TRACE(name);
        std::shared_ptr<engine::Node> root = engine::LayoutReader::createNode(name);
        ASSERT_NE(root, nullptr);
        engine::Node* frame = root->getChildByName("frame");
        engine::Node* close = root->getChildByName("close");
        // A fatal failure ends the whole walk, so layouts after a broken one go unchecked in that
        // run; the trace names the broken one.
        ASSERT_TRUE(frame && close);
        ++windows;
        // The root has no parent, so these boxes are in the layout's own units and not those of a
        // window shape.
        const engine::Rect f = frame->getWorldBoundingBox();
        const engine::Rect c = close->getWorldBoundingBox();
        EXPECT_GE(f.getMinY(), 120.f) << "the frame spans " << describe(f);
        EXPECT_LE(f.getMaxY(), 768.f) << "the frame spans " << describe(f);
        // The Rect is given as origin and size, so close must lie within x 240..1240 and y 0..768.
        EXPECT_TRUE(inside(c, engine::Rect{240.f, 0.f, 1000.f, 768.f})) << "close spans " << describe(c);
    }
    // Guards against a walk that finds too few windows, for instance because the frame picture was
    // renamed.
    EXPECT_GE(windows, 19u);
}

// Each TEST_P above runs once in English and once in Russian, as text of different length can
// change the boxes.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenLayout, ::testing::Values("en", "ru"));
