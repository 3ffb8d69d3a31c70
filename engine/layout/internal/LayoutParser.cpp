#include "engine/layout/internal/LayoutParser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "engine/assets/FileUtils.h"
#include "engine/layout/internal/AttributeValues.h"
#include "engine/layout/internal/XmlScan.h"

namespace engine::internal {
namespace {

using XmlNode = rapidxml::xml_node<char>;
using XmlAttr = rapidxml::xml_attribute<char>;

// The buffer is never written (so the caller's bytes stay intact and positions in them give line numbers),
// text between elements is skipped (the format keeps everything in attributes), and a closing tag must
// name the element it closes.
constexpr int kParseFlags =
    rapidxml::parse_non_destructive | rapidxml::parse_no_data_nodes | rapidxml::parse_validate_closing_tags;

// Values quoted in messages are cut to this many bytes so that a runaway value does not flood the log.
constexpr size_t kMaxQuotedValue = 40;
constexpr float kMaxFps = 1000.f;

// "uniform-u_gtime" sets the float uniform u_gtime of the node's shader program.
constexpr std::string_view kUniformPrefix = "uniform-";
// Uniforms the renderer sets for every draw; a layout's value would fight it.
constexpr std::string_view kRendererUniforms[] = {"u_MVPMatrix", "u_texture", "u_time"};

std::string_view nameOf(const XmlNode* n) {
    return {n->name(), n->name_size()};
}
std::string_view nameOf(const XmlAttr* a) {
    return {a->name(), a->name_size()};
}
std::string_view valueOf(const XmlAttr* a) {
    return {a->value(), a->value_size()};
}

std::string quoted(std::string_view s) {
    std::string out = "\"";
    if (s.size() > kMaxQuotedValue) {
        out.append(s.substr(0, kMaxQuotedValue));
        out += "...";
    } else {
        out.append(s);
    }
    out += '"';
    return out;
}

std::string element(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out += '<';
    out += name;
    out += '>';
    return out;
}

struct NodeTypeName {
    std::string_view name;
    NodeType type;
};
constexpr NodeTypeName kNodeTypes[] = {
    {"Node", NodeType::Node},
    {"Layer", NodeType::Layer},
    {"Sprite", NodeType::Sprite},
    {"ImageView", NodeType::ImageView},
    {"Button", NodeType::Button},
    {"Text", NodeType::Text},
    {"ListView", NodeType::ListView},
    {"ScrollView", NodeType::ScrollView},
    {"LoadingBar", NodeType::LoadingBar},
    {"LayerColor", NodeType::LayerColor},
    {"Layout", NodeType::Layout},
    {"Widget", NodeType::Widget},
};

// Names are a few bytes long: comparing them in place beats a call to memcmp, and lookups run for every
// element and attribute of a file.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

bool nodeTypeOf(std::string_view name, NodeType& type) {
    for (const auto& t : kNodeTypes)
        if (sameName(t.name, name)) {
            type = t.type;
            return true;
        }
    return false;
}

struct AttrName {
    std::string_view name;
    Attr attr;
};
constexpr AttrName kAttrNames[] = {
    {"name", Attr::Name},
    {"tag", Attr::Tag},
    {"x", Attr::X},
    {"y", Attr::Y},
    {"anchor", Attr::Anchor},
    {"anchor-x", Attr::AnchorX},
    {"anchor-y", Attr::AnchorY},
    {"scale", Attr::Scale},
    {"scale-x", Attr::ScaleX},
    {"scale-y", Attr::ScaleY},
    {"rotation", Attr::Rotation},
    {"z", Attr::Z},
    {"visible", Attr::Visible},
    {"opacity", Attr::Opacity},
    {"color", Attr::Color},
    {"width", Attr::Width},
    {"height", Attr::Height},
    {"touch", Attr::Touch},
    {"swallow", Attr::Swallow},
    {"enabled", Attr::Enabled},
    {"image", Attr::Image},
    {"normal", Attr::Normal},
    {"pressed", Attr::Pressed},
    {"disabled", Attr::Disabled},
    {"title", Attr::Title},
    {"title-color", Attr::TitleColor},
    {"title-size", Attr::TitleSize},
    {"font", Attr::Font},
    {"text", Attr::Text},
    {"font-size", Attr::FontSize},
    {"text-color", Attr::TextColor},
    {"h-align", Attr::HAlign},
    {"v-align", Attr::VAlign},
    {"adapt", Attr::Adapt},
    {"direction", Attr::Direction},
    {"bounce", Attr::Bounce},
    {"scroll-bar", Attr::ScrollBar},
    {"inner-width", Attr::InnerWidth},
    {"inner-height", Attr::InnerHeight},
    {"margin", Attr::Margin},
    {"clipping", Attr::Clipping},
    {"background", Attr::Background},
    {"background-opacity", Attr::BackgroundOpacity},
    {"percent", Attr::Percent},
    {"shader", Attr::Shader},
};
static_assert(std::size(kAttrNames) == static_cast<size_t>(Attr::Count), "every attribute has a name");

// Attribute names are looked up thousands of times per file: a small open-addressing table keyed by a
// cheap hash of the length and three characters, verified by comparing the whole name.
class AttrLookup {
public:
    AttrLookup() {
        slots_.fill(kEmpty);
        for (size_t i = 0; i < std::size(kAttrNames); ++i) {
            size_t h = hash(kAttrNames[i].name);
            while (slots_[h] != kEmpty) h = (h + 1) & (kSlots - 1);
            slots_[h] = static_cast<uint8_t>(i);
        }
    }
    bool find(std::string_view name, Attr& attr) const {
        if (name.empty()) return false;
        for (size_t h = hash(name);; h = (h + 1) & (kSlots - 1)) {
            const uint8_t i = slots_[h];
            if (i == kEmpty) return false;
            if (sameName(kAttrNames[i].name, name)) {
                attr = kAttrNames[i].attr;
                return true;
            }
        }
    }

private:
    static constexpr size_t kSlots = 256;
    static constexpr uint8_t kEmpty = 0xFF;
    static size_t hash(std::string_view s) {
        const auto c = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(s[i])); };
        return (s.size() * 37 + c(0) * 7 + c(s.size() / 2) * 3 + c(s.size() - 1)) & (kSlots - 1);
    }
    std::array<uint8_t, kSlots> slots_;
};

