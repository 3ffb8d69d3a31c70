// The drawing backend: OpenGL ES 3 (or GL 3.3 core where ES is not offered) through SDL2, with GL
// functions loaded by libepoxy. It draws a RenderFrame as textured quads in painter's order, batching
// consecutive quads that share texture, shader program (with equal uniforms), clip and blending (normal
// or additive) into one draw call.
//
// Every frame is drawn into the renderer's own framebuffer object, so its pixels can be read back at any
// time (savePng, readPixels) for a window as well as offscreen; present() copies it to a window.
// With no display (DISPLAY and WAYLAND_DISPLAY unset, SDL_VIDEODRIVER unset) SDL's offscreen video
// driver is chosen, which gives a GL context through EGL.
//
// GPU copies: images are decoded with SDL2_image on first draw, keyed by Texture::id(); one that no frame
// has drawn for 180 frames (3 s) is released, and the rest stay while they fit the image budget (96 MB by
// default), past which the least recently drawn go. A released image is decoded again if drawn again. Text blocks are rasterised with SDL2_ttf at the drawable's pixel scale and kept in a
// small least-recently-used cache keyed by their content; custom programs are compiled once per
// ShaderProgram::id(). A program that fails to compile or link logs its info log once and is replaced
// by the default program. Shader conventions: docs/rendering.md.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Window;

namespace engine {

class GLRenderer : public Renderer {
public:
    // What the last render() did, for tests and benchmarks.
    struct FrameStats {
        int drawCalls = 0;
        int quads = 0;
        int textRasterizations = 0;  // text blocks that missed the cache and were rasterised
        int textureUploads = 0;      // images decoded and uploaded
        int imageEvictions = 0;      // images released after this frame to keep within the budget
        size_t imageBytes = 0;       // decoded image pixels resident after this frame
        int residentImages = 0;
    };

    // A window with a GL context; null (with a logged reason) when SDL, the window or the context fails.
    static std::unique_ptr<GLRenderer> createWindow(const std::string& title, int width, int height,
                                                    bool resizable);
    // A hidden context drawing into a width x height pixel framebuffer; null (logged) on failure.
    static std::unique_ptr<GLRenderer> createOffscreen(int width, int height);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    void render(const RenderFrame& frame) override;
    // The last rendered frame as a PNG (rows as seen on screen); false with a logged reason before the
    // first frame or when the file cannot be written.
    bool savePng(const std::string& path) override;
    void drawableSize(int& width, int& height) const override;

    // Shows the last rendered frame in the window (blit and swap); does nothing offscreen.
    void present();
    SDL_Window* window() const;

    // The last rendered frame as RGBA8, rows from the top of the screen down; empty before the first frame.
    std::vector<uint8_t> readPixels();

    // Bytes of decoded image pixels kept between frames (4 per pixel); what one frame draws always stays.
    void setImageBudget(size_t bytes);
    size_t imageBudget() const;

    // Why a program does not build: the stage ("vertex", "fragment", or "link"), the line of that stage's
    // source the driver names (0 when it names none), and the driver's log line for the first error.
    struct ProgramProblem {
        std::string stage;
        int line = 0;
        std::string message;
    };
    // Compiles and links a program in this renderer's context, as a node's program would be built; nothing
    // when it builds. For content checks.
    std::optional<ProgramProblem> programProblem(const std::string& vertexSource,
                                                 const std::string& fragmentSource);
    // How creation's log line begins when the engine's own program fails (not merely no GL context).
    static constexpr const char* kDefaultProgramFails = "the default program fails: ";

    const FrameStats& lastFrameStats() const;
    bool isGLES() const;
    std::string glVersion() const;  // GL_VERSION as the driver reports it

private:
    struct Impl;
    explicit GLRenderer(std::unique_ptr<Impl> impl);
    static std::unique_ptr<GLRenderer> create(const std::string& title, int width, int height, uint32_t flags,
                                              bool offscreen);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
