/*
 * Turns the flat node list of a parsed template into live engine nodes. buildNodes starts a
 * Builder at entry 0; the Builder creates the node for an entry, applies its attributes in a fixed
 * order and then recurses into its children, so a parent is set up before a child is attached to
 * it. The casts and enum conversions make no checks of their own: they rest on the parser having
 * refused attributes that do not fit the element. The shader file helpers at the end tell the
 * Builder which files a program needs.
 */
#include "engine/layout/internal/LayoutBuilder.h"

#include "engine/app/Log.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/fx/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine::internal {
namespace {

class Builder {
public:
    explicit Builder(const LayoutTemplate& t) : t_(t) {}

    // Nodes lie in document order, each followed by its descendants, and subtree counts the node
    // together with them. For a root holding A (with a child B) and C, the list is root, A, B, C
    // with subtrees 4, 2, 1, 1: the loop visits 1, steps over B to 3, and stops at 4.
    std::shared_ptr<Node> build(size_t index) {
        const NodeTemplate& n = t_.nodes[index];
        std::shared_ptr<Node> node = create(n.type);
        apply(*node, n);
        ListView* list = n.type == NodeType::ListView ? static_cast<ListView*>(node.get()) : nullptr;
        const size_t end = index + n.subtree;
        for (size_t i = index + 1; i < end; i += t_.nodes[i].subtree) {
            std::shared_ptr<Node> child = build(i);
            if (list)
                list->pushBackCustomItem(child);
            else
                node->addChild(child);
        }
        // Done once after the last child, with the direction and margin that apply has already
        // set, rather than after each item.
        if (list) list->forceDoLayout();
        return node;
    }

private:
    // Must stay in step with the casts in the apply methods: if a type were created as another
    // class here, those casts would be undefined behaviour.
    static std::shared_ptr<Node> create(NodeType type) {
        switch (type) {
            case NodeType::Node:
                return Node::create();
            case NodeType::Layer:
                return Layer::create();
            case NodeType::Sprite:
                return std::make_shared<Sprite>();
            case NodeType::ImageView:
                return std::make_shared<ImageView>();
            case NodeType::Button:
                return std::make_shared<Button>();
            case NodeType::Text:
                return std::make_shared<Text>();
            case NodeType::ListView:
                return std::make_shared<ListView>();
            case NodeType::ScrollView:
                return std::make_shared<ScrollView>();
            case NodeType::LoadingBar:
                return std::make_shared<LoadingBar>();
            case NodeType::LayerColor:
                return std::make_shared<LayerColor>();
            case NodeType::Layout:
                return std::make_shared<Layout>();
            case NodeType::Widget:
                return std::make_shared<Widget>();
        }
        return Node::create();
    }

    // These read an attribute in the form the parser stored it. Callers test hasAttr first, so an
    // attribute the file left out keeps the engine's default.
    float number(const NodeTemplate& n, Attr a) const { return t_.number(n, a); }
    int integer(const NodeTemplate& n, Attr a) const { return t_.integer(n, a); }
    bool flag(const NodeTemplate& n, Attr a) const { return t_.flag(n, a); }
    Color3B rgb(const NodeTemplate& n, Attr a) const { return t_.colour(n, a).rgb(); }
    std::string string(const NodeTemplate& n, Attr a) const { return std::string(t_.string(n, a)); }

    // The image's name; a missing one is logged once per element (the node goes on without it).
    std::string image(const NodeTemplate& n, Attr a) {
        // An empty name is not looked up. The mark sits on the template's node, so later builds of
        // the same layout stay quiet too, and a button with two missing images reports just the
        // first.
        std::string name = string(n, a);
        if (!name.empty() && !n.missingImageReported && !TextureCache::instance().get(name)) {
            n.missingImageReported = true;
            log("%s:%d: image \"%s\" not found; the node is built without it", t_.file.c_str(),
                t_.lineAt(n.offset), name.c_str());
        }
        return name;
    }

