// The parsed form of a layout file, built once per file and kept by the reader's cache: a flat, pre-order
// list of node records (each followed by its subtree) whose strings live in one shared buffer (the file's
// own bytes), and the timeline's tracks. Instantiating a layout walks this list; it never looks at the XML
// again. Everything here is immutable once built, except the "already reported" marks of missing images.
#pragma once

#include <algorithm>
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
enum class Attr : uint8_t {
    Name,
    Tag,
    X,
    Y,
    Anchor,
    AnchorX,
    AnchorY,
    Scale,
    ScaleX,
    ScaleY,
    Rotation,
    Z,
    Visible,
    Opacity,
    Color,
    Width,
    Height,
    Touch,
    Swallow,
    Enabled,
    Image,
    Normal,
    Pressed,
    Disabled,
    Title,
    TitleColor,
    TitleSize,
    Font,
    Text,
    FontSize,
    TextColor,
    HAlign,
    VAlign,
    Adapt,
    Direction,
    Bounce,
    ScrollBar,
    InnerWidth,
    InnerHeight,
    Margin,
    Clipping,
    Background,
    BackgroundOpacity,
    Percent,
    Shader,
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

// A float uniform a node's shader program gets ("uniform-u_gtime" gives the name "u_gtime").
struct UniformTemplate {
    StrRef name;
    float value = 0.f;
};

struct NodeTemplate {
    NodeType type = NodeType::Node;
    uint64_t has = 0;      // bit(Attr) for every attribute the element carried
    uint32_t offset = 0;   // of the element's name in LayoutTemplate::strings (lineAt gives its line)
    uint32_t subtree = 1;  // records in this node's subtree, itself included; its children follow it

    StrRef name, image, pressed, disabled, text, font;  // text is a Text's string or a Button's title
    StrRef shader;  // the program's path without extension ("shaders/glow/shader_pos")
    uint32_t firstUniform = 0, uniformCount = 0;  // this node's run in LayoutTemplate::uniforms
    int tag = -1;
    int z = 0;
    Vec2 position;
    Vec2 anchor;
    float scale = 1.f, scaleX = 1.f, scaleY = 1.f, rotation = 0.f;
    Size size;
    Size inner;
    float fontSize = 0.f, titleSize = 0.f, margin = 0.f, percent = 0.f;
    Color3B color, titleColor, background;
    Color4B textColor;
    uint8_t opacity = 255, backgroundOpacity = 255;
    uint8_t hAlign = 0, vAlign = 0, direction = 0;  // enum values of the engine classes
    bool visible = true, touch = false, swallow = true, enabled = true, adapt = true, bounce = false,
         scrollBar = true, clipping = false;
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
    std::vector<UniformTemplate> uniforms;         // every node's, each node's run together, in file order
    std::shared_ptr<const TimelineData> timeline;  // never null: an empty timeline when the file has none
    bool hasTimeline = false;

    std::string_view str(StrRef r) const { return std::string_view(strings).substr(r.offset, r.size); }
    std::string copy(StrRef r) const { return std::string(str(r)); }
    // The line (1 for the first) of an offset into the file's bytes. Lines are counted only when a message
    // needs one (a missing image), so reading a file never counts them.
    int lineAt(uint32_t offset) const {
        return 1 + static_cast<int>(std::count(strings.begin(), strings.begin() + offset, '\n'));
    }
};

}  // namespace engine::internal
