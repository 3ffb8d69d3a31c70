// Remembers the window root between onInit and onDestroy, and runs hint executors on it. The root is
// watched, not owned.
#pragma once

#include <memory>

#include "hints/FieldInitializerForHint.h"

namespace engine {
class Node;
}

class FieldInitializerForHintImpl : public FieldInitializerForHint {
public:
    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* root) override;
    void setExecutorHintAndExecute(std::shared_ptr<IExecutorHint> executor) override;

    // The root of the open window's content, or null.
    engine::Node* getRoot() const;

private:
    std::weak_ptr<engine::Node> root_;
};
