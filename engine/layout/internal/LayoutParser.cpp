#include "engine/layout/internal/LayoutParser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/assets/FileUtils.h"
#include "engine/layout/internal/AttributeValues.h"
#include "engine/layout/internal/XmlScan.h"

namespace engine::internal {
namespace {

constexpr float kMaxFps = 1000.f;

// "uniform-u_gtime" sets the float uniform u_gtime of the node's shader program.
constexpr std::string_view kUniformPrefix = "uniform-";
// Uniforms the renderer sets for every draw; a layout's value would fight it.
constexpr std::string_view kRendererUniforms[] = {"u_MVPMatrix", "u_texture", "u_time"};

// A rough number of bytes per element in layout files (attributes, indentation, closing tags), to size the
// node list once for most files instead of growing it a few times.
constexpr size_t kBytesPerElement = 80;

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
    Parser(const std::string& file, std::string bytes, ContentError& error)
        : file_(file), error_(error), out_(std::make_shared<LayoutTemplate>()) {
        out_->strings = std::move(bytes);
    }

    std::shared_ptr<LayoutTemplate> run();

private:
    bool failAtLine(int line, std::string message) {
        error_ = ContentError{file_, line, std::move(message)};
        return false;
    }
    // At a position in the file's bytes (a name the scanner handed out): its line is counted only now.
    bool fail(const char* at, std::string message) { return failAtLine(xml_->lineAt(at), std::move(message)); }
    bool failFromScanner() { return failAtLine(xml_->errorLine(), xml_->errorMessage()); }
    uint32_t offsetOf(const char* at) const { return static_cast<uint32_t>(at - out_->strings.data()); }

    // Values without entities stay where they are in the file's bytes; the others are decoded aside and
    // appended to the bytes once the file is read (the scanner reads the bytes, so they may not move).
    StrRef store(std::string_view raw, bool decode) {
        if (!decode)
            return StrRef{static_cast<uint32_t>(raw.data() - out_->strings.data()),
                          static_cast<uint32_t>(raw.size())};
        const size_t at = decoded_.size();
        appendDecoded(decoded_, raw);
        return StrRef{static_cast<uint32_t>(out_->strings.size() + at),
                      static_cast<uint32_t>(decoded_.size() - at)};
    }
    StrRef store(const XmlAttribute& a) { return store(a.value, a.hasAmpersand); }
    std::string_view text(StrRef r) const {
        if (r.offset >= out_->strings.size())
            return std::string_view(decoded_).substr(r.offset - out_->strings.size(), r.size);
        return out_->str(r);
    }

    // Calls onChild at the start tag of each child element (which it must read to its end), until the end of
    // the element whose attributes were just read.
    template <class OnChild>
    bool children(OnChild&& onChild);
    bool noChildren(std::string_view element);
    bool parseLayoutElement();
    bool parseNode(NodeType type);
    bool parseNodeAttribute(std::string_view element, NodeType type, const XmlAttribute& a, NodeTemplate& t);
    bool parseUniform(std::string_view element, NodeType type, const XmlAttribute& a, NodeTemplate& t);
    bool checkTextSize(const char* at, NodeTemplate& t);
    bool parseTimeline();
    bool parseAnimation(TimelineData& data, bool durationKnown);
    bool parseTrack(TimelineData& data, bool durationKnown);
    bool parseKey(TrackProperty property, Keyframe& key);

