// The hint inside an open find-a-pair window. With the award tool already taken there is nothing left to
// play for: the hint points at the open window's close button. Otherwise it turns up a pair still on the
// table (the partner of a card waiting face up first, so the player's own move is not spoilt); with the
// table cleared and the award window up, it points at the award's "btn_ok". Cards are shared with the
// table; the award window is held weakly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hints/IExecutorHint.h"
#include "puzzles/find_pair_mini_game/Card.h"

class IModal;

class FindAPairMiniGameExecutorHint : public IExecutorHint {
public:
    static constexpr const char* kAwardHintTag = "AWARD_MINI_GAME_HINT_INITIALIZER";
    static constexpr const char* kAwardButton = "btn_ok";

    FindAPairMiniGameExecutorHint(std::vector<std::shared_ptr<Card>> cards, std::shared_ptr<IModal> awardWindow,
                                  std::string awardToolId);
    void executeHint(engine::Node* windowRoot) override;

private:
    bool turnUpAPair();

    std::vector<std::shared_ptr<Card>> cards_;
    std::weak_ptr<IModal> awardWindow_;
    std::string awardToolId_;
};