const AttrLookup& attrLookup() {
    static const AttrLookup lookup;
    return lookup;
}

constexpr uint64_t kCommonAttrs =
    bit(Attr::Name) | bit(Attr::Tag) | bit(Attr::X) | bit(Attr::Y) | bit(Attr::Anchor) | bit(Attr::AnchorX) |
    bit(Attr::AnchorY) | bit(Attr::Scale) | bit(Attr::ScaleX) | bit(Attr::ScaleY) | bit(Attr::Rotation) |
    bit(Attr::Z) | bit(Attr::Visible) | bit(Attr::Opacity) | bit(Attr::Color) | bit(Attr::Width) |
    bit(Attr::Height);
constexpr uint64_t kWidgetAttrs = kCommonAttrs | bit(Attr::Touch) | bit(Attr::Swallow) | bit(Attr::Enabled);
constexpr uint64_t kLayoutAttrs =
    kWidgetAttrs | bit(Attr::Clipping) | bit(Attr::Background) | bit(Attr::BackgroundOpacity);
constexpr uint64_t kScrollAttrs = kLayoutAttrs | bit(Attr::Direction) | bit(Attr::Bounce) |
                                  bit(Attr::ScrollBar) | bit(Attr::InnerWidth) | bit(Attr::InnerHeight);

// Types that draw something take a shader program (and its uniforms); the groups and the invisible
// widget draw nothing for one to change.
constexpr uint64_t kDrawnAttrs = bit(Attr::Shader);

