// The hint button of the location HUD: it binds "interface_1.hint", shows "Hint" on "interface_1.txt" and
// runs the command the active room state installed when the button is pressed. Added to the global timer by
// the HUD.
//
// Not there yet: the two-minute cooldown. onTick() does not count anything down yet, the progress bar
// "interface_1.progress_hint" is found but never updated, a press always runs the command (it does not
// yet offer the reward video while a cooldown runs), and the offer and no-connection windows are not built.
#pragma once

#include <memory>

#include "app/ITimer.h"
#include "hints/IGameComponent.h"

namespace engine {
class Node;
class Text;
class Button;
class LoadingBar;
}  // namespace engine
class ICommand;

class RestoreHint : public IGameComponent, public ITimer, public std::enable_shared_from_this<RestoreHint> {
public:
    static constexpr const char* kTextPath = "interface_1.txt";
    static constexpr const char* kButtonPath = "interface_1.hint";
    static constexpr const char* kProgressPath = "interface_1.progress_hint";
    static constexpr const char* kHintTitle = "Hint";

    // Finds the HUD's hint nodes under root and binds the button; missing nodes are skipped.
    void init(engine::Node* root) override;
    // The hint button's position, (0, 0) without a button.
    engine::Vec2 getPosition() const override;
    void onTick(float seconds) override;

    void setCommand(std::shared_ptr<ICommand> command) { command_ = std::move(command); }
    const std::shared_ptr<ICommand>& getCommand() const { return command_; }

private:
    engine::Text* text_ = nullptr;
    engine::LoadingBar* progress_ = nullptr;
    engine::Button* button_ = nullptr;
    std::shared_ptr<ICommand> command_;
};
