/*
 * Reads a layout file into a LayoutTemplate in one forward pass. loadLayout checks the size and
 * reads the bytes, parseLayout hands them to a Parser, and the Parser pulls events from an
 * XmlScanner, with each element read through to its end tag before its parent goes on. Nodes,
 * attributes, uniforms and strings go into flat lists in document order and refer to each other by
 * position. The first problem fills in the ContentError, and false travels up to run, which
 * returns null instead of a half-filled template.
 */
#include "engine/layout/internal/LayoutParser.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/layout/internal/AttributeValues.h"
#include "engine/layout/internal/XmlScan.h"

namespace engine::internal {
namespace {

// The message in parseTimeline spells this limit out as 1000; change both together.
constexpr float kMaxFps = 1000.f;

// "uniform-u_gtime" sets the float uniform u_gtime of the node's shader program.
constexpr std::string_view kUniformPrefix = "uniform-";
// Uniforms the renderer sets for every draw; a layout's value would fight it.
constexpr std::string_view kRendererUniforms[] = {"u_MVPMatrix", "u_texture", "u_time"};

// Rough numbers of bytes per element and per attribute in layout files (indentation, quotes, closing tags
// included), to size the node and attribute lists once for most files instead of growing them many times.
constexpr size_t kBytesPerElement = 80;
constexpr size_t kBytesPerAttribute = 16;
// The decoded strings (names, images, texts) take a fifth of a file's bytes or so.
constexpr size_t kBytesPerStringByte = 4;
// Tracks hold a few keys: most take one allocation of this many.
constexpr size_t kUsualKeysPerTrack = 4;

// An empty name marks a free slot in a NameTable, so no real entry may have one.
template <class Id>
struct Named {
    std::string_view name;
    Id id{};
};

// Element and attribute names are looked up for every element and attribute of a file. A table of slots
// indexed by a hash of a name's length and its first and last bytes finds most names in the first slot it
// looks at (a name whose slot is taken goes to the next free one); one comparison then confirms the name.
template <class Id, size_t Slots>
class NameTable {
public:
    template <size_t N>
    constexpr explicit NameTable(const Named<Id> (&names)[N]) {
        static_assert(N < Slots, "the table needs empty slots to end its searches");
        for (const Named<Id>& n : names) {
            // A collision moves on by one slot, wrapping at the end. LoadingBar and LayerColor,
            // both ten letters from 'L' to 'r', share slot 12 of 32; LayerColor is listed later
            // and lands in 13.
            size_t slot = slotOf(n.name);
            while (!slots_[slot].name.empty()) slot = (slot + 1) % Slots;
            slots_[slot] = n;
        }
    }

    constexpr std::optional<Id> find(std::string_view name) const {
        // slotOf reads the first and the last byte, which an empty name does not have.
        if (name.empty()) return std::nullopt;
        // Takes the same steps as the constructor. An empty slot ends the search, because the name
        // would have been put there or earlier if it were in the table.
        for (size_t slot = slotOf(name); !slots_[slot].name.empty(); slot = (slot + 1) % Slots)
            if (slots_[slot].name == name) return slots_[slot].id;
        return std::nullopt;
    }

private:
    static constexpr size_t slotOf(std::string_view s) {
        // Goes through unsigned char, since a plain char may be negative for bytes above 127 and
        // would then turn into a huge number.
        const auto byte = [](char c) { return static_cast<size_t>(static_cast<unsigned char>(c)); };
        // For LoadingBar this is 10 * 25 + 76 * 24 + 114 = 2188, and 2188 % 32 = 12. The factors
        // affect speed alone, as find compares the whole name.
        return (s.size() * 25 + byte(s.front()) * 24 + byte(s.back())) % Slots;
    }

