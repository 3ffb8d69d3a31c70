// An engine View drawn by a GLRenderer it owns: a desktop window or an offscreen framebuffer.
//
// The frame size is in window coordinates, the space of mouse events, so that touches map straight onto
// the world; the renderer draws at the drawable's pixel size (larger on high-density screens), showing the
// same world area. After the window is resized, syncFrameSize() takes the new size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/View.h"
#include "engine/render/GLRenderer.h"

struct SDL_Window;

namespace engine {

class GLView : public View {
public:
    // Null (the reason logged by the renderer) when no window or GL context can be had.
    static std::shared_ptr<GLView> createWindow(const std::string& title, int width, int height,
                                                bool resizable = true);
    static std::shared_ptr<GLView> createOffscreen(int width, int height);

    GLView(std::string title, Size frameSize, std::unique_ptr<GLRenderer> renderer);

    Renderer* getRenderer() override { return renderer_.get(); }
    void present() override { renderer_->present(); }
    GLRenderer& glRenderer() { return *renderer_; }

    // The window, or null offscreen; its SDL id (0 offscreen), to match window events.
    SDL_Window* window() const { return renderer_->window(); }
    uint32_t windowId() const;
    bool isOffscreen() const { return offscreen_; }

    // Takes the window's current size as the frame (nothing offscreen).
    void syncFrameSize();

private:
    std::unique_ptr<GLRenderer> renderer_;
    bool offscreen_ = false;
};

}  // namespace engine
