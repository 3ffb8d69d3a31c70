// The hint inside an open find-a-pair window: with the award tool already taken it closes the window (there
// is nothing left to play for); otherwise it turns up a pair still on the table (the partner of a card
// waiting face up first, so the player's own move is not spoilt). Cards are shared with the table; the
// windows are held weakly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hints/IExecutorHint.h"
#include "puzzles/find_pair_mini_game/Card.h"

class IModal;

class FindAPairMiniGameExecutorHint : public IExecutorHint {
public:
    FindAPairMiniGameExecutorHint(std::vector<std::shared_ptr<Card>> cards, std::shared_ptr<IModal> awardWindow,
                                  std::string awardToolId, std::shared_ptr<IModal> gameWindow);
    void executeHint(engine::Node* windowRoot) override;

private:
    std::vector<std::shared_ptr<Card>> cards_;
    std::weak_ptr<IModal> awardWindow_;
    std::string awardToolId_;
    std::weak_ptr<IModal> gameWindow_;
};