    // The node's own program state over the cached program; a program that cannot be had is logged once per
    // element and the node keeps the default program.
    void applyShader(Node& node, const NodeTemplate& n) {
        if (!n.hasAttr(Attr::Shader)) return;
        const std::string name = string(n, Attr::Shader);
        ShaderCache& cache = ShaderCache::instance();
        std::shared_ptr<ShaderProgram> program = cache.get(name);
        if (!program) {
            // The files are looked for before compiling, so that the log can tell a missing file
            // from one that is there but gives no program.
            const std::string missing = missingShaderFile(name);
            if (missing.empty())
                program = ShaderProgram::createFromFiles(vertexShaderFile(name), fragmentShaderFile(name));
            // A failure is not cached: the next build tries the files again, though the message is
            // not repeated for this element. The node's uniforms are skipped along with the
            // program.
            if (!program) {
                if (!n.missingShaderReported) {
                    n.missingShaderReported = true;
                    const std::string why =
                        missing.empty() ? "is empty or unreadable" : "not found (no file " + missing + ")";
                    log("%s:%d: shader \"%s\" %s; the node is drawn with the default program",
                        t_.file.c_str(), t_.lineAt(n.offset), name.c_str(), why.c_str());
                }
                return;
            }
            cache.add(name, program);
        }
        // A new state for each node, so that two nodes with the same shader and different uniform
        // values do not overwrite each other's.
        auto state = std::make_shared<ProgramState>(std::move(program));
        // The parser reads all of a node's attributes before its children, which keeps its
        // uniforms in one unbroken run: firstUniform 3 and uniformCount 2 mean entries 3 and 4.
        for (uint32_t i = 0; i < n.uniformCount; ++i) {
            const UniformTemplate& u = t_.uniforms[n.firstUniform + i];
            state->setUniformFloat(std::string(t_.str(u.name)), u.value);
        }
        node.setProgramState(std::move(state));
    }

    void applyContent(Node& node, const NodeTemplate& n) {
        switch (n.type) {
            case NodeType::Sprite:
                if (n.hasAttr(Attr::Image)) static_cast<Sprite&>(node).setTexture(image(n, Attr::Image));
                break;
            case NodeType::ImageView:
                if (n.hasAttr(Attr::Image)) static_cast<ImageView&>(node).loadTexture(image(n, Attr::Image));
                break;
            case NodeType::Button: {
                auto& button = static_cast<Button&>(node);
                if (n.hasAttr(Attr::Normal)) button.loadTextureNormal(image(n, Attr::Normal));
                if (n.hasAttr(Attr::Pressed)) button.loadTexturePressed(image(n, Attr::Pressed));
                if (n.hasAttr(Attr::Disabled)) button.loadTextureDisabled(image(n, Attr::Disabled));
                if (n.hasAttr(Attr::Font)) button.setTitleFontName(string(n, Attr::Font));
                if (n.hasAttr(Attr::TitleSize)) button.setTitleFontSize(number(n, Attr::TitleSize));
                if (n.hasAttr(Attr::TitleColor)) button.setTitleColor(rgb(n, Attr::TitleColor));
                if (n.hasAttr(Attr::Title)) button.setTitleText(string(n, Attr::Title));
                break;
            }
            case NodeType::Text: {
                auto& text = static_cast<Text&>(node);
                if (n.hasAttr(Attr::Font)) text.setFontName(string(n, Attr::Font));
                if (n.hasAttr(Attr::FontSize)) text.setFontSize(number(n, Attr::FontSize));
                if (n.hasAttr(Attr::TextColor)) text.setTextColor(t_.colour(n, Attr::TextColor));
                // The stored number is the word's place in the parser's list (left 0, center 1,
                // right 2), so that list and the enum must keep the same order.
                if (n.hasAttr(Attr::HAlign))
                    text.setTextHorizontalAlignment(static_cast<TextHAlign>(integer(n, Attr::HAlign)));
                if (n.hasAttr(Attr::VAlign))
                    text.setTextVerticalAlignment(static_cast<TextVAlign>(integer(n, Attr::VAlign)));
                // Without adapt="...", a label adapts to its string unless it is given a size.
                const bool adapt = n.hasAttr(Attr::Adapt)
                                       ? flag(n, Attr::Adapt)
                                       : !n.hasAttr(Attr::Width) && !n.hasAttr(Attr::Height);
                // With width="200" and no adapt attribute, adapt is false here, and applySize
                // gives the label its 200 afterwards.
                if (!adapt) text.ignoreContentAdaptWithSize(false);
                if (n.hasAttr(Attr::Text)) text.setString(string(n, Attr::Text));
                break;
            }
            case NodeType::LoadingBar: {
                auto& bar = static_cast<LoadingBar&>(node);
                if (n.hasAttr(Attr::Image)) bar.loadTexture(image(n, Attr::Image));
                if (n.hasAttr(Attr::Percent)) bar.setPercent(number(n, Attr::Percent));
                if (n.hasAttr(Attr::Direction))
                    bar.setDirection(static_cast<LoadingBar::Direction>(integer(n, Attr::Direction)));
                break;
            }
            default:
                break;
        }
    }