uint64_t allowedAttrs(NodeType type) {
    switch (type) {
        case NodeType::Node:
        case NodeType::Layer:
            return kCommonAttrs;
        case NodeType::LayerColor:
            return kCommonAttrs | kDrawnAttrs;
        case NodeType::Sprite:
            return kCommonAttrs | kDrawnAttrs | bit(Attr::Image);
        case NodeType::ImageView:
            return kWidgetAttrs | kDrawnAttrs | bit(Attr::Image);
        case NodeType::Button:
            return kWidgetAttrs | kDrawnAttrs | bit(Attr::Normal) | bit(Attr::Pressed) | bit(Attr::Disabled) |
                   bit(Attr::Title) | bit(Attr::TitleColor) | bit(Attr::TitleSize) | bit(Attr::Font);
        case NodeType::Text:
            return kWidgetAttrs | kDrawnAttrs | bit(Attr::Text) | bit(Attr::Font) | bit(Attr::FontSize) |
                   bit(Attr::TextColor) | bit(Attr::HAlign) | bit(Attr::VAlign) | bit(Attr::Adapt);
        case NodeType::ListView:
            return kScrollAttrs | kDrawnAttrs | bit(Attr::Margin);
        case NodeType::ScrollView:
            return kScrollAttrs | kDrawnAttrs;
        case NodeType::LoadingBar:
            return kWidgetAttrs | kDrawnAttrs | bit(Attr::Image) | bit(Attr::Percent) | bit(Attr::Direction);
        case NodeType::Layout:
            return kLayoutAttrs | kDrawnAttrs;
        case NodeType::Widget:
            return kWidgetAttrs;
    }
    return 0;
}

class Parser {
public:
    Parser(const std::string& file, const std::string& bytes, ContentError& error)
        : file_(file), bytes_(bytes), error_(error), lines_(bytes.data(), bytes.data() + bytes.size()) {}

    std::shared_ptr<LayoutTemplate> run();

private:
    bool fail(const char* at, std::string message) {
        error_ = ContentError{file_, at ? lines_.lineOf(at) : 0, std::move(message)};
        return false;
    }
    StrRef store(std::string_view raw) {
        StrRef ref;
        ref.offset = static_cast<uint32_t>(out_->strings.size());
        appendDecoded(out_->strings, raw);
        ref.size = static_cast<uint32_t>(out_->strings.size() - ref.offset);
        return ref;
    }
    bool parseLayoutElement(const XmlNode* layout);
    bool parseNode(const XmlNode* e, NodeType type);
    bool parseNodeAttribute(const XmlNode* e, NodeType type, const XmlAttr* a, NodeTemplate& t);
    bool parseUniform(const XmlNode* e, NodeType type, const XmlAttr* a, NodeTemplate& t);
    bool checkTextSize(const XmlNode* e, NodeTemplate& t);
    bool parseTimeline(const XmlNode* e);
    bool parseAnimation(const XmlNode* e, TimelineData& data, bool durationKnown);
    bool parseTrack(const XmlNode* e, TimelineData& data, bool durationKnown);
    bool parseKey(const XmlNode* e, TrackProperty property, Keyframe& key);

    const std::string& file_;
    const std::string& bytes_;
    ContentError& error_;
    LineCounter lines_;
    std::shared_ptr<LayoutTemplate> out_;
};

std::shared_ptr<LayoutTemplate> Parser::run() {
    const char* text = bytes_.c_str();
    const size_t terminated = std::strlen(text);
    if (terminated != bytes_.size()) {
        fail(text + terminated, "the file holds a NUL byte; a layout file is UTF-8 text");
        return nullptr;
    }
    size_t elements = 0;
    if (const char* deep = firstTooDeepElement(text, text + bytes_.size(), kMaxLayoutDepth, elements)) {
        fail(deep, "elements are nested deeper than " + std::to_string(kMaxLayoutDepth) + " levels");
        return nullptr;
    }
    XmlDocumentLease lease;
    rapidxml::xml_document<char>* doc = &lease.doc();
    try {
        // Non-destructive parsing never writes into the text, so handing it the const buffer is safe.
        doc->parse<kParseFlags>(const_cast<char*>(text));
    } catch (const rapidxml::parse_error& e) {
        fail(e.where<char>(), std::string("malformed XML: ") + e.what());
        return nullptr;
    }
    const XmlNode* root = doc->first_node();
    if (!root) {
        fail(text, "the file holds no <layout> element");
        return nullptr;
    }
    if (nameOf(root) != "layout") {
        fail(root->name(), "the root element must be <layout>, not " + element(nameOf(root)));
        return nullptr;
    }
    if (const XmlNode* extra = root->next_sibling()) {
        fail(extra->name(), "only one <layout> element may stand at the top of the file");
        return nullptr;
    }
    out_ = std::make_shared<LayoutTemplate>();
    out_->file = file_;
    out_->strings.reserve(bytes_.size() / 4);
    out_->nodes.reserve(elements);
    if (!parseLayoutElement(root)) return nullptr;
    return std::move(out_);
}