    const std::string& file_;
    ContentError& error_;
    std::shared_ptr<LayoutTemplate> out_;
    std::string decoded_;
    std::optional<XmlScanner> xml_;
};

template <class OnChild>
bool Parser::children(OnChild&& onChild) {
    for (;;) {
        switch (xml_->next()) {
            case XmlScanner::Event::Start:
                if (!onChild()) return false;
                break;
            case XmlScanner::Event::End:
                return true;
            case XmlScanner::Event::Done:  // only outside every element
            case XmlScanner::Event::Error:
                return failFromScanner();
        }
    }
}

bool Parser::noChildren(std::string_view parent) {
    return children([&] {
        return fail(xml_->name().data(), "unknown element " + element(xml_->name()) + " in " + element(parent));
    });
}

std::shared_ptr<LayoutTemplate> Parser::run() {
    const std::string& bytes = out_->strings;
    const char* text = bytes.c_str();
    const size_t terminated = std::strlen(text);
    if (terminated != bytes.size()) {
        failAtLine(1 + static_cast<int>(std::count(text, text + terminated, '\n')),
             "the file holds a NUL byte; a layout file is UTF-8 text");
        return nullptr;
    }
    out_->file = file_;
    out_->nodes.reserve(bytes.size() / kBytesPerElement + 1);
    xml_.emplace(text, text + bytes.size(), kMaxLayoutDepth);
    switch (xml_->next()) {
        case XmlScanner::Event::Start:
            break;
        case XmlScanner::Event::Done:
            failAtLine(1, "the file holds no <layout> element");
            return nullptr;
        default:
            failFromScanner();
            return nullptr;
    }
    if (xml_->name() != "layout") {
        fail(xml_->name().data(), "the root element must be <layout>, not " + element(xml_->name()));
        return nullptr;
    }
    if (!parseLayoutElement()) return nullptr;
    switch (xml_->next()) {
        case XmlScanner::Event::Done:
            break;
        case XmlScanner::Event::Start:
            fail(xml_->name().data(), "only one <layout> element may stand at the top of the file");
            return nullptr;
        default:
            failFromScanner();
            return nullptr;
    }
    out_->strings += decoded_;
    return std::move(out_);
}

bool Parser::parseLayoutElement() {
    const char* const at = xml_->name().data();
    XmlAttribute a;
    if (xml_->nextAttribute(a)) return fail(a.name.data(), "unknown attribute " + quoted(a.name) + " on <layout>");
    if (xml_->failed()) return failFromScanner();
    bool hasNode = false, hasTimeline = false;
    const bool read = children([&] {
        const std::string_view name = xml_->name();
        NodeType type;
        if (name == "timeline") {
            if (hasTimeline) return fail(xml_->name().data(), "a layout holds at most one <timeline>");
            hasTimeline = true;
            return parseTimeline();
        }
        if (!nodeTypeOf(name, type)) return fail(xml_->name().data(), "unknown element " + element(name));
        if (hasNode)
            return fail(xml_->name().data(), "a layout holds exactly one root node; " + element(name) +
                                          " is a second one (nest it inside the first)");
        hasNode = true;
        return parseNode(type);
    });
    if (!read) return false;
    if (!hasNode) return fail(at, "<layout> holds no node element");
    if (!hasTimeline) {
        auto empty = std::make_shared<TimelineData>();
        empty->file = file_;
        out_->timeline = std::move(empty);
    }
    return true;
}

bool Parser::parseNode(NodeType type) {
    const std::string_view name = xml_->name();
    const char* const at = xml_->name().data();
    const size_t index = out_->nodes.size();
    {
        NodeTemplate& t = out_->nodes.emplace_back();
        t.type = type;
        t.offset = offsetOf(at);
        XmlAttribute a;
        while (xml_->nextAttribute(a))
            if (!parseNodeAttribute(name, type, a, t)) return false;
        if (xml_->failed()) return failFromScanner();
        if (type == NodeType::Text && !checkTextSize(at, t)) return false;
        if (t.uniformCount > 0 && !t.hasAttr(Attr::Shader))
            return fail(at, "uniform attributes set a shader's uniforms; " + element(name) +
                                  " needs a \"shader\" for them");
    }
    const bool read = children([&] {
        NodeType childType;
        if (nodeTypeOf(xml_->name(), childType)) return parseNode(childType);
        if (xml_->name() == "timeline")
            return fail(xml_->name().data(), "<timeline> belongs directly inside <layout>, not inside a node");
        return fail(xml_->name().data(), "unknown element " + element(xml_->name()));
    });
    if (!read) return false;
    out_->nodes[index].subtree = static_cast<uint32_t>(out_->nodes.size() - index);
    return true;
}

bool Parser::parseNodeAttribute(std::string_view elementName, NodeType type, const XmlAttribute& a,
                                NodeTemplate& t) {
    const std::string_view name = a.name;
    const std::string_view value = a.value;
    if (name.starts_with(kUniformPrefix)) return parseUniform(elementName, type, a, t);
    Attr attr;
    if (!attrLookup().find(name, attr))
        return fail(a.name.data(), "unknown attribute " + quoted(name) + " on " + element(elementName));
    if (!(allowedAttrs(type) & bit(attr)))
        return fail(a.name.data(), "attribute " + quoted(name) + " does not apply to " + element(elementName));
    if (t.has & bit(attr)) return fail(a.name.data(), "attribute " + quoted(name) + " is given twice");
    t.has |= bit(attr);

    const auto bad = [&](const char* expected) {
        return fail(a.name.data(),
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
            t.name = store(a);
            if (text(t.name).find('.') != std::string_view::npos)
                return fail(a.name.data(), "node name " + quoted(value) +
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
            t.image = store(a);
            return true;
        case Attr::Pressed:
            t.pressed = store(a);
            return true;
        case Attr::Disabled:
            t.disabled = store(a);
            return true;
        case Attr::Title:
        case Attr::Text:
            t.text = store(a);
            return true;
        case Attr::Font:
            t.font = store(a);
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
                    return fail(a.name.data(), "shader names the pair of files without their extension (" +
                                            quoted(value.substr(0, value.size() - ext.size())) + "), not " +
                                            quoted(value));
            t.shader = store(a);
            return true;
        case Attr::Count:
            break;
    }
    return true;
}

bool Parser::parseUniform(std::string_view elementName, NodeType type, const XmlAttribute& a,
                          NodeTemplate& t) {
    const std::string_view uniform = a.name.substr(kUniformPrefix.size());
    if (!(allowedAttrs(type) & bit(Attr::Shader)))
        return fail(a.name.data(), "attribute " + quoted(a.name) + " does not apply to " + element(elementName));
    if (!isGlslIdentifier(uniform))
        return fail(a.name.data(), "uniform name " + quoted(uniform) +
                                " is not a GLSL identifier (a letter or '_', then letters, digits or '_')");
    for (std::string_view reserved : kRendererUniforms)
        if (uniform == reserved)
            return fail(a.name.data(), "uniform " + quoted(uniform) + " is set by the renderer, not by layouts");
    for (uint32_t i = 0; i < t.uniformCount; ++i)
        if (text(out_->uniforms[t.firstUniform + i].name) == uniform)
            return fail(a.name.data(), "attribute " + quoted(a.name) + " is given twice");
    UniformTemplate u;
    if (!parseFloat(a.value, u.value))
        return fail(a.name.data(), "attribute " + std::string(a.name) + " must be a number, not " + quoted(a.value));
    u.name = store(uniform, false);
    if (t.uniformCount == 0) t.firstUniform = static_cast<uint32_t>(out_->uniforms.size());
    out_->uniforms.push_back(u);
    ++t.uniformCount;
    return true;
}

// A label either adapts to its string (and takes no size) or keeps a given width and wraps inside it.
bool Parser::checkTextSize(const char* at, NodeTemplate& t) {
    const bool sized = t.hasAttr(Attr::Width) || t.hasAttr(Attr::Height);
    if (!t.hasAttr(Attr::Adapt)) {
        t.adapt = !sized;
        return true;
    }
    if (t.adapt && sized)
        return fail(at, "a <Text> with adapt=\"true\" follows its string and takes no width or height");
    if (!t.adapt && !t.hasAttr(Attr::Width))
        return fail(at, "a <Text> with adapt=\"false\" needs a width to wrap its string at");
    return true;
}

bool Parser::parseTimeline() {
    auto data = std::make_shared<TimelineData>();
    data->file = file_;
    bool durationKnown = false;
    XmlAttribute a;
    while (xml_->nextAttribute(a)) {
        if (a.name == "fps") {
            if (!parseFloat(a.value, data->fps) || data->fps <= 0.f || data->fps > kMaxFps)
                return fail(a.name.data(), "fps must be a number above 0 and up to 1000, not " + quoted(a.value));
        } else if (a.name == "duration") {
            if (!parseInt(a.value, data->duration) || data->duration < 0)
                return fail(a.name.data(), "duration must be a whole number of frames >= 0, not " + quoted(a.value));
            durationKnown = true;
        } else {
            return fail(a.name.data(), "unknown attribute " + quoted(a.name) + " on <timeline>");
        }
    }
    if (xml_->failed()) return failFromScanner();
    const bool read = children([&] {
        const std::string_view name = xml_->name();
        if (name == "animation") return parseAnimation(*data, durationKnown);
        if (name == "track") return parseTrack(*data, durationKnown);
        return fail(xml_->name().data(), "unknown element " + element(name) + " in <timeline>");
    });
    if (!read) return false;
    if (!durationKnown) {
        for (const auto& anim : data->animations) data->duration = std::max(data->duration, anim.end);
        for (const auto& track : data->tracks)
            data->duration = std::max(data->duration, track.keys.back().frame);
    }
    out_->timeline = std::move(data);
    out_->hasTimeline = true;
    return true;
}

bool Parser::parseAnimation(TimelineData& data, bool durationKnown) {
    const char* const at = xml_->name().data();
    NamedAnimation anim;
    bool hasName = false, hasStart = false, hasEnd = false;
    XmlAttribute a;
    while (xml_->nextAttribute(a)) {
        if (a.name == "name") {
            anim.name.clear();
            appendDecoded(anim.name, a.value);
            hasName = true;
        } else if (a.name == "start" || a.name == "end") {
            int& frame = a.name == "start" ? anim.start : anim.end;
            if (!parseInt(a.value, frame) || frame < 0)
                return fail(a.name.data(),
                            std::string(a.name) + " must be a frame number >= 0, not " + quoted(a.value));
            (a.name == "start" ? hasStart : hasEnd) = true;
        } else {
            return fail(a.name.data(), "unknown attribute " + quoted(a.name) + " on <animation>");
        }
    }
    if (xml_->failed()) return failFromScanner();
    if (!hasName || anim.name.empty()) return fail(at, "<animation> needs a non-empty \"name\"");
    if (!hasStart || !hasEnd) return fail(at, "<animation> needs \"start\" and \"end\" frames");
    if (anim.start > anim.end)
        return fail(at, "animation " + quoted(anim.name) + " ends (frame " + std::to_string(anim.end) +
                              ") before it starts (frame " + std::to_string(anim.start) + ")");
    if (durationKnown && anim.end > data.duration)
        return fail(at, "animation " + quoted(anim.name) + " ends after the timeline's duration (" +
                              std::to_string(data.duration) + " frames)");
    for (const auto& other : data.animations)
        if (other.name == anim.name)
            return fail(at, "animation " + quoted(anim.name) + " is defined twice");
    if (!noChildren("animation")) return false;
    data.animations.push_back(std::move(anim));
    return true;
}

bool Parser::parseTrack(TimelineData& data, bool durationKnown) {
    const char* const at = xml_->name().data();
    Track track;
    bool hasProperty = false;
    XmlAttribute a;
    while (xml_->nextAttribute(a)) {
        if (a.name == "node") {
            track.nodePath.clear();
            appendDecoded(track.nodePath, a.value);
        } else if (a.name == "property") {
            uint8_t p = 0;
            if (!parseWord(a.value,
                           {"position", "x", "y", "scale", "scale-x", "scale-y", "rotation", "opacity",
                            "visible", "image", "color"},
                           p))
                return fail(a.name.data(),
                            "unknown track property " + quoted(a.value) +
                                " (position, x, y, scale, scale-x, scale-y, rotation, opacity, visible, "
                                "image or color)");
            track.property = static_cast<TrackProperty>(p);
            hasProperty = true;
        } else {
            return fail(a.name.data(), "unknown attribute " + quoted(a.name) + " on <track>");
        }
    }
    if (xml_->failed()) return failFromScanner();
    if (!hasProperty) return fail(at, "<track> needs a \"property\"");
    const bool read = children([&] {
        if (xml_->name() != "key")
            return fail(xml_->name().data(), "unknown element " + element(xml_->name()) + " in <track>");
        const char* const keyAt = xml_->name().data();
        Keyframe key;
        if (!parseKey(track.property, key)) return false;
        if (durationKnown && key.frame > data.duration)
            return fail(keyAt, "key frame " + std::to_string(key.frame) +
                                     " is past the timeline's duration (" + std::to_string(data.duration) +
                                     " frames)");
        for (const auto& k : track.keys)
            if (k.frame == key.frame)
                return fail(keyAt, "two keys at frame " + std::to_string(key.frame) + " in one track");
        track.keys.push_back(std::move(key));
        return true;
    });
    if (!read) return false;
    if (track.keys.empty()) return fail(at, "<track> holds no <key>");
    for (const auto& other : data.tracks)
        if (other.nodePath == track.nodePath && other.property == track.property)
            return fail(at, "a second track animates the same property of node " + quoted(track.nodePath));
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& x, const Keyframe& y) { return x.frame < y.frame; });
    data.tracks.push_back(std::move(track));
    return true;
}

// Reads the <key> element to its end; its checks against the rest of the track are the caller's.
bool Parser::parseKey(TrackProperty property, Keyframe& key) {
    const char* const at = xml_->name().data();
    key.offset = offsetOf(at);
    XmlAttribute valueAttr;
    bool hasFrame = false, hasValue = false;
    XmlAttribute a;
    while (xml_->nextAttribute(a)) {
        if (a.name == "frame") {
            if (!parseInt(a.value, key.frame) || key.frame < 0)
                return fail(a.name.data(), "frame must be a frame number >= 0, not " + quoted(a.value));
            hasFrame = true;
        } else if (a.name == "value") {
            valueAttr = a;
            hasValue = true;
        } else if (a.name == "ease") {
            uint8_t ease = 0;
            if (!parseWord(a.value, {"linear", "step", "in", "out", "inout"}, ease))
                return fail(a.name.data(), "ease must be linear, step, in, out or inout, not " + quoted(a.value));
            key.ease = static_cast<Ease>(ease);
        } else {
            return fail(a.name.data(), "unknown attribute " + quoted(a.name) + " on <key>");
        }
    }
    if (xml_->failed()) return failFromScanner();
    if (!hasFrame) return fail(at, "<key> needs a \"frame\"");
    if (!hasValue) return fail(at, "<key> needs a \"value\"");
    const std::string_view value = valueAttr.value;
    const auto bad = [&](const char* expected) {
        return fail(valueAttr.name.data(),
                    std::string("this track's values must be ") + expected + ", not " + quoted(value));
    };
    bool valid = true;
    switch (property) {
        case TrackProperty::Position:
            valid = parsePair(value, key.a, key.b) || bad("two numbers \"x,y\"");
            break;
        case TrackProperty::X:
        case TrackProperty::Y:
        case TrackProperty::Scale:
        case TrackProperty::ScaleX:
        case TrackProperty::ScaleY:
        case TrackProperty::Rotation:
            valid = parseFloat(value, key.a) || bad("numbers");
            break;
        case TrackProperty::Opacity: {
            uint8_t opacity = 0;
            valid = parseByte(value, opacity) || bad("integers from 0 to 255");
            key.a = opacity;
            break;
        }
        case TrackProperty::Visible: {
            bool visible = false;
            valid = parseBool(value, visible) || bad("true or false");
            key.a = visible ? 1.f : 0.f;
            break;
        }
        case TrackProperty::Image:
            appendDecoded(key.image, value);
            valid = !key.image.empty() || bad("image names");
            break;
        case TrackProperty::Color: {
            Color4B c;
            valid = parseColor(value, c, false) || bad("colours \"#rrggbb\"");
            key.color = c.rgb();
            break;
        }
    }
    return valid && noChildren("key");
}

}  // namespace

std::shared_ptr<LayoutTemplate> parseLayout(const std::string& file, std::string bytes, ContentError& error) {
    Parser parser(file, std::move(bytes), error);
    return parser.run();
}

std::shared_ptr<LayoutTemplate> loadLayout(const std::string& assetName, const std::string& fullPath,
                                           ContentError& error) {
    bool found = false;
    std::string bytes = FileUtils::instance().readText(fullPath, &found);
    if (!found) {
        error = ContentError{assetName, 0, "layout file cannot be read"};
        return nullptr;
    }
    return parseLayout(assetName, std::move(bytes), error);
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
