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
        if (list) list->forceDoLayout();
        return node;
    }

private:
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

    // The image's name; a missing one is logged once per element (the node goes on without it).
    std::string image(const NodeTemplate& n, StrRef ref) {
        std::string name = t_.copy(ref);
        if (!name.empty() && !n.missingImageReported && !TextureCache::instance().get(name)) {
            n.missingImageReported = true;
            log("%s:%d: image \"%s\" not found; the node is built without it", t_.file.c_str(), t_.lineAt(n.offset),
                name.c_str());
        }
        return name;
    }

    // The node's own program state over the cached program; a program that cannot be had is logged once per
    // element and the node keeps the default program.
    void applyShader(Node& node, const NodeTemplate& n) {
        if (!n.hasAttr(Attr::Shader)) return;
        const std::string name = t_.copy(n.shader);
        ShaderCache& cache = ShaderCache::instance();
        std::shared_ptr<ShaderProgram> program = cache.get(name);
        if (!program) {
            const std::string missing = missingShaderFile(name);
            if (missing.empty())
                program = ShaderProgram::createFromFiles(vertexShaderFile(name), fragmentShaderFile(name));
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
        auto state = std::make_shared<ProgramState>(std::move(program));
        for (uint32_t i = 0; i < n.uniformCount; ++i) {
            const UniformTemplate& u = t_.uniforms[n.firstUniform + i];
            state->setUniformFloat(t_.copy(u.name), u.value);
        }
        node.setProgramState(std::move(state));
    }

    void applyContent(Node& node, const NodeTemplate& n) {
        switch (n.type) {
            case NodeType::Sprite:
                if (n.hasAttr(Attr::Image)) static_cast<Sprite&>(node).setTexture(image(n, n.image));
                break;
            case NodeType::ImageView:
                if (n.hasAttr(Attr::Image)) static_cast<ImageView&>(node).loadTexture(image(n, n.image));
                break;
            case NodeType::Button: {
                auto& button = static_cast<Button&>(node);
                if (n.hasAttr(Attr::Normal)) button.loadTextureNormal(image(n, n.image));
                if (n.hasAttr(Attr::Pressed)) button.loadTexturePressed(image(n, n.pressed));
                if (n.hasAttr(Attr::Disabled)) button.loadTextureDisabled(image(n, n.disabled));
                if (n.hasAttr(Attr::Font)) button.setTitleFontName(t_.copy(n.font));
                if (n.hasAttr(Attr::TitleSize)) button.setTitleFontSize(n.titleSize);
                if (n.hasAttr(Attr::TitleColor)) button.setTitleColor(n.titleColor);
                if (n.hasAttr(Attr::Title)) button.setTitleText(t_.copy(n.text));
                break;
            }
            case NodeType::Text: {
                auto& text = static_cast<Text&>(node);
                if (n.hasAttr(Attr::Font)) text.setFontName(t_.copy(n.font));
                if (n.hasAttr(Attr::FontSize)) text.setFontSize(n.fontSize);
                if (n.hasAttr(Attr::TextColor)) text.setTextColor(n.textColor);
                if (n.hasAttr(Attr::HAlign))
                    text.setTextHorizontalAlignment(static_cast<TextHAlign>(n.hAlign));
                if (n.hasAttr(Attr::VAlign)) text.setTextVerticalAlignment(static_cast<TextVAlign>(n.vAlign));
                if (!n.adapt) text.ignoreContentAdaptWithSize(false);
                if (n.hasAttr(Attr::Text)) text.setString(t_.copy(n.text));
                break;
            }
            case NodeType::LoadingBar: {
                auto& bar = static_cast<LoadingBar&>(node);
                if (n.hasAttr(Attr::Image)) bar.loadTexture(image(n, n.image));
                if (n.hasAttr(Attr::Percent)) bar.setPercent(n.percent);
                if (n.hasAttr(Attr::Direction))
                    bar.setDirection(static_cast<LoadingBar::Direction>(n.direction));
                break;
            }
            default:
                break;
        }
    }

    static void applySize(Node& node, const NodeTemplate& n) {
        if (!n.hasAttr(Attr::Width) && !n.hasAttr(Attr::Height)) return;
        Size size = node.getContentSize();
        if (n.hasAttr(Attr::Width)) size.width = n.size.width;
        if (n.hasAttr(Attr::Height)) size.height = n.size.height;
        // Widgets that follow their image keep the size they are given instead (and stretch the image).
        if (n.type == NodeType::ImageView || n.type == NodeType::Button || n.type == NodeType::LoadingBar)
            static_cast<Widget&>(node).ignoreContentAdaptWithSize(false);
        node.setContentSize(size);
    }

    static void applyContainer(Node& node, const NodeTemplate& n) {
        if (n.type != NodeType::Layout && n.type != NodeType::ScrollView && n.type != NodeType::ListView)
            return;
        auto& layout = static_cast<Layout&>(node);
        if (n.hasAttr(Attr::Clipping)) layout.setClippingEnabled(n.clipping);
        if (n.hasAttr(Attr::Background)) {
            layout.setBackGroundColor(n.background);
            layout.setBackGroundColorEnabled(true);
        }
        if (n.hasAttr(Attr::BackgroundOpacity)) layout.setBackGroundColorOpacity(n.backgroundOpacity);
        if (n.type == NodeType::Layout) return;
        auto& scroll = static_cast<ScrollView&>(node);
        if (n.hasAttr(Attr::Direction)) scroll.setDirection(static_cast<ScrollView::Direction>(n.direction));
        if (n.hasAttr(Attr::InnerWidth) || n.hasAttr(Attr::InnerHeight)) {
            Size inner = scroll.getInnerContainerSize();
            if (n.hasAttr(Attr::InnerWidth)) inner.width = n.inner.width;
            if (n.hasAttr(Attr::InnerHeight)) inner.height = n.inner.height;
            scroll.setInnerContainerSize(inner);
        }
        if (n.hasAttr(Attr::Bounce)) scroll.setBounceEnabled(n.bounce);
        if (n.hasAttr(Attr::ScrollBar)) scroll.setScrollBarEnabled(n.scrollBar);
        if (n.type == NodeType::ListView && n.hasAttr(Attr::Margin))
            static_cast<ListView&>(node).setItemsMargin(n.margin);
    }

    static void applyGeometry(Node& node, const NodeTemplate& n) {
        if (n.hasAttr(Attr::Anchor) || n.hasAttr(Attr::AnchorX) || n.hasAttr(Attr::AnchorY)) {
            Vec2 anchor = n.hasAttr(Attr::Anchor) ? n.anchor : node.getAnchorPoint();
            if (n.hasAttr(Attr::AnchorX)) anchor.x = n.anchor.x;
            if (n.hasAttr(Attr::AnchorY)) anchor.y = n.anchor.y;
            node.setAnchorPoint(anchor);
        }
        if (n.hasAttr(Attr::X) || n.hasAttr(Attr::Y)) node.setPosition(n.position);
        if (n.hasAttr(Attr::Scale)) node.setScale(n.scale);
        if (n.hasAttr(Attr::ScaleX)) node.setScaleX(n.scaleX);
        if (n.hasAttr(Attr::ScaleY)) node.setScaleY(n.scaleY);
        if (n.hasAttr(Attr::Rotation)) node.setRotation(n.rotation);
        if (n.hasAttr(Attr::Z)) node.setLocalZOrder(n.z);
        if (n.hasAttr(Attr::Visible)) node.setVisible(n.visible);
        if (n.hasAttr(Attr::Opacity)) node.setOpacity(n.opacity);
        if (n.hasAttr(Attr::Color)) node.setColor(n.color);
    }

    static void applyTouch(Node& node, const NodeTemplate& n) {
        if (!n.hasAttr(Attr::Touch) && !n.hasAttr(Attr::Swallow) && !n.hasAttr(Attr::Enabled)) return;
        auto& widget = static_cast<Widget&>(node);
        if (n.hasAttr(Attr::Touch)) widget.setTouchEnabled(n.touch);
        if (n.hasAttr(Attr::Swallow)) widget.setSwallowTouches(n.swallow);
        if (n.hasAttr(Attr::Enabled)) widget.setEnabled(n.enabled);
    }

    void apply(Node& node, const NodeTemplate& n) {
        if (n.hasAttr(Attr::Name)) node.setName(t_.copy(n.name));
        if (n.hasAttr(Attr::Tag)) node.setTag(n.tag);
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
    for (std::string file : {vertexShaderFile(shader), fragmentShaderFile(shader)})
        if (!files.isFileExist(file)) return file;
    return {};
}

}  // namespace engine::internal