bool Parser::parseLayoutElement(const XmlNode* layout) {
    if (const XmlAttr* a = layout->first_attribute())
        return fail(a->name(), "unknown attribute " + quoted(nameOf(a)) + " on <layout>");
    const XmlNode* nodeElement = nullptr;
    const XmlNode* timelineElement = nullptr;
    for (const XmlNode* child = layout->first_node(); child; child = child->next_sibling()) {
        const std::string_view name = nameOf(child);
        NodeType type;
        if (name == "timeline") {
            if (timelineElement) return fail(child->name(), "a layout holds at most one <timeline>");
            timelineElement = child;
        } else if (nodeTypeOf(name, type)) {
            if (nodeElement)
                return fail(child->name(), "a layout holds exactly one root node; " + element(name) +
                                               " is a second one (nest it inside the first)");
            nodeElement = child;
            if (!parseNode(child, type)) return false;
        } else {
            return fail(child->name(), "unknown element " + element(name));
        }
    }
    if (!nodeElement) return fail(layout->name(), "<layout> holds no node element");
    if (timelineElement) {
        if (!parseTimeline(timelineElement)) return false;
    } else {
        auto empty = std::make_shared<TimelineData>();
        empty->file = file_;
        out_->timeline = std::move(empty);
    }
    return true;
}

bool Parser::parseNode(const XmlNode* e, NodeType type) {
    const size_t index = out_->nodes.size();
    out_->nodes.emplace_back();
    {
        NodeTemplate& t = out_->nodes.back();
        t.type = type;
        t.line = static_cast<uint32_t>(lines_.lineOf(e->name()));
        for (const XmlAttr* a = e->first_attribute(); a; a = a->next_attribute())
            if (!parseNodeAttribute(e, type, a, t)) return false;
        if (type == NodeType::Text && !checkTextSize(e, t)) return false;
        if (t.uniformCount > 0 && !t.hasAttr(Attr::Shader))
            return fail(e->name(), "uniform attributes set a shader's uniforms; " + element(nameOf(e)) +
                                       " needs a \"shader\" for them");
    }
    for (const XmlNode* child = e->first_node(); child; child = child->next_sibling()) {
        NodeType childType;
        if (!nodeTypeOf(nameOf(child), childType)) {
            if (nameOf(child) == "timeline")
                return fail(child->name(), "<timeline> belongs directly inside <layout>, not inside a node");
            return fail(child->name(), "unknown element " + element(nameOf(child)));
        }
        if (!parseNode(child, childType)) return false;
    }
    out_->nodes[index].subtree = static_cast<uint32_t>(out_->nodes.size() - index);
    return true;
}