    void applySize(Node& node, const NodeTemplate& n) const {
        if (!n.hasAttr(Attr::Width) && !n.hasAttr(Attr::Height)) return;
        // Starts from the size the node has once its content is set, so an element with only a
        // width keeps its present height.
        Size size = node.getContentSize();
        if (n.hasAttr(Attr::Width)) size.width = number(n, Attr::Width);
        if (n.hasAttr(Attr::Height)) size.height = number(n, Attr::Height);
        // Widgets that follow their image keep the size they are given instead (and stretch the image).
        if (n.type == NodeType::ImageView || n.type == NodeType::Button || n.type == NodeType::LoadingBar)
            static_cast<Widget&>(node).ignoreContentAdaptWithSize(false);
        node.setContentSize(size);
    }

    void applyContainer(Node& node, const NodeTemplate& n) const {
        if (n.type != NodeType::Layout && n.type != NodeType::ScrollView && n.type != NodeType::ListView)
            return;
        auto& layout = static_cast<Layout&>(node);
        if (n.hasAttr(Attr::Clipping)) layout.setClippingEnabled(flag(n, Attr::Clipping));
        if (n.hasAttr(Attr::Background)) {
            layout.setBackGroundColor(rgb(n, Attr::Background));
            layout.setBackGroundColorEnabled(true);
        }
        if (n.hasAttr(Attr::BackgroundOpacity))
            layout.setBackGroundColorOpacity(static_cast<uint8_t>(integer(n, Attr::BackgroundOpacity)));
        if (n.type == NodeType::Layout) return;
        auto& scroll = static_cast<ScrollView&>(node);
        if (n.hasAttr(Attr::Direction))
            scroll.setDirection(static_cast<ScrollView::Direction>(integer(n, Attr::Direction)));
        // Runs after applySize has set the view's own size. With only inner-height given, the
        // inner width stays what the view has now.
        if (n.hasAttr(Attr::InnerWidth) || n.hasAttr(Attr::InnerHeight)) {
            Size inner = scroll.getInnerContainerSize();
            if (n.hasAttr(Attr::InnerWidth)) inner.width = number(n, Attr::InnerWidth);
            if (n.hasAttr(Attr::InnerHeight)) inner.height = number(n, Attr::InnerHeight);
            scroll.setInnerContainerSize(inner);
        }
        if (n.hasAttr(Attr::Bounce)) scroll.setBounceEnabled(flag(n, Attr::Bounce));
        if (n.hasAttr(Attr::ScrollBar)) scroll.setScrollBarEnabled(flag(n, Attr::ScrollBar));
        if (n.type == NodeType::ListView && n.hasAttr(Attr::Margin))
            static_cast<ListView&>(node).setItemsMargin(number(n, Attr::Margin));
    }

