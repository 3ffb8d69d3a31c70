// A button of the location HUD: a node path in the HUD layout, a command, a title (translation key) and an
// initializer run on the button once it is found.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "windows/ICommand.h"
#include "windows/IFIeildInitializer.h"

namespace engine {
class Node;
}

class ButtonItem {
public:
    // Without an initializer the button gets a NullFIeildInitializer.
    ButtonItem(std::string path, std::shared_ptr<ICommand> command, std::string title,
               std::shared_ptr<IFIeildInitializer> initializer = nullptr);

    // Finds the button under root. Null (and nothing changed) when it is missing; otherwise sets its title to
    // the translation of the title, runs the command when a touch ends on it (nothing for a null command),
    // calls the initializer's onInit(button), remembers the button and returns it.
    engine::Node* init(engine::Node* root);
    // The remembered button's position; (0, 0) before init found one.
    engine::Vec2 getPosition() const;
    engine::Node* getButton() const;
    const std::string& getPath() const { return path_; }

private:
    std::string path_;
    std::shared_ptr<ICommand> command_;
    std::string title_;
    std::shared_ptr<IFIeildInitializer> initializer_;
    std::weak_ptr<engine::Node> button_;
};