bool Parser::parseNodeAttribute(const XmlNode* e, NodeType type, const XmlAttr* a, NodeTemplate& t) {
    const std::string_view name = nameOf(a);
    const std::string_view value = valueOf(a);
    if (name.starts_with(kUniformPrefix)) return parseUniform(e, type, a, t);
    Attr attr;
    if (!attrLookup().find(name, attr))
        return fail(a->name(), "unknown attribute " + quoted(name) + " on " + element(nameOf(e)));
    if (!(allowedAttrs(type) & bit(attr)))
        return fail(a->name(), "attribute " + quoted(name) + " does not apply to " + element(nameOf(e)));
    if (t.has & bit(attr)) return fail(a->name(), "attribute " + quoted(name) + " is given twice");
    t.has |= bit(attr);

    const auto bad = [&](const char* expected) {
        return fail(a->name(),
                    "attribute " + std::string(name) + " must be " + expected + ", not " + quoted(value));
    };
    const auto number = [&](float& out) { return parseFloat(value, out) || bad("a number"); };
    const auto size = [&](float& out) {
        return (parseFloat(value, out) && out >= 0.f) || bad("a number >= 0");
    };
    const auto flag = [&](bool& out) { return parseBool(value, out) || bad("true or false"); };
    const auto byte = [&](uint8_t& out) { return parseByte(value, out) || bad("an integer from 0 to 255"); };
    const auto rgb = [&](Color3B& out) {
        Color4B c;
        if (!parseColor(value, c, false)) return bad("a colour \"#rrggbb\"");
        out = c.rgb();
        return true;
    };

    switch (attr) {
        case Attr::Name:
            t.name = store(value);
            if (out_->str(t.name).find('.') != std::string_view::npos)
                return fail(a->name(), "node name " + quoted(value) +
                                           " holds a '.', which separates names in node paths");
            return true;
        case Attr::Tag:
            return parseInt(value, t.tag) || bad("an integer");
        case Attr::Z:
            return parseInt(value, t.z) || bad("an integer");
        case Attr::X:
            return number(t.position.x);
        case Attr::Y:
            return number(t.position.y);
        case Attr::Anchor:
            return parsePair(value, t.anchor.x, t.anchor.y) || bad("two numbers \"x,y\"");
        case Attr::AnchorX:
            return number(t.anchor.x);
        case Attr::AnchorY:
            return number(t.anchor.y);
        case Attr::Scale:
            return number(t.scale);
        case Attr::ScaleX:
            return number(t.scaleX);
        case Attr::ScaleY:
            return number(t.scaleY);
        case Attr::Rotation:
            return number(t.rotation);
        case Attr::Visible:
            return flag(t.visible);
        case Attr::Opacity:
            return byte(t.opacity);
        case Attr::Color:
            return rgb(t.color);
        case Attr::Width:
            return size(t.size.width);
        case Attr::Height:
            return size(t.size.height);
        case Attr::Touch:
            return flag(t.touch);
        case Attr::Swallow:
            return flag(t.swallow);
        case Attr::Enabled:
            return flag(t.enabled);
        case Attr::Image:
        case Attr::Normal:
            t.image = store(value);
            return true;
        case Attr::Pressed:
            t.pressed = store(value);
            return true;
        case Attr::Disabled:
            t.disabled = store(value);
            return true;
        case Attr::Title:
        case Attr::Text:
            t.text = store(value);
            return true;
        case Attr::Font:
            t.font = store(value);
            return true;
        case Attr::TitleColor:
            return rgb(t.titleColor);
        case Attr::TitleSize:
            return (parseFloat(value, t.titleSize) && t.titleSize > 0.f) || bad("a number > 0");
        case Attr::FontSize:
            return (parseFloat(value, t.fontSize) && t.fontSize > 0.f) || bad("a number > 0");
        case Attr::TextColor:
            return parseColor(value, t.textColor, true) || bad("a colour \"#rrggbb\" or \"#rrggbbaa\"");
        case Attr::HAlign:
            return parseWord(value, {"left", "center", "right"}, t.hAlign) || bad("left, center or right");
        case Attr::VAlign:
            return parseWord(value, {"top", "center", "bottom"}, t.vAlign) || bad("top, center or bottom");
        case Attr::Adapt:
            return flag(t.adapt);
        case Attr::Direction:
            if (type == NodeType::LoadingBar)
                return parseWord(value, {"left", "right"}, t.direction) || bad("left or right");
            if (type == NodeType::ListView) {
                // ScrollView::Direction: NONE, VERTICAL, HORIZONTAL, BOTH; a list runs one way only.
                if (!parseWord(value, {"", "vertical", "horizontal"}, t.direction) || t.direction == 0)
                    return bad("vertical or horizontal");
                return true;
            }
            return parseWord(value, {"none", "vertical", "horizontal", "both"}, t.direction) ||
                   bad("vertical, horizontal, both or none");
        case Attr::Bounce:
            return flag(t.bounce);
        case Attr::ScrollBar:
            return flag(t.scrollBar);
        case Attr::InnerWidth:
            return size(t.inner.width);
        case Attr::InnerHeight:
            return size(t.inner.height);
        case Attr::Margin:
            return size(t.margin);
        case Attr::Clipping:
            return flag(t.clipping);
        case Attr::Background:
            return rgb(t.background);
        case Attr::BackgroundOpacity:
            return byte(t.backgroundOpacity);
        case Attr::Percent:
            return (parseFloat(value, t.percent) && t.percent >= 0.f && t.percent <= 100.f) ||
                   bad("a number from 0 to 100");
        case Attr::Shader:
            if (value.empty()) return bad("the path of a shader pair, such as \"shaders/glow/shader_pos\"");
            for (std::string_view ext : {kVertexShaderExtension, kFragmentShaderExtension})
                if (value.ends_with(ext))
                    return fail(a->name(), "shader names the pair of files without their extension (" +
                                               quoted(value.substr(0, value.size() - ext.size())) +
                                               "), not " + quoted(value));
            t.shader = store(value);
            return true;
        case Attr::Count:
            break;
    }
    return true;
}

