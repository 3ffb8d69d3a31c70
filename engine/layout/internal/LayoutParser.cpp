#include "engine/layout/internal/LayoutParser.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Rough numbers of bytes per element and per attribute in layout files (indentation, quotes, closing tags
// included), to size the node and value lists once for most files instead of growing them a few times.
constexpr size_t kBytesPerElement = 80;
constexpr size_t kBytesPerAttribute = 16;

constexpr size_t kAttrCount = static_cast<size_t>(Attr::Count);

// Tracks mostly hold a few keys: room for them at once rather than growing the list key by key.
constexpr size_t kUsualKeys = 8;

// `s` is the word: its length known when compiling, so that the bytes are compared in place (the general
// comparison calls memcmp, which costs more than the compare for the timeline's short names; so does memcmp
// with a constant length that is no power of two).
template <size_t N>
bool isWord(std::string_view s, const char (&word)[N]) {
    if (s.size() != N - 1) return false;
    for (size_t i = 0; i + 1 < N; ++i)
        if (s[i] != word[i]) return false;
    return true;
}

template <class Id>
struct NamedId {
    std::string_view name;
    Id id{};
};

// Element and attribute names are looked up for every element and attribute of a file. A table indexed by a
// hash of a name's length and its first and last bytes finds it in one probe (the multipliers put each
// attribute name in a slot of its own; a name that shares a slot costs one more probe), then one
// comparison of the whole name confirms it: 16 bytes at once with SSE2, as a call to memcmp cost more than
// the rest of the lookup.
template <class Id, size_t Slots>
class NameTable {
public:
    template <size_t N>
    constexpr explicit NameTable(const NamedId<Id> (&names)[N]) {
        static_assert(N < Slots, "the table needs empty slots to end its probes");
        for (const NamedId<Id>& n : names) {
            size_t slot = slotOf(n.name);
            while (!slots_[slot].name.empty()) slot = (slot + 1) % Slots;
            slots_[slot].name = n.name;
            slots_[slot].id = n.id;
            for (size_t i = 0; i < n.name.size() && i < kHead; ++i) slots_[slot].head[i] = n.name[i];
        }
    }

    // `name` lies in a text whose bytes can be read up to `textEnd`.
    bool find(std::string_view name, const char* textEnd, Id& id) const {
        if (name.empty()) return false;
        for (size_t slot = slotOf(name);; slot = (slot + 1) % Slots) {
            const Slot& s = slots_[slot];
            if (s.name.empty()) return false;
            if (s.name.size() == name.size() && same(s, name, textEnd)) {
                id = s.id;
                return true;
            }
        }
    }

private:
    static constexpr size_t kHead = 16;
    struct Slot {
        std::string_view name;
        Id id{};
        alignas(16) char head[kHead] = {};  // the name's first bytes, then zeros
    };

    static constexpr size_t slotOf(std::string_view s) {
        const auto byte = [](char c) { return static_cast<size_t>(static_cast<unsigned char>(c)); };
        return (s.size() * 25 + byte(s.front()) * 24 + byte(s.back())) % Slots;
    }

    // The slot's name and `name` have the same length.
    static bool same(const Slot& s, std::string_view name, const char* textEnd) {
#if defined(__SSE2__)
        if (name.size() <= kHead && textEnd - name.data() >= static_cast<std::ptrdiff_t>(kHead)) {
            const __m128i given = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name.data()));
            const __m128i known = _mm_load_si128(reinterpret_cast<const __m128i*>(s.head));
            const auto equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(given, known)));
            const unsigned wanted = (1u << name.size()) - 1;  // the bytes after the name do not matter
            return (equal & wanted) == wanted;
        }
#else
        (void)textEnd;
#endif
        return std::memcmp(s.name.data(), name.data(), name.size()) == 0;
    }

    Slot slots_[Slots] = {};
};

