// The parsed form of a layout file, built once per file and kept by the reader's cache: the nodes in
// pre-order (each followed by its subtree) with the attributes the file gave them, converted once (numbers,
// colours, words), and the timeline. Instantiating a layout walks the nodes; it never looks at the XML again.
// Everything here is immutable once built, except the "already reported" marks of missing images.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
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
// The comment of each says which alternative of AttrValue holds its value.
enum class Attr : uint8_t {
    Name,               // StrRef
    Tag,                // int
    X,                  // float
    Y,                  // float
    Anchor,             // Vec2
    AnchorX,            // float
    AnchorY,            // float
    Scale,              // float
    ScaleX,             // float
    ScaleY,             // float
    Rotation,           // float
    Z,                  // int
    Visible,            // bool
    Opacity,            // int
    Color,              // Color4B (alpha 255)
    Width,              // float
    Height,             // float
    Touch,              // bool
    Swallow,            // bool
    Enabled,            // bool
    Image,              // StrRef
    Normal,             // StrRef
    Pressed,            // StrRef
    Disabled,           // StrRef
    Title,              // StrRef
    TitleColor,         // Color4B (alpha 255)
    TitleSize,          // float
    Font,               // StrRef
    Text,               // StrRef
    FontSize,           // float
    TextColor,          // Color4B
    HAlign,             // int: a TextHAlign
    VAlign,             // int: a TextVAlign
    Adapt,              // bool
    Direction,          // int: a ScrollView::Direction, or a LoadingBar::Direction on a LoadingBar
    Bounce,             // bool
    ScrollBar,          // bool
    InnerWidth,         // float
    InnerHeight,        // float
    Margin,             // float
    Clipping,           // bool
    Background,         // Color4B (alpha 255)
    BackgroundOpacity,  // int
    Percent,            // float
    Shader,             // StrRef: the program's path without extension ("shaders/glow/shader_pos")
    Count
};
static_assert(static_cast<int>(Attr::Count) <= 64, "attribute bits must fit a uint64_t");

constexpr uint64_t bit(Attr a) {
    return uint64_t{1} << static_cast<unsigned>(a);
}

// A string value, decoded: a run of LayoutTemplate::strings.
struct StrRef {
    uint32_t offset = 0;
    uint32_t size = 0;
};

// The value of one attribute, converted when the file is read; the attribute says which alternative it holds
// (see Attr).
using AttrValue = std::variant<float, int, bool, Vec2, Color4B, StrRef>;

struct NodeAttr {
    Attr attr = Attr::Count;
    AttrValue value;
};

// A float uniform a node's shader program gets ("uniform-u_gtime" gives the name "u_gtime").
struct UniformTemplate {
    StrRef name;
    float value = 0.f;
};

// One element of the node tree. Only what the file says is kept: the attributes present, in file order, as a
// run of LayoutTemplate::attrs (LayoutTemplate::value finds one); everything the file leaves out keeps the
// engine classes' defaults when nodes are built.
struct NodeTemplate {
    NodeType type = NodeType::Node;
    uint32_t offset = 0;   // of the element's name in LayoutTemplate::source (lineAt gives its line)
    uint32_t subtree = 1;  // nodes in this node's subtree, itself included; its children follow it
    uint64_t has = 0;      // bit(Attr) for every attribute the element carried
    uint32_t firstAttr = 0, attrCount = 0;        // this node's run in LayoutTemplate::attrs
    uint32_t firstUniform = 0, uniformCount = 0;  // this node's run in LayoutTemplate::uniforms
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
    std::string file;  // asset name ("menu/MainScene.layout")
    std::string
        source;  // the file's bytes, for the lines of messages (NodeTemplate::offset, Keyframe::offset)
    std::string strings;              // every string value, decoded, one after the other: StrRefs point here
    std::vector<NodeTemplate> nodes;  // nodes[0] is the root
    std::vector<NodeAttr> attrs;      // every node's, each node's run together, in file order
    std::vector<UniformTemplate> uniforms;         // every node's, each node's run together, in file order
    std::shared_ptr<const TimelineData> timeline;  // never null: an empty timeline when the file has none

    std::string_view str(StrRef r) const { return std::string_view(strings).substr(r.offset, r.size); }

    // The value of an attribute the node carries (n.hasAttr(a)).
    const AttrValue& value(const NodeTemplate& n, Attr a) const {
        assert(n.hasAttr(a) && "only the attributes a node carries have values");
        const auto run = attrs.begin() + n.firstAttr;
        return std::find_if(run, run + n.attrCount, [a](const NodeAttr& v) { return v.attr == a; })->value;
    }
    float number(const NodeTemplate& n, Attr a) const { return std::get<float>(value(n, a)); }
    int integer(const NodeTemplate& n, Attr a) const { return std::get<int>(value(n, a)); }
    bool flag(const NodeTemplate& n, Attr a) const { return std::get<bool>(value(n, a)); }
    Vec2 pair(const NodeTemplate& n, Attr a) const { return std::get<Vec2>(value(n, a)); }
    Color4B colour(const NodeTemplate& n, Attr a) const { return std::get<Color4B>(value(n, a)); }
    std::string_view string(const NodeTemplate& n, Attr a) const {
        return str(std::get<StrRef>(value(n, a)));
    }

    // The line (1 for the first) of an offset into the file's bytes, counted when a message needs one.
    int lineAt(uint32_t offset) const {
        return 1 + static_cast<int>(std::count(source.begin(), source.begin() + offset, '\n'));
    }
};

}  // namespace engine::internal