bool Parser::parseUniform(const XmlNode* e, NodeType type, const XmlAttr* a, NodeTemplate& t) {
    const std::string_view name = nameOf(a), value = valueOf(a);
    const std::string_view uniform = name.substr(kUniformPrefix.size());
    if (!(allowedAttrs(type) & bit(Attr::Shader)))
        return fail(a->name(), "attribute " + quoted(name) + " does not apply to " + element(nameOf(e)));
    if (!isGlslIdentifier(uniform))
        return fail(a->name(), "uniform name " + quoted(uniform) +
                                   " is not a GLSL identifier (a letter or '_', then letters, digits or '_')");
    for (std::string_view reserved : kRendererUniforms)
        if (uniform == reserved)
            return fail(a->name(), "uniform " + quoted(uniform) + " is set by the renderer, not by layouts");
    for (uint32_t i = 0; i < t.uniformCount; ++i)
        if (out_->str(out_->uniforms[t.firstUniform + i].name) == uniform)
            return fail(a->name(), "attribute " + quoted(name) + " is given twice");
    UniformTemplate u;
    if (!parseFloat(value, u.value))
        return fail(a->name(), "attribute " + std::string(name) + " must be a number, not " + quoted(value));
    u.name = store(uniform);
    if (t.uniformCount == 0) t.firstUniform = static_cast<uint32_t>(out_->uniforms.size());
    out_->uniforms.push_back(u);
    ++t.uniformCount;
    return true;
}

// A label either adapts to its string (and takes no size) or keeps a given width and wraps inside it.
bool Parser::checkTextSize(const XmlNode* e, NodeTemplate& t) {
    const bool sized = t.hasAttr(Attr::Width) || t.hasAttr(Attr::Height);
    if (!t.hasAttr(Attr::Adapt)) {
        t.adapt = !sized;
        return true;
    }
    if (t.adapt && sized)
        return fail(e->name(),
                    "a <Text> with adapt=\"true\" follows its string and takes no width or height");
    if (!t.adapt && !t.hasAttr(Attr::Width))
        return fail(e->name(), "a <Text> with adapt=\"false\" needs a width to wrap its string at");
    return true;
}

bool Parser::parseTimeline(const XmlNode* e) {
    auto data = std::make_shared<TimelineData>();
    data->file = file_;
    bool durationKnown = false;
    for (const XmlAttr* a = e->first_attribute(); a; a = a->next_attribute()) {
        const std::string_view name = nameOf(a), value = valueOf(a);
        if (name == "fps") {
            if (!parseFloat(value, data->fps) || data->fps <= 0.f || data->fps > kMaxFps)
                return fail(a->name(), "fps must be a number above 0 and up to 1000, not " + quoted(value));
        } else if (name == "duration") {
            if (!parseInt(value, data->duration) || data->duration < 0)
                return fail(a->name(),
                            "duration must be a whole number of frames >= 0, not " + quoted(value));
            durationKnown = true;
        } else {
            return fail(a->name(), "unknown attribute " + quoted(name) + " on <timeline>");
        }
    }
    for (const XmlNode* child = e->first_node(); child; child = child->next_sibling()) {
        const std::string_view name = nameOf(child);
        if (name == "animation") {
            if (!parseAnimation(child, *data, durationKnown)) return false;
        } else if (name == "track") {
            if (!parseTrack(child, *data, durationKnown)) return false;
        } else {
            return fail(child->name(), "unknown element " + element(name) + " in <timeline>");
        }
    }
    if (!durationKnown) {
        for (const auto& anim : data->animations) data->duration = std::max(data->duration, anim.end);
        for (const auto& track : data->tracks)
            data->duration = std::max(data->duration, track.keys.back().frame);
    }
    out_->timeline = std::move(data);
    out_->hasTimeline = true;
    return true;
}

