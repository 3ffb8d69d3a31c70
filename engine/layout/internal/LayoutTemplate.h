// The parsed form of a layout file, built once per file and kept by the reader's cache: a flat, pre-order
// list of small node records (each followed by its subtree), one flat list of the attribute values they
// carry, converted once (numbers, colours, words), strings that live in one shared buffer (the file's own
// bytes), and the timeline's tracks. Instantiating a layout walks this list; it never looks at the XML
// again. Everything here is immutable once built, except the "already reported" marks of missing images.
#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::internal {

// A node's shader attribute names a pair of files without their extensions ("shaders/glow/shader_pos").
constexpr std::string_view kVertexShaderExtension = ".vert";
constexpr std::string_view kFragmentShaderExtension = ".frag";

enum class NodeType : uint8_t {
    Node,
    Layer,
    Sprite,
    ImageView,
    Button,
    Text,
    ListView,
    ScrollView,
    LoadingBar,
    LayerColor,
    Layout,
    Widget
};

// Every attribute a node element may carry; a node record says which ones were present with one bit each.
// The comment of each says how AttrValue holds its value (AttrValue::number() for "number", and so on).
enum class Attr : uint8_t {
    Name,               // string
    Tag,                // integer
    X,                  // number
    Y,                  // number
    Anchor,             // pair
    AnchorX,            // number
    AnchorY,            // number
    Scale,              // number
    ScaleX,             // number
    ScaleY,             // number
    Rotation,           // number
    Z,                  // integer
    Visible,            // flag
    Opacity,            // byte
    Color,              // colour (alpha 255)
    Width,              // number
    Height,             // number
    Touch,              // flag
    Swallow,            // flag
    Enabled,            // flag
    Image,              // string
    Normal,             // string
    Pressed,            // string
    Disabled,           // string
    Title,              // string
    TitleColor,         // colour (alpha 255)
    TitleSize,          // number
    Font,               // string
    Text,               // string
    FontSize,           // number
    TextColor,          // colour
    HAlign,             // byte: a TextHAlign
    VAlign,             // byte: a TextVAlign
    Adapt,              // flag
    Direction,          // byte: a ScrollView::Direction, or a LoadingBar::Direction on a LoadingBar
    Bounce,             // flag
    ScrollBar,          // flag
    InnerWidth,         // number
    InnerHeight,        // number
    Margin,             // number
    Clipping,           // flag
    Background,         // colour (alpha 255)
    BackgroundOpacity,  // byte
    Percent,            // number
    Shader,             // string: the program's path without extension ("shaders/glow/shader_pos")
    Count
};
static_assert(static_cast<int>(Attr::Count) <= 64, "attribute bits must fit a uint64_t");

constexpr uint64_t bit(Attr a) {
    return uint64_t{1} << static_cast<unsigned>(a);
}

// A string inside LayoutTemplate::strings.
struct StrRef {
    uint32_t offset = 0;
    uint32_t size = 0;
    bool empty() const { return size == 0; }
};

// The value of one attribute, converted once when the file is read: two 32-bit words that the attribute's
// kind (see Attr) reads as a number, a pair, an integer, a flag, a byte, a colour or a string. Made whole by
// the of...() functions, so that a value is always written and copied as one eight-byte word (writing half
// of one and then copying it whole would stall the copy).
class AttrValue {
public:
    constexpr AttrValue() = default;

    static AttrValue ofNumber(float x) { return AttrValue(std::bit_cast<uint32_t>(x), 0); }
    static AttrValue ofPair(Vec2 p) {
        return AttrValue(std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y));
    }
    static AttrValue ofInteger(int i) { return AttrValue(std::bit_cast<uint32_t>(i), 0); }
    static AttrValue ofFlag(bool b) { return AttrValue(b ? 1 : 0, 0); }
    static AttrValue ofByte(uint8_t b) { return AttrValue(b, 0); }
    static AttrValue ofColour(Color4B c) { return AttrValue(std::bit_cast<uint32_t>(c), 0); }
    static AttrValue ofString(StrRef s) { return AttrValue(s.offset, s.size); }

    float number() const { return std::bit_cast<float>(first_); }
    Vec2 pair() const { return Vec2{std::bit_cast<float>(first_), std::bit_cast<float>(second_)}; }
    int integer() const { return std::bit_cast<int>(first_); }
    bool flag() const { return first_ != 0; }
    uint8_t byte() const { return static_cast<uint8_t>(first_); }
    Color4B colour() const { return std::bit_cast<Color4B>(first_); }
    StrRef string() const { return StrRef{first_, second_}; }