constexpr NamedId<NodeType> kNodeTypeNames[] = {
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
constexpr NameTable<NodeType, 32> kNodeTypes(kNodeTypeNames);

constexpr NamedId<Attr> kAttrNames[] = {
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
static_assert(std::size(kAttrNames) == kAttrCount, "every attribute has a name");
constexpr NameTable<Attr, 128> kAttrs(kAttrNames);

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

constexpr uint64_t allowedAttrsOf(NodeType type) {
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

// Looked up for every attribute: a table rather than the switch.
struct AllowedAttrs {
    uint64_t of[static_cast<size_t>(NodeType::Widget) + 1] = {};
    constexpr AllowedAttrs() {
        for (size_t i = 0; i < std::size(of); ++i) of[i] = allowedAttrsOf(static_cast<NodeType>(i));
    }
};
constexpr AllowedAttrs kAllowedAttrs;

uint64_t allowedAttrs(NodeType type) {
    return kAllowedAttrs.of[static_cast<size_t>(type)];
}

// Attributes whose value is kept as written (entities decoded): AttrValue::string.
constexpr uint64_t kStringAttrs = bit(Attr::Name) | bit(Attr::Image) | bit(Attr::Normal) |
                                  bit(Attr::Pressed) | bit(Attr::Disabled) | bit(Attr::Title) |
                                  bit(Attr::Text) | bit(Attr::Font) | bit(Attr::Shader);

// Converts the value of an attribute that is not a string into `out`. Null when the value is valid, else what
// the attribute takes, for the message.
const char* convertValue(Attr attr, NodeType type, std::string_view value, AttrValue& out) {
    const auto number = [&](bool valid(float), const char* expected) -> const char* {
        float x = 0.f;
        if (!parseFloat(value, x) || !valid(x)) return expected;
        out = AttrValue::ofNumber(x);
        return nullptr;
    };
    const auto any = [](float) { return true; };
    // The index of the value in the list of words, which follows the order of the engine's enum.
    const auto word = [&](std::initializer_list<std::string_view> words,
                          const char* expected) -> const char* {
        uint8_t index = 0;
        if (!parseWord(value, words, index)) return expected;
        out = AttrValue::ofByte(index);
        return nullptr;
    };
    switch (attr) {
        case Attr::Tag:
        case Attr::Z: {
            int i = 0;
            if (!parseInt(value, i)) return "an integer";
            out = AttrValue::ofInteger(i);
            return nullptr;
        }
        case Attr::X:
        case Attr::Y:
        case Attr::AnchorX:
        case Attr::AnchorY:
        case Attr::Scale:
        case Attr::ScaleX:
        case Attr::ScaleY:
        case Attr::Rotation:
            return number(any, "a number");
        case Attr::Anchor: {
            Vec2 pair;
            if (!parsePair(value, pair.x, pair.y)) return "two numbers \"x,y\"";
            out = AttrValue::ofPair(pair);
            return nullptr;
        }
        case Attr::Width:
        case Attr::Height:
        case Attr::InnerWidth:
        case Attr::InnerHeight:
        case Attr::Margin:
            return number([](float x) { return x >= 0.f; }, "a number >= 0");
        case Attr::TitleSize:
        case Attr::FontSize:
            return number([](float x) { return x > 0.f; }, "a number > 0");
        case Attr::Percent:
            return number([](float x) { return x >= 0.f && x <= 100.f; }, "a number from 0 to 100");
        case Attr::Visible:
        case Attr::Touch:
        case Attr::Swallow:
        case Attr::Enabled:
        case Attr::Adapt:
        case Attr::Bounce:
        case Attr::ScrollBar:
        case Attr::Clipping: {
            bool b = false;
            if (!parseBool(value, b)) return "true or false";
            out = AttrValue::ofFlag(b);
            return nullptr;
        }
        case Attr::Opacity:
        case Attr::BackgroundOpacity: {
            uint8_t b = 0;
            if (!parseByte(value, b)) return "an integer from 0 to 255";
            out = AttrValue::ofByte(b);
            return nullptr;
        }
        case Attr::Color:
        case Attr::TitleColor:
        case Attr::Background:
        case Attr::TextColor: {
            const bool alpha = attr == Attr::TextColor;
            Color4B c;
            if (!parseColor(value, c, alpha))
                return alpha ? "a colour \"#rrggbb\" or \"#rrggbbaa\"" : "a colour \"#rrggbb\"";
            out = AttrValue::ofColour(c);
            return nullptr;
        }
        case Attr::HAlign:
            return word({"left", "center", "right"}, "left, center or right");
        case Attr::VAlign:
            return word({"top", "center", "bottom"}, "top, center or bottom");
        case Attr::Direction:
            if (type == NodeType::LoadingBar) return word({"left", "right"}, "left or right");
            if (type == NodeType::ListView) {
                // ScrollView::Direction: NONE, VERTICAL, HORIZONTAL, BOTH; a list runs one way only.
                uint8_t direction = 0;
                if (!parseWord(value, {"", "vertical", "horizontal"}, direction) || direction == 0)
                    return "vertical or horizontal";
                out = AttrValue::ofByte(direction);
                return nullptr;
            }
            return word({"none", "vertical", "horizontal", "both"}, "vertical, horizontal, both or none");
        case Attr::Name:
        case Attr::Image:
        case Attr::Normal:
        case Attr::Pressed:
        case Attr::Disabled:
        case Attr::Title:
        case Attr::Text:
        case Attr::Font:
        case Attr::Shader:
        case Attr::Count:
            break;
    }
    assert(false && "strings are stored, not converted");
    return nullptr;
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
    bool fail(const char* at, std::string message) {
        return failAtLine(xml_->lineAt(at), std::move(message));
    }
    bool failValue(std::string_view name, std::string_view value, const char* expected) {
        return fail(name.data(),
                    "attribute " + std::string(name) + " must be " + expected + ", not " + quoted(value));
    }
    bool failFromScanner() { return failAtLine(xml_->errorLine(), xml_->errorMessage()); }
    uint32_t offsetOf(const char* at) const { return static_cast<uint32_t>(at - out_->strings.data()); }

    // Values without entities stay where they are in the file's bytes; the others are decoded aside and
    // appended to the bytes once the file is read (the scanner reads the bytes, so they may not move).
    StrRef store(std::string_view raw, bool decode) {
        if (!decode) return StrRef{offsetOf(raw.data()), static_cast<uint32_t>(raw.size())};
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
    AttrValue& staged(Attr a) { return staged_[static_cast<size_t>(a)]; }

    // Calls onChild at the start tag of each child element (which it must read to its end), until the end of
    // the element whose attributes were just read.
    template <class OnChild>
    bool children(OnChild&& onChild);
    bool noChildren(std::string_view element);
    bool parseLayoutElement();
    bool parseNode(NodeType type);
    [[gnu::cold]] bool refuseAttribute(std::string_view name);
    bool parseNodeValue(Attr attr, NodeType type, const XmlAttribute& a);
    bool parseStringAttribute(Attr attr, std::string_view name, std::string_view value, bool hasAmpersand);
    bool parseUniform(std::string_view name, std::string_view value);
    bool checkTextSize(const char* at);
    bool parseTimeline();
    bool parseAnimation(TimelineData& data, bool durationKnown);
    bool parseTrack(TimelineData& data, bool durationKnown);
    bool parseKey(TrackProperty property, Keyframe& key);

    const std::string& file_;
    ContentError& error_;
    std::shared_ptr<LayoutTemplate> out_;
    std::string decoded_;
    std::optional<XmlScanner> xml_;
    const char* textEnd_ = nullptr;  // the file's terminating NUL
    // The start tag being read: its attributes so far and their values, by attribute (only those of the
    // attributes in staged_ are set). The values go to the template in Attr order once the tag is read, so
    // that a node's run never has gaps. The node's record is the last of the list meanwhile.
    uint64_t stagedAttrs_ = 0;
    AttrValue staged_[kAttrCount];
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
        return fail(xml_->name().data(),
                    "unknown element " + element(xml_->name()) + " in " + element(parent));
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
    out_->values.reserve(bytes.size() / kBytesPerAttribute + 1);
    textEnd_ = text + bytes.size();
    xml_.emplace(std::string_view(bytes), kMaxLayoutDepth);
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
    if (!xml_->attributes().empty()) {
        const std::string_view first = xml_->attributes().front().name;
        return fail(first.data(), "unknown attribute " + quoted(first) + " on <layout>");
    }
    if (xml_->failed()) return failFromScanner();
    bool hasNode = false, hasTimeline = false;
    const bool read = children([&] {
        const std::string_view name = xml_->name();
        NodeType type;
        if (name == "timeline") {
            if (hasTimeline) return fail(name.data(), "a layout holds at most one <timeline>");
            hasTimeline = true;
            return parseTimeline();
        }
        if (!kNodeTypes.find(name, textEnd_, type))
            return fail(name.data(), "unknown element " + element(name));
        if (hasNode)
            return fail(name.data(), "a layout holds exactly one root node; " + element(name) +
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
    const size_t index = out_->nodes.size();
    {
        // A reference into the node list: children, read below, may move it.
        NodeTemplate& t = out_->nodes.emplace_back();
        t.type = type;
        t.offset = offsetOf(name.data());
        const uint64_t allowed = allowedAttrs(type);
        uint64_t has = 0;  // a local, as the loop reads and sets it for every attribute
        size_t count = 0;  // of the bits in `has`: counted here, as x86-64 has no popcount before its v2 level
        for (const XmlAttribute& a : xml_->attributes()) {
            Attr attr;
            if (!kAttrs.find(a.name, textEnd_, attr)) {
                if (!parseUniform(a.name, a.value)) return false;
                continue;
            }
            if ((allowed & ~has & bit(attr)) == 0) return refuseAttribute(a.name);
            has |= bit(attr);
            ++count;
            if (!parseNodeValue(attr, type, a)) return false;
        }
        if (xml_->failed()) return failFromScanner();
        stagedAttrs_ = has;
        if (type == NodeType::Text && !checkTextSize(name.data())) return false;
        if (t.uniformCount > 0 && !(has & bit(Attr::Shader)))
            return fail(name.data(), "uniform attributes set a shader's uniforms; " + element(name) +
                                         " needs a \"shader\" for them");
        t.has = has;
        std::vector<AttrValue>& values = out_->values;
        t.firstValue = static_cast<uint32_t>(values.size());
        values.resize(values.size() + count);
        AttrValue* out = values.data() + t.firstValue;
        for (uint64_t rest = has; rest != 0; rest &= rest - 1) *out++ = staged_[std::countr_zero(rest)];
    }
    const bool read = children([&] {
        const std::string_view child = xml_->name();
        NodeType childType;
        if (kNodeTypes.find(child, textEnd_, childType)) return parseNode(childType);
        if (child == "timeline")
            return fail(child.data(), "<timeline> belongs directly inside <layout>, not inside a node");
        return fail(child.data(), "unknown element " + element(child));
    });
    if (!read) return false;
    out_->nodes[index].subtree = static_cast<uint32_t>(out_->nodes.size() - index);
    return true;
}

// A known attribute that the element's type does not take, or that it carries twice.
bool Parser::refuseAttribute(std::string_view name) {
    Attr attr = Attr::Count;
    kAttrs.find(name, textEnd_, attr);
    if (!(allowedAttrs(out_->nodes.back().type) & bit(attr)))
        return fail(name.data(), "attribute " + quoted(name) + " does not apply to " + element(xml_->name()));
    return fail(name.data(), "attribute " + quoted(name) + " is given twice");
}

bool Parser::parseNodeValue(Attr attr, NodeType type, const XmlAttribute& a) {
    if (kStringAttrs & bit(attr)) return parseStringAttribute(attr, a.name, a.value, a.hasAmpersand);
    if (const char* expected = convertValue(attr, type, a.value, staged(attr)))
        return failValue(a.name, a.value, expected);
    return true;
}

bool Parser::parseStringAttribute(Attr attr, std::string_view name, std::string_view value,
                                  bool hasAmpersand) {
    if (attr == Attr::Shader) {
        if (value.empty())
            return failValue(name, value, "the path of a shader pair, such as \"shaders/glow/shader_pos\"");
        for (std::string_view ext : {kVertexShaderExtension, kFragmentShaderExtension})
            if (value.ends_with(ext))
                return fail(name.data(), "shader names the pair of files without their extension (" +
                                             quoted(value.substr(0, value.size() - ext.size())) + "), not " +
                                             quoted(value));
    }
    const StrRef stored = store(value, hasAmpersand);
    staged(attr) = AttrValue::ofString(stored);
    if (attr == Attr::Name && text(stored).find('.') != std::string_view::npos)
        return fail(name.data(),
                    "node name " + quoted(value) + " holds a '.', which separates names in node paths");
    return true;
}

// An attribute that is no node attribute: a uniform ("uniform-NAME") or unknown.
bool Parser::parseUniform(std::string_view name, std::string_view value) {
    if (!name.starts_with(kUniformPrefix))
        return fail(name.data(), "unknown attribute " + quoted(name) + " on " + element(xml_->name()));
    NodeTemplate& t = out_->nodes.back();
    const std::string_view uniform = name.substr(kUniformPrefix.size());
    const char* const at = name.data();
    if (!(allowedAttrs(t.type) & bit(Attr::Shader)))
        return fail(at, "attribute " + quoted(name) + " does not apply to " + element(xml_->name()));
    if (!isGlslIdentifier(uniform))
        return fail(at, "uniform name " + quoted(uniform) +
                            " is not a GLSL identifier (a letter or '_', then letters, digits or '_')");
    for (std::string_view reserved : kRendererUniforms)
        if (uniform == reserved)
            return fail(at, "uniform " + quoted(uniform) + " is set by the renderer, not by layouts");
    for (uint32_t i = 0; i < t.uniformCount; ++i)
        if (text(out_->uniforms[t.firstUniform + i].name) == uniform)
            return fail(at, "attribute " + quoted(name) + " is given twice");
    UniformTemplate u;
    if (!parseFloat(value, u.value))
        return fail(at, "attribute " + std::string(name) + " must be a number, not " + quoted(value));
    u.name = store(uniform, false);
    if (t.uniformCount == 0) t.firstUniform = static_cast<uint32_t>(out_->uniforms.size());
    out_->uniforms.push_back(u);
    ++t.uniformCount;
    return true;
}

// A label either adapts to its string (and takes no size) or keeps a given width and wraps inside it.
bool Parser::checkTextSize(const char* at) {
    if (!(stagedAttrs_ & bit(Attr::Adapt))) return true;
    const bool sized = (stagedAttrs_ & (bit(Attr::Width) | bit(Attr::Height))) != 0;
    const bool adapt = staged(Attr::Adapt).flag();
    if (adapt && sized)
        return fail(at, "a <Text> with adapt=\"true\" follows its string and takes no width or height");
    if (!adapt && !(stagedAttrs_ & bit(Attr::Width)))
        return fail(at, "a <Text> with adapt=\"false\" needs a width to wrap its string at");
    return true;
}

bool Parser::parseTimeline() {
    auto data = std::make_shared<TimelineData>();
    data->file = file_;
    bool durationKnown = false;
    for (const XmlAttribute& a : xml_->attributes()) {
        if (isWord(a.name, "fps")) {
            if (!parseFloat(a.value, data->fps) || data->fps <= 0.f || data->fps > kMaxFps)
                return fail(a.name.data(),
                            "fps must be a number above 0 and up to 1000, not " + quoted(a.value));
        } else if (isWord(a.name, "duration")) {
            if (!parseInt(a.value, data->duration) || data->duration < 0)
                return fail(a.name.data(),
                            "duration must be a whole number of frames >= 0, not " + quoted(a.value));
            durationKnown = true;
        } else {
            return fail(a.name.data(), "unknown attribute " + quoted(a.name) + " on <timeline>");
        }
    }
    if (xml_->failed()) return failFromScanner();
    const bool read = children([&] {
        const std::string_view name = xml_->name();
        if (isWord(name, "animation")) return parseAnimation(*data, durationKnown);
        if (isWord(name, "track")) return parseTrack(*data, durationKnown);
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
    for (const XmlAttribute& a : xml_->attributes()) {
        if (isWord(a.name, "name")) {
            anim.name.clear();
            appendDecoded(anim.name, a.value);
            hasName = true;
        } else if (isWord(a.name, "start") || isWord(a.name, "end")) {
            int& frame = isWord(a.name, "start") ? anim.start : anim.end;
            if (!parseInt(a.value, frame) || frame < 0)
                return fail(a.name.data(),
                            std::string(a.name) + " must be a frame number >= 0, not " + quoted(a.value));
            (isWord(a.name, "start") ? hasStart : hasEnd) = true;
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
        if (other.name == anim.name) return fail(at, "animation " + quoted(anim.name) + " is defined twice");
    if (!noChildren("animation")) return false;
    data.animations.push_back(std::move(anim));
    return true;
}

bool Parser::parseTrack(TimelineData& data, bool durationKnown) {
    const char* const at = xml_->name().data();
    Track track;
    track.keys.reserve(kUsualKeys);
    bool hasProperty = false;
    for (const XmlAttribute& a : xml_->attributes()) {
        if (isWord(a.name, "node")) {
            track.nodePath.clear();
            appendDecoded(track.nodePath, a.value);
        } else if (isWord(a.name, "property")) {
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
        if (!isWord(xml_->name(), "key"))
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
    // Files mostly list keys in order already; keys on the same frame keep their file order.
    const auto earlier = [](const Keyframe& x, const Keyframe& y) { return x.frame < y.frame; };
    if (!std::is_sorted(track.keys.begin(), track.keys.end(), earlier))
        std::stable_sort(track.keys.begin(), track.keys.end(), earlier);
    data.tracks.push_back(std::move(track));
    return true;
}

// Reads the <key> element to its end; its checks against the rest of the track are the caller's.
bool Parser::parseKey(TrackProperty property, Keyframe& key) {
    const char* const at = xml_->name().data();
    key.offset = offsetOf(at);
    XmlAttribute valueAttr;
    bool hasFrame = false, hasValue = false;
    for (const XmlAttribute& a : xml_->attributes()) {
        if (isWord(a.name, "frame")) {
            if (!parseInt(a.value, key.frame) || key.frame < 0)
                return fail(a.name.data(), "frame must be a frame number >= 0, not " + quoted(a.value));
            hasFrame = true;
        } else if (isWord(a.name, "value")) {
            valueAttr = a;
            hasValue = true;
        } else if (isWord(a.name, "ease")) {
            uint8_t ease = 0;
            if (!parseWord(a.value, {"linear", "step", "in", "out", "inout"}, ease))
                return fail(a.name.data(),
                            "ease must be linear, step, in, out or inout, not " + quoted(a.value));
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