bool Parser::parseAnimation(const XmlNode* e, TimelineData& data, bool durationKnown) {
    NamedAnimation anim;
    bool hasName = false, hasStart = false, hasEnd = false;
    for (const XmlAttr* a = e->first_attribute(); a; a = a->next_attribute()) {
        const std::string_view name = nameOf(a), value = valueOf(a);
        if (name == "name") {
            anim.name.clear();
            appendDecoded(anim.name, value);
            hasName = true;
        } else if (name == "start" || name == "end") {
            int& frame = name == "start" ? anim.start : anim.end;
            if (!parseInt(value, frame) || frame < 0)
                return fail(a->name(),
                            std::string(name) + " must be a frame number >= 0, not " + quoted(value));
            (name == "start" ? hasStart : hasEnd) = true;
        } else {
            return fail(a->name(), "unknown attribute " + quoted(name) + " on <animation>");
        }
    }
    if (!hasName || anim.name.empty()) return fail(e->name(), "<animation> needs a non-empty \"name\"");
    if (!hasStart || !hasEnd) return fail(e->name(), "<animation> needs \"start\" and \"end\" frames");
    if (anim.start > anim.end)
        return fail(e->name(), "animation " + quoted(anim.name) + " ends (frame " + std::to_string(anim.end) +
                                   ") before it starts (frame " + std::to_string(anim.start) + ")");
    if (durationKnown && anim.end > data.duration)
        return fail(e->name(), "animation " + quoted(anim.name) + " ends after the timeline's duration (" +
                                   std::to_string(data.duration) + " frames)");
    for (const auto& other : data.animations)
        if (other.name == anim.name)
            return fail(e->name(), "animation " + quoted(anim.name) + " is defined twice");
    data.animations.push_back(std::move(anim));
    return true;
}

bool Parser::parseTrack(const XmlNode* e, TimelineData& data, bool durationKnown) {
    Track track;
    bool hasProperty = false;
    for (const XmlAttr* a = e->first_attribute(); a; a = a->next_attribute()) {
        const std::string_view name = nameOf(a), value = valueOf(a);
        if (name == "node") {
            track.nodePath.clear();
            appendDecoded(track.nodePath, value);
        } else if (name == "property") {
            uint8_t p = 0;
            if (!parseWord(value,
                           {"position", "x", "y", "scale", "scale-x", "scale-y", "rotation", "opacity",
                            "visible", "image", "color"},
                           p))
                return fail(a->name(),
                            "unknown track property " + quoted(value) +
                                " (position, x, y, scale, scale-x, scale-y, rotation, opacity, visible, "
                                "image or color)");
            track.property = static_cast<TrackProperty>(p);
            hasProperty = true;
        } else {
            return fail(a->name(), "unknown attribute " + quoted(name) + " on <track>");
        }
    }
    if (!hasProperty) return fail(e->name(), "<track> needs a \"property\"");
    for (const XmlNode* child = e->first_node(); child; child = child->next_sibling()) {
        if (nameOf(child) != "key")
            return fail(child->name(), "unknown element " + element(nameOf(child)) + " in <track>");
        Keyframe key;
        if (!parseKey(child, track.property, key)) return false;
        if (durationKnown && key.frame > data.duration)
            return fail(child->name(), "key frame " + std::to_string(key.frame) +
                                           " is past the timeline's duration (" +
                                           std::to_string(data.duration) + " frames)");
        for (const auto& k : track.keys)
            if (k.frame == key.frame)
                return fail(child->name(),
                            "two keys at frame " + std::to_string(key.frame) + " in one track");
        track.keys.push_back(std::move(key));
    }
    if (track.keys.empty()) return fail(e->name(), "<track> holds no <key>");
    for (const auto& other : data.tracks)
        if (other.nodePath == track.nodePath && other.property == track.property)
            return fail(e->name(),
                        "a second track animates the same property of node " + quoted(track.nodePath));
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& x, const Keyframe& y) { return x.frame < y.frame; });
    data.tracks.push_back(std::move(track));
    return true;
}

