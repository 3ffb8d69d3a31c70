// What the scene graph hands to a renderer each frame: a flat, ordered list of quads (painter's order),
// the clip rectangles they refer to, and the view mapping. Backends: GLRenderer (OpenGL ES 3 / GL 3.3
// through SDL2, window or offscreen) and NullRenderer (draws nothing; counts what it was given).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/fx/ShaderProgram.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

struct DrawCommand {
    enum class Kind : uint8_t { Solid, Image, Text };
    Kind kind = Kind::Solid;
    const Texture* texture = nullptr;   // Image
    const TextBlock* text = nullptr;    // Text; owned by its node, valid for the frame
    Vec2 bl, br, tl, tr;                // corners in world design units
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;  // texture coordinates; v = 0 is the image's top row
    Color4B color;                      // tint (rgb) and displayed opacity (a), straight alpha
    const ProgramState* program = nullptr;  // custom shader, or null for the default one
    int16_t clip = -1;                  // index into RenderFrame::clips, -1 = unclipped
    bool additive = false;              // adds its light to what is behind (SRC_ALPHA, ONE): glows, fire
};

struct RenderFrame {
    std::vector<DrawCommand> commands;
    std::vector<Rect> clips;       // world design units, already intersected with their parents
    Vec2 viewOrigin;               // world point at the bottom-left corner of the screen
    Size viewSize;                 // world size of the screen (the visible size)
    int pixelWidth = 0;            // drawable size in pixels
    int pixelHeight = 0;
    Color4B clearColor{0, 0, 0, 255};
    float time = 0.f;              // seconds since start, for shaders
    void clear() {
        commands.clear();
        clips.clear();
    }
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const RenderFrame& frame) = 0;
    // Writes the last rendered frame as PNG; false (with a logged reason) when the backend has no pixels.
    virtual bool savePng(const std::string& path) { (void)path; return false; }
    // Size of the drawable in pixels (the window or the offscreen surface).
    virtual void drawableSize(int& width, int& height) const { width = height = 0; }
};

class NullRenderer : public Renderer {
public:
    void render(const RenderFrame& frame) override {
        ++frames_;
        lastCommandCount_ = frame.commands.size();
    }
    uint64_t frames() const { return frames_; }
    size_t lastCommandCount() const { return lastCommandCount_; }

private:
    uint64_t frames_ = 0;
    size_t lastCommandCount_ = 0;
};

}  // namespace engine