private:
    constexpr AttrValue(uint32_t first, uint32_t second) : first_(first), second_(second) {}

    uint32_t first_ = 0;
    uint32_t second_ = 0;
};
static_assert(sizeof(AttrValue) == 8, "a node's values stay a compact run");

// A float uniform a node's shader program gets ("uniform-u_gtime" gives the name "u_gtime").
struct UniformTemplate {
    StrRef name;
    float value = 0.f;
};

// One element of the node tree. Only what the file says is kept: the attributes present (one bit each) and
// their values, which follow each other in Attr order in LayoutTemplate::values (LayoutTemplate::value finds
// one); everything the file leaves out keeps the engine classes' defaults when nodes are built.
struct NodeTemplate {
    uint64_t has = 0;         // bit(Attr) for every attribute the element carried
    uint32_t offset = 0;      // of the element's name in LayoutTemplate::strings (lineAt gives its line)
    uint32_t subtree = 1;     // records in this node's subtree, itself included; its children follow it
    uint32_t firstValue = 0;  // where this node's values start in LayoutTemplate::values
    uint32_t firstUniform = 0, uniformCount = 0;  // this node's run in LayoutTemplate::uniforms
    NodeType type = NodeType::Node;
    // A missing image or shader is logged once per element, not at every instantiation.
    mutable bool missingImageReported = false;
    mutable bool missingShaderReported = false;

    bool hasAttr(Attr a) const { return (has & bit(a)) != 0; }
};

enum class TrackProperty : uint8_t {
    Position,
    X,
    Y,
    Scale,
    ScaleX,
    ScaleY,
    Rotation,
    Opacity,
    Visible,
    Image,
    Color
};
enum class Ease : uint8_t { Linear, Step, In, Out, InOut };

struct Keyframe {
    int frame = 0;
    uint32_t offset = 0;  // of the <key> element's name in the file (LayoutTemplate::lineAt gives its line)
    Ease ease = Ease::Linear;
    float a = 0.f, b = 0.f;  // scalar values in a (opacity, visible as 0/1 too); a position in a and b
    Color3B color;
    std::string image;
};

struct Track {
    std::string nodePath;  // dotted, relative to the node the timeline runs on; "" = that node
    TrackProperty property = TrackProperty::X;
    std::vector<Keyframe> keys;  // ascending frames, at least one
};

struct NamedAnimation {
    std::string name;
    int start = 0;
    int end = 0;
};

struct TimelineData {
    std::string file;  // asset name, for log lines
    float fps = 60.f;
    int duration = 0;  // frames; the last frame index
    std::vector<NamedAnimation> animations;
    std::vector<Track> tracks;
};

struct LayoutTemplate {
    std::string file;     // asset name ("menu/MainScene.layout")
    std::string strings;  // the file's bytes, then the values that held entities, decoded; StrRefs point here
    std::vector<NodeTemplate> nodes;               // nodes[0] is the root
    std::vector<AttrValue> values;                 // every node's, each node's run together, in file order
    std::vector<UniformTemplate> uniforms;         // every node's, each node's run together, in file order
    std::shared_ptr<const TimelineData> timeline;  // never null: an empty timeline when the file has none
    bool hasTimeline = false;

    std::string_view str(StrRef r) const { return std::string_view(strings).substr(r.offset, r.size); }
    std::string copy(StrRef r) const { return std::string(str(r)); }
    // The value of an attribute the node carries (n.hasAttr(a)): the values of the attributes before it in
    // Attr order come first in the node's run.
    const AttrValue& value(const NodeTemplate& n, Attr a) const {
        assert(n.hasAttr(a) && "only the attributes a node carries have values");
        return values[n.firstValue + static_cast<uint32_t>(std::popcount(n.has & (bit(a) - 1)))];
    }
    std::string_view string(const NodeTemplate& n, Attr a) const { return str(value(n, a).string()); }
    // The line (1 for the first) of an offset into the file's bytes. Lines are counted only when a message
    // needs one (a missing image), so reading a file never counts them.
    int lineAt(uint32_t offset) const {
        return 1 + static_cast<int>(std::count(strings.begin(), strings.begin() + offset, '\n'));
    }
};

}  // namespace engine::internal