bool Parser::parseKey(const XmlNode* e, TrackProperty property, Keyframe& key) {
    key.line = static_cast<uint32_t>(lines_.lineOf(e->name()));
    const XmlAttr* valueAttr = nullptr;
    bool hasFrame = false;
    for (const XmlAttr* a = e->first_attribute(); a; a = a->next_attribute()) {
        const std::string_view name = nameOf(a), value = valueOf(a);
        if (name == "frame") {
            if (!parseInt(value, key.frame) || key.frame < 0)
                return fail(a->name(), "frame must be a frame number >= 0, not " + quoted(value));
            hasFrame = true;
        } else if (name == "value") {
            valueAttr = a;
        } else if (name == "ease") {
            uint8_t ease = 0;
            if (!parseWord(value, {"linear", "step", "in", "out", "inout"}, ease))
                return fail(a->name(), "ease must be linear, step, in, out or inout, not " + quoted(value));
            key.ease = static_cast<Ease>(ease);
        } else {
            return fail(a->name(), "unknown attribute " + quoted(name) + " on <key>");
        }
    }
    if (!hasFrame) return fail(e->name(), "<key> needs a \"frame\"");
    if (!valueAttr) return fail(e->name(), "<key> needs a \"value\"");
    const std::string_view value = valueOf(valueAttr);
    const auto bad = [&](const char* expected) {
        return fail(valueAttr->name(),
                    std::string("this track's values must be ") + expected + ", not " + quoted(value));
    };
    switch (property) {
        case TrackProperty::Position:
            return parsePair(value, key.a, key.b) || bad("two numbers \"x,y\"");
        case TrackProperty::X:
        case TrackProperty::Y:
        case TrackProperty::Scale:
        case TrackProperty::ScaleX:
        case TrackProperty::ScaleY:
        case TrackProperty::Rotation:
            return parseFloat(value, key.a) || bad("numbers");
        case TrackProperty::Opacity: {
            uint8_t opacity = 0;
            if (!parseByte(value, opacity)) return bad("integers from 0 to 255");
            key.a = opacity;
            return true;
        }
        case TrackProperty::Visible: {
            bool visible = false;
            if (!parseBool(value, visible)) return bad("true or false");
            key.a = visible ? 1.f : 0.f;
            return true;
        }
        case TrackProperty::Image:
            appendDecoded(key.image, value);
            return !key.image.empty() || bad("image names");
        case TrackProperty::Color: {
            Color4B c;
            if (!parseColor(value, c, false)) return bad("colours \"#rrggbb\"");
            key.color = c.rgb();
            return true;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<LayoutTemplate> parseLayout(const std::string& file, const std::string& bytes,
                                            ContentError& error) {
    Parser parser(file, bytes, error);
    return parser.run();
}

std::shared_ptr<LayoutTemplate> loadLayout(const std::string& assetName, const std::string& fullPath,
                                           ContentError& error) {
    bool found = false;
    const std::string bytes = FileUtils::instance().readText(fullPath, &found);
    if (!found) {
        error = ContentError{assetName, 0, "layout file cannot be read"};
        return nullptr;
    }
    return parseLayout(assetName, bytes, error);
}

std::shared_ptr<LayoutTemplate> loadLayout(const std::string& assetName, ContentError& error) {
    const std::string fullPath = FileUtils::instance().fullPathForFilename(assetName);
    if (fullPath.empty()) {
        error = ContentError{assetName, 0, "layout file not found in the asset search paths"};
        return nullptr;
    }
    return loadLayout(assetName, fullPath, error);
}

}  // namespace engine::internal
