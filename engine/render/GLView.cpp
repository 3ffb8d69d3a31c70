/*
 * Builds a View around a GLRenderer it owns and keeps a windowed view's frame equal to the
 * window's size. Both factories make the renderer first and return null if that fails, so a view
 * they return has one to draw with.
 */
#include "engine/render/GLView.h"

#include <SDL.h>

namespace engine {

std::shared_ptr<GLView> GLView::createWindow(const std::string& title, int width, int height,
                                             bool resizable) {
    std::unique_ptr<GLRenderer> renderer = GLRenderer::createWindow(title, width, height, resizable);
    if (!renderer) return nullptr;
    auto view = std::make_shared<GLView>(title, Size{static_cast<float>(width), static_cast<float>(height)},
                                         std::move(renderer));
    // The window may not have got the size asked for, so the frame takes what SDL reports.
    view->syncFrameSize();
    return view;
}

std::shared_ptr<GLView> GLView::createOffscreen(int width, int height) {
    std::unique_ptr<GLRenderer> renderer = GLRenderer::createOffscreen(width, height);
    if (!renderer) return nullptr;
    auto view = std::make_shared<GLView>(
        "offscreen", Size{static_cast<float>(width), static_cast<float>(height)}, std::move(renderer));
    // With this set, windowId() gives 0 and syncFrameSize() leaves the requested size alone.
    view->offscreen_ = true;
    return view;
}

GLView::GLView(std::string title, Size frameSize, std::unique_ptr<GLRenderer> renderer)
    : View(std::move(title), frameSize), renderer_(std::move(renderer)) {}

uint32_t GLView::windowId() const {
    SDL_Window* w = window();
    return (w && !offscreen_) ? SDL_GetWindowID(w) : 0;
}

void GLView::syncFrameSize() {
    SDL_Window* w = window();
    if (!w || offscreen_) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    // A zero size leaves the previous frame size in place.
    if (width > 0 && height > 0) setFrameSize(Size{static_cast<float>(width), static_cast<float>(height)});
}

}  // namespace engine
