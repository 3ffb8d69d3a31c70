#include "puzzles/find_pair_mini_game/FindAPairMiniGameExecutorHint.h"

#include "app/ServiceProvider.h"
#include "windows/IModal.h"

FindAPairMiniGameExecutorHint::FindAPairMiniGameExecutorHint(std::vector<std::shared_ptr<Card>> cards,
                                                             std::shared_ptr<IModal> awardWindow,
                                                             std::string awardToolId,
                                                             std::shared_ptr<IModal> gameWindow)
    : cards_(std::move(cards)),
      awardWindow_(awardWindow),
      awardToolId_(std::move(awardToolId)),
      gameWindow_(gameWindow) {}

void FindAPairMiniGameExecutorHint::executeHint(engine::Node* /*windowRoot*/) {
    std::shared_ptr<ToolService> tools = ServiceProvider::getInstance().getToolService();
    if (tools && tools->wasFound(awardToolId_)) {
        if (std::shared_ptr<IModal> window = gameWindow_.lock()) window->tryClose();
        return;
    }
    auto partnerOf = [this](const Card& card) -> std::shared_ptr<Card> {
        for (const auto& other : cards_)
            if (other.get() != &card && other->getType() == card.getType() && other->isOnTable()) return other;
        return nullptr;
    };
    // A card waiting face up: turn up its partner.
    for (const auto& card : cards_) {
        if (!card->isOnTable() || !card->isOpened() || card->isTurning()) continue;
        std::shared_ptr<Card> partner = partnerOf(*card);
        if (partner && !partner->isOpened() && !partner->isTurning()) {
            partner->open();
            return;
        }
    }
    for (const auto& card : cards_) {
        if (!card->isOnTable() || card->isOpened() || card->isTurning()) continue;
        std::shared_ptr<Card> partner = partnerOf(*card);
        if (!partner || partner->isOpened() || partner->isTurning()) continue;
        card->open();
        partner->open();
        return;
    }
}