    void applyGeometry(Node& node, const NodeTemplate& n) const {
        if (n.hasAttr(Attr::Anchor) || n.hasAttr(Attr::AnchorX) || n.hasAttr(Attr::AnchorY)) {
            // The pair gives both coordinates, then anchor-x and anchor-y replace one each:
            // anchor="0.5,0.5" with anchor-y="0" ends as (0.5, 0). Without the pair, the
            // coordinate not given stays the node's own.
            Vec2 anchor = n.hasAttr(Attr::Anchor) ? t_.pair(n, Attr::Anchor) : node.getAnchorPoint();
            if (n.hasAttr(Attr::AnchorX)) anchor.x = number(n, Attr::AnchorX);
            if (n.hasAttr(Attr::AnchorY)) anchor.y = number(n, Attr::AnchorY);
            node.setAnchorPoint(anchor);
        }
        // A position names both coordinates: the one the file leaves out is 0.
        if (n.hasAttr(Attr::X) || n.hasAttr(Attr::Y))
            node.setPosition(Vec2{n.hasAttr(Attr::X) ? number(n, Attr::X) : 0.f,
                                  n.hasAttr(Attr::Y) ? number(n, Attr::Y) : 0.f});
        // The single-axis scales come after the common one so that they win on their axis:
        // scale="2" with scale-x="3" gives 3 across and 2 up.
        if (n.hasAttr(Attr::Scale)) node.setScale(number(n, Attr::Scale));
        if (n.hasAttr(Attr::ScaleX)) node.setScaleX(number(n, Attr::ScaleX));
        if (n.hasAttr(Attr::ScaleY)) node.setScaleY(number(n, Attr::ScaleY));
        if (n.hasAttr(Attr::Rotation)) node.setRotation(number(n, Attr::Rotation));
        if (n.hasAttr(Attr::Z)) node.setLocalZOrder(integer(n, Attr::Z));
        if (n.hasAttr(Attr::Visible)) node.setVisible(flag(n, Attr::Visible));
        if (n.hasAttr(Attr::Opacity)) node.setOpacity(static_cast<uint8_t>(integer(n, Attr::Opacity)));
        if (n.hasAttr(Attr::Color)) node.setColor(rgb(n, Attr::Color));
    }

    void applyTouch(Node& node, const NodeTemplate& n) const {
        // Leaves before the cast: a Node or a Sprite is no Widget, and the parser refuses these
        // three attributes on such types.
        if (!n.hasAttr(Attr::Touch) && !n.hasAttr(Attr::Swallow) && !n.hasAttr(Attr::Enabled)) return;
        auto& widget = static_cast<Widget&>(node);
        if (n.hasAttr(Attr::Touch)) widget.setTouchEnabled(flag(n, Attr::Touch));
        if (n.hasAttr(Attr::Swallow)) widget.setSwallowTouches(flag(n, Attr::Swallow));
        if (n.hasAttr(Attr::Enabled)) widget.setEnabled(flag(n, Attr::Enabled));
    }

    void apply(Node& node, const NodeTemplate& n) {
        // The order of the steps matters. Content comes before size, because applySize starts from
        // the size the content left and has the last word on it; a container's inner size comes
        // after its outer one.
        if (n.hasAttr(Attr::Name)) node.setName(string(n, Attr::Name));
        if (n.hasAttr(Attr::Tag)) node.setTag(integer(n, Attr::Tag));
        applyContent(node, n);
        applyShader(node, n);
        applySize(node, n);
        applyContainer(node, n);
        applyGeometry(node, n);
        applyTouch(node, n);
    }

    const LayoutTemplate& t_;
};

}  // namespace

std::shared_ptr<Node> buildNodes(const LayoutTemplate& layout) {
    // Entry 0 is the root. A template from the parser has at least that one, since a layout
    // without a node is refused.
    return Builder(layout).build(0);
}

std::string vertexShaderFile(std::string_view shader) {
    return std::string(shader) + std::string(kVertexShaderExtension);
}

std::string fragmentShaderFile(std::string_view shader) {
    return std::string(shader) + std::string(kFragmentShaderExtension);
}

std::string missingShaderFile(std::string_view shader) {
    const FileUtils& files = FileUtils::instance();
    // The vertex file is tried first, so when both are absent its name is the one reported.
    for (std::string file : {vertexShaderFile(shader), fragmentShaderFile(shader)})
        if (!files.isFileExist(file)) return file;
    return {};
}

}  // namespace engine::internal
