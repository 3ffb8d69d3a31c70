// The open window as the second puzzle of an "apply_tools_and_un_block_strategy" zone sees it. Opening
// requests go to the real window (which refuses them while it is open); the initializers the second puzzle
// registers are run on the open content at once and kept here, one per tag, until the opening ends
// (destroyAll), so that the real window never holds them across openings.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "windows/IModal.h"

namespace engine {
class Node;
}

class InnerPuzzleWindow : public IModal {
public:
    InnerPuzzleWindow(std::weak_ptr<IModal> window, engine::Node* content);

    bool tryOpen() override;
    bool tryOpenAnywhere() override;
    bool tryClose() override;
    bool isOpen() const override;
    void addFieldInitializerToAll(std::shared_ptr<IFIeildInitializer> initializer) override;
    void setFieldInitializerByTag(std::shared_ptr<IFIeildInitializer> initializer, const std::string& tag) override;

    // Tells every held initializer onDestroy, then lets them go.
    void destroyAll(engine::Node* content);

private:
    std::weak_ptr<IModal> window_;
    std::weak_ptr<engine::Node> content_;
    std::vector<std::shared_ptr<IFIeildInitializer>> forAll_;
    std::map<std::string, std::shared_ptr<IFIeildInitializer>> byTag_;
};
