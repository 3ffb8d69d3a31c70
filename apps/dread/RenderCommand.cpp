/*
 * Draws one layout into an offscreen view and saves that single frame as a PNG. runRender checks
 * the whole command line first, then builds the node tree, creates the view, hangs the tree under
 * a scene and draws once. The content folder has to be on the search path before the layout is
 * read, and the picture has to be read back before the Director is reset. With --show-zones the
 * tree gets coloured boxes between building and drawing, so they are part of the same frame.
 */
#include <cstdio>
#include <filesystem>

#include "CommandLine.h"
#include "Commands.h"
#include "app/DesignSettings.h"
#include "app/Utility.h"
#include "data/DataGame.h"
#include "location/ZoomZone.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/GLView.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Text.h"

namespace dread {
namespace {
constexpr const char* kUsage =
    "usage: dread render LAYOUT --out FILE.png [--res DIR] [--size WxH] [--show-zones]\n"
    "Draws one layout (a path such as \"menu/MainScene\", as content names it) as the game shows it, and\n"
    "writes the picture as a PNG.\n"
    "\n"
    "options:\n"
    "  --out FILE.png  where to write the picture (required)\n"
    "  --res DIR       content folder (default: the demo adventure's res/)\n"
    "  --size WxH      picture size in pixels (default 1480x768); the design height fills it\n"
    "  --show-zones    draws over a room's layout what its location file makes of it, each with its node\n"
    "                  name: tap zones in blue, found items in yellow, search objects in magenta; over any\n"
    "                  other layout, every button in blue\n"
    "  --help          this text\n";
const engine::Size kDefaultSize{1480.f, 768.f};
// The last number is the opacity out of 255: 110 lets a bit more than half of the picture show
// through, 120 slightly less.
const engine::Color4B kZoneColor{40, 170, 255, 110};
const engine::Color4B kFoundItemColor{255, 210, 40, 120};
const engine::Color4B kSearchObjectColor{255, 60, 220, 110};
constexpr float kLabelSize = 18.f;
constexpr int kMarkZOrder = 30000;

// A translucent box over the node's content with its name in the middle, drawn in front of its children.
void mark(engine::Node* node, engine::Color4B color) {
    // A null node is skipped, so callers can pass the result of a name lookup straight in.
    if (!node) return;
    const engine::Size size = node->getContentSize();
    auto box = engine::LayerColor::create(color, size.width, size.height);
    box->setName("show_zones_mark");
    auto label = engine::Text::create(node->getName(), "", kLabelSize);
    // Anchored at its own middle, the label sits centred at half the box: a 200x80 node puts it at
    // (100, 40).
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    box->addChild(label);
    // As a child the box shares the node's coordinate space, so it needs no position of its own.
    node->addChild(box, kMarkZOrder);
}

// Children come first because mark() adds a child to the node: doing that before or during the
// loop would change the list being walked, and the walk could enter the new box.
void markButtons(engine::Node* node) {
    for (const auto& child : node->getChildren()) markButtons(child.get());
    if (dynamic_cast<engine::Button*>(node)) mark(node, kZoneColor);
}

// The room whose picture this layout is, if any: its zones, found items and search objects, by node.
void markZones(engine::Node* root, const std::string& layout) {
    // The layout name is compared with each room's path exactly as typed, so another spelling of
    // the same file counts as no room.
    for (const LocationData& room : DataGame::Instance().getAllLocationData()) {
        if (room.path != layout) continue;
        for (const LocationItem& item : room.items) {
            // The preparer's dynamic type tells the two kinds of item apart: a ZoomZone is a tap
            // zone, anything else is drawn as a found item.
            const bool zone = dynamic_cast<ZoomZone*>(item.getPreparer().get()) != nullptr;
            mark(Utility::tryGetNodeFromName(item.getNodeName(), root), zone ? kZoneColor : kFoundItemColor);
        }
        for (const HiddenObjectDesc& object : room.hiddenObjects)
            mark(Utility::tryGetNodeFromName(object.nodeName, root), kSearchObjectColor);
        // Returning here keeps a room from getting button marks as well, even when it has no items
        // at all.
        return;
    }
    markButtons(root);
}
}  // namespace

// Returns 0 once the picture is written and 2 for a bad command line or a missing content folder;
// later failures use failWith's default code.
int runRender(const std::vector<std::string>& args) {
    CommandLine cl("render", args);
    // Answered before anything is required, so --help works without a LAYOUT or --out.
    if (cl.flag("--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::optional<std::string> out = cl.option("--out");
    const std::optional<std::string> resOption = cl.option("--res");
    const std::optional<std::string> sizeText = cl.option("--size");
    const bool showZones = cl.flag("--show-zones");
    const std::vector<std::string> rest = cl.positionals();
    // Tested once, after all the reads above, so one check covers the options and the positionals
    // together.
    if (cl.failed()) return failWith("render", cl.error(), 2);
    if (rest.size() != 1) return failWith("render", "needs exactly one LAYOUT (see dread render --help)", 2);
    if (!out) return failWith("render", "needs --out FILE.png", 2);
    engine::Size size = kDefaultSize;
    if (sizeText) {
        std::optional<engine::Size> parsed = parseSize(*sizeText);
        if (!parsed) return failWith("render", "--size takes WIDTHxHEIGHT in pixels, such as 1024x768", 2);
        size = *parsed;
    }
    const std::string resDir =
        resOption ? std::filesystem::absolute(*resOption).string() : defaultResourceDir();
    if (!std::filesystem::is_directory(resDir))
        return failWith("render", "content folder " + resDir + " does not exist", 2);

    engine::Director& director = engine::Director::instance();
    engine::FileUtils::instance().addSearchPath(resDir);
    ensureDefaultFont();

    engine::ContentError error;
    std::shared_ptr<engine::Node> node = engine::LayoutReader::createNode(rest.front(), &error);
    if (!node) {
        std::fprintf(stderr, "%s\n", error.toString().c_str());
        return failWith("render", "cannot build " + rest.front());
    }
    // The view comes after the layout, so a layout that cannot be built is reported without
    // needing a GL context. The casts drop any fraction of a pixel.
    std::shared_ptr<engine::GLView> view =
        engine::GLView::createOffscreen(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!view) return failWith("render", "no GL context for drawing (see above)");
    view->setDesignResolutionSize(DesignSettings::getWidth(), DesignSettings::getHeight(),
                                  DesignSettings::getResolutionPolicy());
    director.setOpenGLView(view);

    // Marks go in before the scene runs because only one frame is drawn.
    if (showZones) markZones(node.get(), rest.front());
    // As a scene of the game shows it: in a layer shifted to the middle of the screen.
    auto layer = engine::Layer::create();
    layer->addChild(node);
    director.runWithScene(DesignSettings::createSceneWithLayer(layer));
    director.drawScene();
    // The result is kept rather than acted on at once, so the reset below happens whether or not
    // the file could be written.
    const bool written = view->glRenderer().savePng(*out);
    director.reset();
    if (!written) return failWith("render", "cannot write " + *out + " (see above)");
    std::printf("wrote %s (%dx%d)\n", std::filesystem::absolute(*out).string().c_str(),
                static_cast<int>(size.width), static_cast<int>(size.height));
    return 0;
}

}  // namespace dread
