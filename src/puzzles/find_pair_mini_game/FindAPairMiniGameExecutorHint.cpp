/*
 * Picks one of three actions for a hint, in a fixed order: leave a finished game, turn up a pair,
 * or point at the award button. The pair search reads the state of the same cards that the player
 * taps. When nothing fits, for example while the last cards are still turning, the hint does
 * nothing.
 */
#include "puzzles/find_pair_mini_game/FindAPairMiniGameExecutorHint.h"

#include "app/ServiceProvider.h"
#include "hints/FieldInitializerForHintImpl.h"
#include "hints/ZoomZoneState.h"
#include "hints/executors/FieldCloseModalForHintNotBoss.h"
#include "hints/executors/FieldInitializerGetTool.h"
#include "windows/IModal.h"

FindAPairMiniGameExecutorHint::FindAPairMiniGameExecutorHint(std::vector<std::shared_ptr<Card>> cards,
                                                             std::shared_ptr<IModal> awardWindow,
                                                             std::string awardToolId)
    : cards_(std::move(cards)), awardWindow_(awardWindow), awardToolId_(std::move(awardToolId)) {}

void FindAPairMiniGameExecutorHint::executeHint(engine::Node* /*windowRoot*/) {
    std::shared_ptr<ToolService> tools = ServiceProvider::getInstance().getToolService();
    if (tools && tools->wasFound(awardToolId_)) {
        ZoomZoneState& windows = ZoomZoneState::Instance();
        // An empty id stands for no open window; the executor is stored and run under the same id.
        const std::string open = windows.isOpen() ? windows.getZoomZoneId() : std::string();
        windows.setHintExecutor(open, std::make_shared<FieldCloseModalForHintNotBoss>());
        windows.executeHint(open);
        return;
    }
    if (turnUpAPair()) return;
    std::shared_ptr<IModal> award = awardWindow_.lock();
    if (!award || !award->isOpen()) return;
    auto pointer = std::make_shared<FieldInitializerForHintImpl>();
    // The initializer must be attached before it gets its executor, since the executor works on
    // the window content that onInit hands over.
    award->setFieldInitializerByTag(pointer, kAwardHintTag);  // told onInit at once: the window is open
    DescriptorAction take;
    take.type = TypeAction::OTHER;
    take.nodeName = kAwardButton;
    pointer->setExecutorHintAndExecute(std::make_shared<FieldInitializerGetTool>("", TypeStrategy::COMMON, take));
}

bool FindAPairMiniGameExecutorHint::turnUpAPair() {
    // Each face is dealt twice, so the first other card of the same type still on the table is the
    // partner.
    auto partnerOf = [this](const Card& card) -> std::shared_ptr<Card> {
        for (const auto& other : cards_)
            if (other.get() != &card && other->getType() == card.getType() && other->isOnTable()) return other;
        return nullptr;
    };
    // Turning cards are left out because their state is about to change.
    auto free = [](const Card& card) { return !card.isOpened() && !card.isTurning(); };
    // A card waiting face up: turn up its partner.
    for (const auto& card : cards_) {
        if (!card->isOnTable() || !card->isOpened() || card->isTurning()) continue;
        std::shared_ptr<Card> partner = partnerOf(*card);
        // With both cards of a pair already face up the partner is not free, and the search moves
        // on.
        if (partner && free(*partner)) {
            partner->open();
            return true;
        }
    }
    for (const auto& card : cards_) {
        if (!card->isOnTable() || !free(*card)) continue;
        std::shared_ptr<Card> partner = partnerOf(*card);
        if (!partner || !free(*partner)) continue;
        // Both cards are opened directly, without asking onTryOpen; the table then hears onOpen
        // for both and judges them like a player's pair.
        card->open();
        partner->open();
        return true;
    }
    return false;
}
