// One state of a conversation in a dialog window. A state is read once from the location file and serves
// every opening of its window: init() shows it in the window content `root`, end() takes it down before the
// conversation moves on, and the state tells its listeners (the open window's initializer) which state comes
// next.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Utility.h"

namespace engine {
class Node;
}
class IModal;

class IListenerDialogState {
public:
    virtual ~IListenerDialogState() = default;
    // The conversation moves to the state `id` (which may name no state: the window then closes).
    virtual void onPassState(const std::string& id) = 0;
};

class IDialogState {
public:
    virtual ~IDialogState() = default;
    virtual std::string getId() const = 0;
    // window: the open window, or null when it is gone.
    virtual void init(engine::Node* root, std::shared_ptr<IModal> window) = 0;
    virtual void end(engine::Node* root) = 0;
    virtual void addListener(std::shared_ptr<IListenerDialogState> listener) = 0;
    virtual bool isTerminal() const = 0;
};

class BaseDialogState : public IDialogState {
public:
    BaseDialogState(std::string id, bool terminal) : id_(std::move(id)), terminal_(terminal) {}
    std::string getId() const override { return id_; }
    bool isTerminal() const override { return terminal_; }
    // Held weakly, in insertion order; listeners that are gone drop out at the next notify.
    void addListener(std::shared_ptr<IListenerDialogState> listener) override {
        listeners_.push_back(listener);
    }

protected:
    // Takes the id by value: ending a state replaces the touch callback that may be calling this.
    void notify(std::string id) {
        Utility::safeIterateOverVectorWeakPtr(
            listeners_, [&](const std::shared_ptr<IListenerDialogState>& l) { l->onPassState(id); });
    }

private:
    std::string id_;
    bool terminal_;
    std::vector<std::weak_ptr<IListenerDialogState>> listeners_;
};
