// A window of the game's own menus (the pause menu, the settings, the New Game question): a layout laid
// over the running scene's layer, above everything the scene shows, whose dimmed background ("dim", a
// touch-swallowing Layout) keeps every touch from what is behind. At most one is open; opening another
// closes the first.
//
// A window may pause the game under it (the pause menu, and the settings reached from it): the engine's
// game time is held while it is open (Director::holdGameTime), so only the window's own animations and
// buttons run. One pausing window replacing another keeps the pause; the last one to close ends it.
//
// The window's nodes belong to the scene: replacing the scene closes the window with it. Button callbacks
// run on the game thread and may close the window or replace the scene.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

class MenuWindow {
public:
    static constexpr int kZOrder = 20000;
    enum class Pause : unsigned char { None, GameTime, GameTimeAndMusic };

    // Opens the layout over the running scene; null (logged) when there is no scene or the layout cannot
    // be built.
    static std::shared_ptr<MenuWindow> open(const std::string& layout, Pause pause = Pause::None);
    // The open window, or null.
    static std::shared_ptr<MenuWindow> current();

    // Removes the window and then runs its close callback (once).
    void close();
    bool isOpen() const;
    engine::Node* root() const;

    // The button's press (a touch that ends on it) runs action; a non-empty title key sets its title to
    // the translation. A missing button is skipped.
    void onPress(const std::string& button, std::function<void()> action, const std::string& titleKey = {});
    // A Text's string, or a Button's title, by name; skipped when missing.
    void setText(const std::string& name, const std::string& text);
    // Runs after the window is closed, by a button, Esc or another window taking its place; not when its
    // scene is replaced.
    void setOnClose(std::function<void()> callback) { onClose_ = std::move(callback); }

    Pause pause() const { return pause_; }

private:
    std::weak_ptr<engine::Node> root_;
    std::function<void()> onClose_;
    Pause pause_ = Pause::None;
    bool pauseHandedOver_ = false;  // closed by a pausing window taking its place
};