    Named<Id> slots_[Slots] = {};
};

constexpr Named<NodeType> kNodeTypeNames[] = {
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

// Every name of the table is found as itself, however the slots it collides with were filled.
template <class Id, size_t N, size_t Slots>
constexpr bool findsEveryName(const NameTable<Id, Slots>& table, const Named<Id> (&names)[N]) {
    // Also catches a name listed twice under different ids: find returns the first entry, whose id
    // differs from the second's. The check runs at compile time, so such a slip stops the build.
    for (const Named<Id>& n : names)
        if (table.find(n.name) != n.id) return false;
    return true;
}
static_assert(findsEveryName(kNodeTypes, kNodeTypeNames));

constexpr Named<Attr> kAttrNames[] = {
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
// A new Attr needs a name above, a place in allowedAttrsOf, a case in convertValue (and a bit in
// kStringAttrs if it is a string), and a use in the Builder.
static_assert(std::size(kAttrNames) == static_cast<size_t>(Attr::Count), "every attribute has a name");
constexpr NameTable<Attr, 128> kAttrs(kAttrNames);
static_assert(findsEveryName(kAttrs, kAttrNames));

// Sets of attributes are 64-bit masks with one bit per Attr, so a type's set is built by or-ing
// groups and tested with a single and. The 45 attributes fit; a 65th would not.
constexpr uint64_t kCommonAttrs =
    bit(Attr::Name) | bit(Attr::Tag) | bit(Attr::X) | bit(Attr::Y) | bit(Attr::Anchor) | bit(Attr::AnchorX) |
    bit(Attr::AnchorY) | bit(Attr::Scale) | bit(Attr::ScaleX) | bit(Attr::ScaleY) | bit(Attr::Rotation) |
    bit(Attr::Z) | bit(Attr::Visible) | bit(Attr::Opacity) | bit(Attr::Color) | bit(Attr::Width) |
    bit(Attr::Height);
// The Builder casts to Widget as soon as it sees touch, swallow or enabled, so this group may be
// given only to types that are Widgets.
constexpr uint64_t kWidgetAttrs = kCommonAttrs | bit(Attr::Touch) | bit(Attr::Swallow) | bit(Attr::Enabled);
constexpr uint64_t kLayoutAttrs =
    kWidgetAttrs | bit(Attr::Clipping) | bit(Attr::Background) | bit(Attr::BackgroundOpacity);
constexpr uint64_t kScrollAttrs = kLayoutAttrs | bit(Attr::Direction) | bit(Attr::Bounce) |
                                  bit(Attr::ScrollBar) | bit(Attr::InnerWidth) | bit(Attr::InnerHeight);

// Types that draw something take a shader program (and its uniforms); the groups and the invisible
// widget draw nothing for one to change.
constexpr uint64_t kDrawnAttrs = bit(Attr::Shader);

// What parseNode accepts on each type. An attribute added to a type here has no effect until the
// Builder applies it for that type too.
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

// Attributes whose value is kept as written (entities decoded): a StrRef.
constexpr uint64_t kStringAttrs = bit(Attr::Name) | bit(Attr::Image) | bit(Attr::Normal) |
                                  bit(Attr::Pressed) | bit(Attr::Disabled) | bit(Attr::Title) |
                                  bit(Attr::Text) | bit(Attr::Font) | bit(Attr::Shader);

// Converts the value of an attribute that is not a string into `out`. Null when the value is valid, else what
// the attribute takes, for the message.
const char* convertValue(Attr attr, NodeType type, std::string_view value, AttrValue& out) {
    // The parameter valid is a plain function pointer, which lambdas without captures convert to.
    // The result is written only after both checks, so a width of -3 leaves out as it was.
    const auto number = [&](bool valid(float), const char* expected) -> const char* {
        float x = 0.f;
        if (!parseFloat(value, x) || !valid(x)) return expected;
        out = x;
        return nullptr;
    };
    const auto any = [](float) { return true; };
    // The index of the value in the list of words, which follows the order of the engine's enum.
    const auto word = [&](std::initializer_list<std::string_view> words,
                          const char* expected) -> const char* {
        // The index is kept as an int, the form in which the Builder reads it back with integer():
        // "center" for h-align is stored as 1.
        uint8_t index = 0;
        if (!parseWord(value, words, index)) return expected;
        out = int{index};
        return nullptr;
    };
    switch (attr) {
        case Attr::Tag:
        case Attr::Z: {
            int i = 0;
            if (!parseInt(value, i)) return "an integer";
            out = i;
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
            out = pair;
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
            out = b;
            return nullptr;
        }
        case Attr::Opacity:
        case Attr::BackgroundOpacity: {
            uint8_t b = 0;
            if (!parseByte(value, b)) return "an integer from 0 to 255";
            out = int{b};
            return nullptr;
        }
        case Attr::Color:
        case Attr::TitleColor:
        case Attr::Background:
        case Attr::TextColor: {
            // Only text-color takes an alpha. The Builder reads the other three through rgb(),
            // which has no place for one, so they refuse eight digits instead of dropping the last
            // two.
            const bool alpha = attr == Attr::TextColor;
            Color4B c;
            if (!parseColor(value, c, alpha))
                return alpha ? "a colour \"#rrggbb\" or \"#rrggbbaa\"" : "a colour \"#rrggbb\"";
            out = c;
            return nullptr;
        }
        case Attr::HAlign:
            return word({"left", "center", "right"}, "left, center or right");
        case Attr::VAlign:
            return word({"top", "center", "bottom"}, "top, center or bottom");
        case Attr::Direction:
            // The same attribute stands for different enums: 0 is left for a loading bar but none
            // for a scroll view. The element's type therefore picks the list of words.
            if (type == NodeType::LoadingBar) return word({"left", "right"}, "left or right");
            if (type == NodeType::ListView) {
                // ScrollView::Direction: NONE, VERTICAL, HORIZONTAL, BOTH; a list runs one way only.
                uint8_t direction = 0;
                // The empty word holds place 0, so that vertical is 1 and horizontal 2 as in the
                // enum. It also matches an empty value, hence the test for 0.
                if (!parseWord(value, {"", "vertical", "horizontal"}, direction) || direction == 0)
                    return "vertical or horizontal";
                out = int{direction};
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
    // parseNodeAttribute sends string attributes elsewhere, so control gets here only if
    // kStringAttrs and this switch disagree.
    assert(false && "strings are stored, not converted");
    return nullptr;
}

// Reads one file, once: run gives the template away at its end. After a failure nothing more is
// read, so the error stays the first problem found.
class Parser {
public:
    Parser(const std::string& file, std::string bytes, ContentError& error)
        : file_(file), error_(error), out_(std::make_shared<LayoutTemplate>()) {
        // The template owns the bytes before the scanner sees them. Names and values are views
        // into this string and offsets into it are kept for later messages, so it must not change
        // from here on.
        out_->file = file;
        out_->source = std::move(bytes);
    }

    std::shared_ptr<LayoutTemplate> run();

private:
    // The result is false in every case, so that a caller can report and leave in one statement.
    bool failAtLine(int line, std::string message) {
        error_ = ContentError{file_, line, std::move(message)};
        return false;
    }
    // At a position in the file's bytes (a name the scanner handed out): its line is counted only now.
    bool fail(const char* at, std::string message) {
        return failAtLine(xml_->lineAt(at), std::move(message));
    }
    // The name must be the scanner's own view and not a copy, since the pointer behind it is what
    // finds the line.
    bool failValue(std::string_view name, std::string_view value, const char* expected) {
        return fail(name.data(),
                    "attribute " + std::string(name) + " must be " + expected + ", not " + internal::quoted(value));
    }
    bool failFromScanner() { return failAtLine(xml_->errorLine(), xml_->errorMessage()); }
    // The pointer must lie inside the source text. The Builder turns this distance back into a
    // line number when it logs a missing image or shader.
    uint32_t offsetOf(const char* at) const { return static_cast<uint32_t>(at - out_->source.data()); }

    // Appends a string value, its entities decoded, to the template's strings.
    StrRef store(std::string_view raw, bool decode) {
        std::string& strings = out_->strings;
        // Strings are referred to by place and length, not by pointer, because the buffer may move
        // as it grows. With 4 bytes already stored, a value that decodes to 3 bytes gives {4, 3}.
        const size_t at = strings.size();
        if (decode)
            appendDecoded(strings, raw);
        else
            strings.append(raw);
        return StrRef{static_cast<uint32_t>(at), static_cast<uint32_t>(strings.size() - at)};
    }

    // Calls onChild at the start tag of each child element (which it must read to its end), until the end of
    // the element whose attributes were just read.
    template <class OnChild>
    bool children(OnChild&& onChild);
    bool noChildren(std::string_view element);
    bool parseLayoutElement();
    bool parseNode(NodeType type);
    bool parseNodeAttribute(NodeTemplate& node, Attr attr, const XmlAttribute& a);
    bool parseStringAttribute(Attr attr, std::string_view name, std::string_view value, bool hasAmpersand,
                              AttrValue& out);
    bool parseUniform(NodeTemplate& node, std::string_view name, std::string_view value);
    bool checkTextSize(const NodeTemplate& node, const char* at);
    bool parseTimeline();
    bool parseAnimation(TimelineData& data, bool durationKnown);
    bool parseTrack(TimelineData& data, bool durationKnown);
    bool parseKey(TrackProperty property, Keyframe& key);

    const std::string& file_;
    ContentError& error_;
    std::shared_ptr<LayoutTemplate> out_;
    // Empty until run has looked for NUL bytes; the parse methods count on it being set.
    std::optional<XmlScanner> xml_;
};

template <class OnChild>
bool Parser::children(OnChild&& onChild) {
    // The callback has to take in the child's end tag. If it stopped early, that end would be
    // taken here for the parent's, and the elements after it would be read at the wrong level.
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
    // The callback refuses whatever element it meets, so this succeeds only if the end tag comes
    // first. The call is needed for elements without children too, as it is what reads past their
    // end.
    return children([&] {
        return fail(xml_->name().data(),
                    "unknown element " + element(xml_->name()) + " in " + element(parent));
    });
}

std::shared_ptr<LayoutTemplate> Parser::run() {
    const std::string& bytes = out_->source;
    if (const size_t nul = bytes.find('\0'); nul != std::string::npos) {
        failAtLine(1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + nul, '\n')),
                   "the file holds a NUL byte; a layout file is UTF-8 text");
        return nullptr;
    }
    // A file of 8000 bytes reserves 101 nodes, 501 attributes and 2000 bytes of strings. These are
    // only guesses to save allocations; a denser file makes the lists grow as usual.
    out_->nodes.reserve(bytes.size() / kBytesPerElement + 1);
    out_->attrs.reserve(bytes.size() / kBytesPerAttribute + 1);
    out_->strings.reserve(bytes.size() / kBytesPerStringByte);
    // parseNode and Builder::build both recurse once per level of nesting, so the depth limit
    // handed to the scanner matters for their stack use as well.
    xml_.emplace(bytes, kMaxLayoutDepth);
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
    // The scanner is asked once more after the root has closed, as a second root or broken text
    // behind it would otherwise go unnoticed.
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
    // Moved explicitly because a member is not moved by a plain return. The parser is left without
    // a template, so it cannot run again.
    return std::move(out_);
}

bool Parser::parseLayoutElement() {
    // Taken now, since the scanner's name changes with each element, and the message about a
    // missing node comes after all of them.
    const char* const at = xml_->name().data();
    if (!xml_->attributes().empty()) {
        const std::string_view first = xml_->attributes().front().name;
        return fail(first.data(), "unknown attribute " + internal::quoted(first) + " on <layout>");
    }
    // A fault the scanner meets in the attributes shows in failed(), not in the list, so each
    // element's method tests it after using the list and before it reads any child.
    if (xml_->failed()) return failFromScanner();
    // The callback sets these as elements come, so the node and the timeline may stand in either
    // order.
    bool hasNode = false, hasTimeline = false;
    const bool read = children([&] {
        const std::string_view name = xml_->name();
        if (name == "timeline") {
            if (hasTimeline) return fail(name.data(), "a layout holds at most one <timeline>");
            hasTimeline = true;
            return parseTimeline();
        }
        const std::optional<NodeType> type = kNodeTypes.find(name);
        if (!type) return fail(name.data(), "unknown element " + element(name));
        if (hasNode)
            return fail(name.data(), "a layout holds exactly one root node; " + element(name) +
                                         " is a second one (nest it inside the first)");
        hasNode = true;
        return parseNode(*type);
    });
    if (!read) return false;
    if (!hasNode) return fail(at, "<layout> holds no node element");
    // A layout without a timeline gets an empty one, so the timeline of a successfully parsed
    // template is not null.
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
        NodeTemplate& node = out_->nodes.emplace_back();
        node.type = type;
        node.offset = offsetOf(name.data());
        // The node's attributes and uniforms begin here. All of them are added before the first
        // child is read, so a start and a count are enough to find them again.
        node.firstAttr = static_cast<uint32_t>(out_->attrs.size());
        node.firstUniform = static_cast<uint32_t>(out_->uniforms.size());
        for (const XmlAttribute& a : xml_->attributes()) {
            // A name outside the table may still be a uniform; parseUniform takes those and
            // reports the rest as unknown.
            const std::optional<Attr> attr = kAttrs.find(a.name);
            if (!attr) {
                if (!parseUniform(node, a.name, a.value)) return false;
                continue;
            }
            // Tested before the value is converted, so an attribute on the wrong element is
            // reported as such even if its value is bad as well.
            if (!(allowedAttrsOf(type) & bit(*attr)))
                return fail(a.name.data(),
                            "attribute " + internal::quoted(a.name) + " does not apply to " + element(name));
            if (node.hasAttr(*attr))
                return fail(a.name.data(), "attribute " + internal::quoted(a.name) + " is given twice");
            if (!parseNodeAttribute(node, *attr, a)) return false;
        }
        if (xml_->failed()) return failFromScanner();
        // This check and the next need the complete list, because attributes come in any order:
        // width may follow adapt, and a uniform may stand before the shader.
        if (type == NodeType::Text && !checkTextSize(node, name.data())) return false;
        if (node.uniformCount > 0 && !node.hasAttr(Attr::Shader))
            return fail(name.data(), "uniform attributes set a shader's uniforms; " + element(name) +
                                         " needs a \"shader\" for them");
    }
    // Nesting is not restricted by type: any node element may stand inside any other.
    const bool read = children([&] {
        const std::string_view child = xml_->name();
        if (const std::optional<NodeType> childType = kNodeTypes.find(child)) return parseNode(*childType);
        if (child == "timeline")
            return fail(child.data(), "<timeline> belongs directly inside <layout>, not inside a node");
        return fail(child.data(), "unknown element " + element(child));
    });
    if (!read) return false;
    // Found again by index, as the list may have moved. All nodes added since then belong to this
    // one: with index 1 and 4 nodes in the list, subtree is 3. A leaf gets 1, not 0, which keeps
    // the Builder's loop moving forward.
    out_->nodes[index].subtree = static_cast<uint32_t>(out_->nodes.size() - index);
    return true;
}

// Converts and keeps the value of an attribute the node may take and does not have yet. The value is written
// where it is kept: a failure discards the whole template anyway.
bool Parser::parseNodeAttribute(NodeTemplate& node, Attr attr, const XmlAttribute& a) {
    // The reference stays good because nothing else is added to attrs while it is in use; the
    // string path adds to strings only.
    NodeAttr& kept = out_->attrs.emplace_back();
    kept.attr = attr;
    if (kStringAttrs & bit(attr)) {
        if (!parseStringAttribute(attr, a.name, a.value, a.hasAmpersand, kept.value)) return false;
    } else if (const char* expected = convertValue(attr, node.type, a.value, kept.value)) {
        return failValue(a.name, a.value, expected);
    }
    // Count and bit change together, and only after a valid value, so the test for a repeated
    // attribute agrees with what is stored.
    ++node.attrCount;
    node.has |= bit(attr);
    return true;
}

bool Parser::parseStringAttribute(Attr attr, std::string_view name, std::string_view value, bool hasAmpersand,
                                  AttrValue& out) {
    if (attr == Attr::Shader) {
        if (value.empty())
            return failValue(name, value, "the path of a shader pair, such as \"shaders/glow/shader_pos\"");
        // The Builder appends both extensions itself, so a path that already has one would lead to
        // a file name with two.
        for (std::string_view ext : {kVertexShaderExtension, kFragmentShaderExtension})
            if (value.ends_with(ext))
                return fail(name.data(), "shader names the pair of files without their extension (" +
                                             internal::quoted(value.substr(0, value.size() - ext.size())) + "), not " +
                                             internal::quoted(value));
    }
    const StrRef stored = store(value, hasAmpersand);
    // Tested on the stored text rather than on the raw value, so that a dot written as a character
    // entity is caught as well.
    if (attr == Attr::Name && out_->str(stored).find('.') != std::string_view::npos)
        return fail(name.data(),
                    "node name " + internal::quoted(value) + " holds a '.', which separates names in node paths");
    out = stored;
    return true;
}

// An attribute that is no node attribute: a uniform ("uniform-NAME") or unknown.
bool Parser::parseUniform(NodeTemplate& node, std::string_view name, std::string_view value) {
    if (!name.starts_with(kUniformPrefix))
        return fail(name.data(), "unknown attribute " + internal::quoted(name) + " on " + element(xml_->name()));
    // "uniform-u_glow" leaves "u_glow". A bare prefix leaves an empty name, which fails the
    // identifier test below.
    const std::string_view uniform = name.substr(kUniformPrefix.size());
    const char* const at = name.data();
    // The shader bit tells whether the type can take a shader at all. Whether this node has one is
    // tested in parseNode, since the shader may come later in the list.
    if (!(allowedAttrsOf(node.type) & bit(Attr::Shader)))
        return fail(at, "attribute " + internal::quoted(name) + " does not apply to " + element(xml_->name()));
    if (!isGlslIdentifier(uniform))
        return fail(at, "uniform name " + internal::quoted(uniform) +
                            " is not a GLSL identifier (a letter or '_', then letters, digits or '_')");
    for (std::string_view reserved : kRendererUniforms)
        if (uniform == reserved)
            return fail(at, "uniform " + internal::quoted(uniform) + " is set by the renderer, not by layouts");
    // Uniforms have no bits as attributes do, so the node's own run is searched. The same uniform
    // on another node is no clash.
    for (uint32_t i = 0; i < node.uniformCount; ++i)
        if (out_->str(out_->uniforms[node.firstUniform + i].name) == uniform)
            return fail(at, "attribute " + internal::quoted(name) + " is given twice");
    UniformTemplate u;
    if (!parseFloat(value, u.value))
        return fail(at, "attribute " + std::string(name) + " must be a number, not " + internal::quoted(value));
    // Stored only now that every check has passed. Decoding is not needed, as an identifier holds
    // no '&'.
    u.name = store(uniform, false);
    out_->uniforms.push_back(u);
    ++node.uniformCount;
    return true;
}

// A label either adapts to its string (and takes no size) or keeps a given width and wraps inside it.
bool Parser::checkTextSize(const NodeTemplate& node, const char* at) {
    // When adapt is left out, the Builder derives it from the size, so the two cannot contradict
    // each other.
    if (!node.hasAttr(Attr::Adapt)) return true;
    const bool sized = node.hasAttr(Attr::Width) || node.hasAttr(Attr::Height);
    const bool adapt = out_->flag(node, Attr::Adapt);
    if (adapt && sized)
        return fail(at, "a <Text> with adapt=\"true\" follows its string and takes no width or height");
    // A height alone is not enough: adapt="false" with height="40" fails, and adding width="200"
    // makes it pass.
    if (!adapt && !node.hasAttr(Attr::Width))
        return fail(at, "a <Text> with adapt=\"false\" needs a width to wrap its string at");
    return true;
}

bool Parser::parseTimeline() {
    auto data = std::make_shared<TimelineData>();
    data->file = file_;
    bool durationKnown = false;
    for (const XmlAttribute& a : xml_->attributes()) {
        if (a.name == "fps") {
            // Zero is refused along with negative rates. The number is written straight into the
            // timeline data, which is thrown away on failure.
            if (!parseFloat(a.value, data->fps) || data->fps <= 0.f || data->fps > kMaxFps)
                return fail(a.name.data(),
                            "fps must be a number above 0 and up to 1000, not " + internal::quoted(a.value));
        } else if (a.name == "duration") {
            if (!parseInt(a.value, data->duration) || data->duration < 0)
                return fail(a.name.data(),
                            "duration must be a whole number of frames >= 0, not " + internal::quoted(a.value));
            durationKnown = true;
        } else {
            return fail(a.name.data(), "unknown attribute " + internal::quoted(a.name) + " on <timeline>");
        }
    }
    if (xml_->failed()) return failFromScanner();
    // Attributes come before children, so durationKnown is settled by now, and animations and keys
    // can be checked against a given duration as they are read.
    const bool read = children([&] {
        const std::string_view name = xml_->name();
        if (name == "animation") return parseAnimation(*data, durationKnown);
        if (name == "track") return parseTrack(*data, durationKnown);
        return fail(xml_->name().data(), "unknown element " + element(name) + " in <timeline>");
    });
    if (!read) return false;
    // Without a given duration, the timeline stretches to the last frame in use: animations ending
    // at 40 and 60 and a last key at 75 give 75. Calling back() is valid and finds the latest key
    // because parseTrack refuses empty tracks and sorts the others.
    if (!durationKnown) {
        for (const auto& anim : data->animations) data->duration = std::max(data->duration, anim.end);
        for (const auto& track : data->tracks)
            data->duration = std::max(data->duration, track.keys.back().frame);
    }
    out_->timeline = std::move(data);
    return true;
}

bool Parser::parseAnimation(TimelineData& data, bool durationKnown) {
    const char* const at = xml_->name().data();
    NamedAnimation anim;
    bool hasName = false, hasStart = false, hasEnd = false;
    for (const XmlAttribute& a : xml_->attributes()) {
        if (a.name == "name") {
            // appendDecoded adds to what is there, so the string is emptied first.
            anim.name.clear();
            appendDecoded(anim.name, a.value);
            hasName = true;
        } else if (a.name == "start" || a.name == "end") {
            int& frame = a.name == "start" ? anim.start : anim.end;
            if (!parseInt(a.value, frame) || frame < 0)
                return fail(a.name.data(),
                            std::string(a.name) + " must be a frame number >= 0, not " + internal::quoted(a.value));
            (a.name == "start" ? hasStart : hasEnd) = true;
        } else {
            return fail(a.name.data(), "unknown attribute " + internal::quoted(a.name) + " on <animation>");
        }
    }
    if (xml_->failed()) return failFromScanner();
    if (!hasName || anim.name.empty()) return fail(at, "<animation> needs a non-empty \"name\"");
    if (!hasStart || !hasEnd) return fail(at, "<animation> needs \"start\" and \"end\" frames");
    // Equal frames pass: start 10 with end 10 is accepted, start 10 with end 9 is not.
    if (anim.start > anim.end)
        return fail(at, "animation " + internal::quoted(anim.name) + " ends (frame " + std::to_string(anim.end) +
                            ") before it starts (frame " + std::to_string(anim.start) + ")");
    // Compared only with a duration the file gave; otherwise parseTimeline later stretches the
    // duration to hold this animation.
    if (durationKnown && anim.end > data.duration)
        return fail(at, "animation " + internal::quoted(anim.name) + " ends after the timeline's duration (" +
                            std::to_string(data.duration) + " frames)");
    // The search runs before the new animation is added, or it would find itself.
    for (const auto& other : data.animations)
        if (other.name == anim.name) return fail(at, "animation " + internal::quoted(anim.name) + " is defined twice");
    if (!noChildren("animation")) return false;
    data.animations.push_back(std::move(anim));
    return true;
}

bool Parser::parseTrack(TimelineData& data, bool durationKnown) {
    const char* const at = xml_->name().data();
    Track track;
    bool hasProperty = false;
    for (const XmlAttribute& a : xml_->attributes()) {
        if (a.name == "node") {
            track.nodePath.clear();
            appendDecoded(track.nodePath, a.value);
        } else if (a.name == "property") {
            // Receives the place in the list of words, which must follow the order of
            // TrackProperty: position 0, x 1, and so on to image 9 and color 10.
            uint8_t p = 0;
            if (!parseWord(a.value,
                           {"position", "x", "y", "scale", "scale-x", "scale-y", "rotation", "opacity",
                            "visible", "image", "color"},
                           p))
                return fail(a.name.data(),
                            "unknown track property " + internal::quoted(a.value) +
                                " (position, x, y, scale, scale-x, scale-y, rotation, opacity, visible, "
                                "image or color)");
            track.property = static_cast<TrackProperty>(p);
            hasProperty = true;
        } else {
            return fail(a.name.data(), "unknown attribute " + internal::quoted(a.name) + " on <track>");
        }
    }
    if (xml_->failed()) return failFromScanner();
    // The property decides how parseKey reads values, so it has to be known before the first key.
    // A missing node attribute is accepted and leaves the track's default path.
    if (!hasProperty) return fail(at, "<track> needs a \"property\"");
    track.keys.reserve(kUsualKeysPerTrack);
    const bool read = children([&] {
        if (xml_->name() != "key")
            return fail(xml_->name().data(), "unknown element " + element(xml_->name()) + " in <track>");
        // Saved before parseKey moves the scanner on to the end of the key; the two messages below
        // still need the place where it began.
        const char* const keyAt = xml_->name().data();
        Keyframe key;
        if (!parseKey(track.property, key)) return false;
        if (durationKnown && key.frame > data.duration)
            return fail(keyAt, "key frame " + std::to_string(key.frame) +
                                   " is past the timeline's duration (" + std::to_string(data.duration) +
                                   " frames)");
        // Searched while the keys are in file order, so the message points at the later of the
        // two. It also means the sort below meets no equal frames and need not be stable.
        for (const auto& k : track.keys)
            if (k.frame == key.frame)
                return fail(keyAt, "two keys at frame " + std::to_string(key.frame) + " in one track");
        track.keys.push_back(std::move(key));
        return true;
    });
    if (!read) return false;
    if (track.keys.empty()) return fail(at, "<track> holds no <key>");
    // Only the exact pair of path and property counts as a repeat: position and x on one node are
    // two different tracks.
    for (const auto& other : data.tracks)
        if (other.nodePath == track.nodePath && other.property == track.property)
            return fail(at, "a second track animates the same property of node " + internal::quoted(track.nodePath));
    const auto earlier = [](const Keyframe& x, const Keyframe& y) { return x.frame < y.frame; };
    // Keys leave here in rising frame order whatever the file had: 30, 0, 15 becomes 0, 15, 30.
    // The sort is skipped when they are in order already.
    if (!std::is_sorted(track.keys.begin(), track.keys.end(), earlier))  // as most files write them
        std::sort(track.keys.begin(), track.keys.end(), earlier);
    data.tracks.push_back(std::move(track));
    return true;
}

// Reads the <key> element to its end; its checks against the rest of the track are the caller's.
bool Parser::parseKey(TrackProperty property, Keyframe& key) {
    const char* const at = xml_->name().data();
    key.offset = offsetOf(at);
    // Kept aside and converted after the loop, when it is certain that the key has both a frame
    // and a value.
    XmlAttribute valueAttr;
    bool hasFrame = false, hasValue = false;
    for (const XmlAttribute& a : xml_->attributes()) {
        if (a.name == "frame") {
            if (!parseInt(a.value, key.frame) || key.frame < 0)
                return fail(a.name.data(), "frame must be a frame number >= 0, not " + internal::quoted(a.value));
            hasFrame = true;
        } else if (a.name == "value") {
            valueAttr = a;
            hasValue = true;
        } else if (a.name == "ease") {
            uint8_t ease = 0;
            if (!parseWord(a.value, {"linear", "step", "in", "out", "inout"}, ease))
                return fail(a.name.data(),
                            "ease must be linear, step, in, out or inout, not " + internal::quoted(a.value));
            // The place in the list is the enum's value, from linear 0 to inout 4, so both must
            // keep the same order. A key without ease keeps the default.
            key.ease = static_cast<Ease>(ease);
        } else {
            return fail(a.name.data(), "unknown attribute " + internal::quoted(a.name) + " on <key>");
        }
    }
    if (xml_->failed()) return failFromScanner();
    if (!hasFrame) return fail(at, "<key> needs a \"frame\"");
    if (!hasValue) return fail(at, "<key> needs a \"value\"");
    const std::string_view value = valueAttr.value;
    // Reports and returns false, so that a parse call or-ed with it is false just when the value
    // is wrong, with the message already set.
    const auto bad = [&](const char* expected) {
        return fail(valueAttr.name.data(),
                    std::string("this track's values must be ") + expected + ", not " + internal::quoted(value));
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
            // Widened to a float, so that opacity shares its field with the plain numbers: 128 is
            // kept as 128.0. Visibility does the same with 1 and 0.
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
            // Only a name that is empty after decoding is refused; whether the image exists is not
            // looked up while parsing.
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
    // The order keeps the first error: after a bad value, the rest of the key is not read.
    return valid && noChildren("key");
}

}  // namespace

// Works on bytes already in memory and opens no file; the file name serves for messages and is
// copied into the template. On success the error is left as it was.
std::shared_ptr<LayoutTemplate> parseLayout(const std::string& file, std::string bytes, ContentError& error) {
    Parser parser(file, std::move(bytes), error);
    return parser.run();
}

std::shared_ptr<LayoutTemplate> loadLayout(const std::string& assetName, const std::string& fullPath,
                                           ContentError& error) {
    // Opened once, where the asset was found, and measured before it is read: a huge file would take the
    // reader (and its node tree) far past any real layout.
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so the position is the size. A file that did not open
    // counts as -1, which passes the limit test and is then reported as unreadable.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size > static_cast<std::streamoff>(kMaxLayoutBytes)) {
        error = ContentError{assetName, 0,
                             "is " + std::to_string(size) + " bytes, more than the limit of " +
                                 std::to_string(kMaxLayoutBytes) + " bytes for a layout"};
        return nullptr;
    }
    // An empty file gives an empty string and is not an error at this point; the parser is left to
    // report it.
    std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    // The position has to go back to the start before reading. If the file has become shorter
    // since it was measured, read fails, so a partly read layout is not parsed.
    if (size < 0 || !in.seekg(0) || !in.read(bytes.data(), size)) {
        error = ContentError{assetName, 0, "layout file cannot be read"};
        return nullptr;
    }
    return parseLayout(assetName, std::move(bytes), error);
}

}  // namespace engine::internal
