// Dims a node while a window is open: opacity 200 on opening, 255 on closing. The zoom zone dims its part of
// the room this way. The node is watched, not owned: once its scene is gone nothing happens.
#pragma once

#include <cstdint>
#include <memory>

#include "windows/IModalOpenListener.h"

namespace engine {
class Node;
}

class ModalListener : public IModalOpenListener {
public:
    static constexpr uint8_t kDimmedOpacity = 200;
    static constexpr uint8_t kFullOpacity = 255;

    // node may be null (the listener then does nothing).
    explicit ModalListener(engine::Node* node);
    void onOpen() override;
    void onClose() override;

private:
    std::weak_ptr<engine::Node> node_;
};
