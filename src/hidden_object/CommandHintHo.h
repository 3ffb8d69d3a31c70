// The hint button's command during a search: a trail of stars flies from the bottom of the room to the
// first object, in the order of the drawn list, that is shown in the panel and not yet found, the room zoomed
// fully out first; then the hint cooldown starts (120 s). With no such object it does nothing.
#pragma once

#include <memory>
#include <vector>

#include "windows/ICommand.h"

namespace engine {
class Node;
}
class SearchObject;
class GameHOSession;

class CommandHintHo : public ICommand {
public:
    // The pointer (the galaxy, "hint_galaxy") starts at (1140, 0) of the room node, flies 1 s, stays 1.5 s.
    static constexpr int kZOrder = 10;

    CommandHintHo(engine::Node* roomNode, std::vector<std::shared_ptr<SearchObject>> objects,
                  std::weak_ptr<GameHOSession> session);
    void execute() override;

private:
    engine::Node* roomNode_;
    std::vector<std::shared_ptr<SearchObject>> objects_;
    std::weak_ptr<GameHOSession> session_;
};
