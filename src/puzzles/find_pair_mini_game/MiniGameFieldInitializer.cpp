/*
 * Deals the cards when the window opens, pairs them as they turn up and ends the game when no card
 * is left on the table. A card reports onOpen; the first one waits in openCards_, the second
 * empties that list and starts a delayed judge, which hides the pair or turns it back. Each hidden
 * pair leads to checkStateGame, which stores the win and opens the award window. The delayed step
 * runs on the room node, which can outlive the window, so it holds the game and the cards weakly
 * and checks them again before touching anything.
 */
#include "puzzles/find_pair_mini_game/MiniGameFieldInitializer.h"

#include <algorithm>
#include <random>

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "hints/ZoomZoneState.h"
#include "puzzles/find_pair_mini_game/FIeildInitializerCloseMiniGameFindAPair.h"
#include "puzzles/find_pair_mini_game/FindAPairMiniGameExecutorHint.h"
#include "windows/BasePolicyOpeningWindow.h"
#include "windows/ZoomZoneModal.h"

// A card's index picks its button here and its face in the deal, so the order decides which button
// gets which drawn face.
const char* const MiniGameFieldInitializer::kCardNames[kCardCount] = {
    "card_01",   "card_02",   "card_03",   "card_04",   "card_01_0", "card_02_0",
    "card_03_0", "card_04_0", "card_01_1", "card_02_1", "card_03_1", "card_04_1"};

// Indexed by the value of CardType, so this list must keep the order and length of the enum: C4
// shows the fifth image.
const char* const MiniGameFieldInitializer::kFaceImages[kTypeCount] = {
    "common/game/minigame/findapair/card_1.png",  "common/game/minigame/findapair/card_4.png",
    "common/game/minigame/findapair/card_6.png",  "common/game/minigame/findapair/card_7.png",
    "common/game/minigame/findapair/card_11.png", "common/game/minigame/findapair/card_17.png"};

namespace {

std::weak_ptr<engine::Node> watch(engine::Node* node) {
    return node ? node->weak_from_this() : std::weak_ptr<engine::Node>();
}

// Gives null when the node or its parent is missing, so callers need no checks of their own.
engine::Node* grandparentOf(engine::Node* node) {
    engine::Node* parent = node ? node->getParent() : nullptr;
    return parent ? parent->getParent() : nullptr;
}

}  // namespace

MiniGameFieldInitializer::MiniGameFieldInitializer(engine::Node* buttonParent, std::string zoneId,
                                                   std::vector<std::string> shown, std::vector<std::string> hidden,
                                                   std::shared_ptr<IModal> window, std::string awardToolId,
                                                   std::string awardImage, std::string hintZoneId)
    : buttonParent_(watch(buttonParent)),
      zoneId_(std::move(zoneId)),
      shown_(std::move(shown)),
      hidden_(std::move(hidden)),
      window_(window),
      awardToolId_(std::move(awardToolId)),
      awardImage_(std::move(awardImage)),
      hintZoneId_(std::move(hintZoneId)) {}

// Without a database the game counts as not won.
bool MiniGameFieldInitializer::won() const {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    return db && db->getBooleanByKey(zoneId_);
}

void MiniGameFieldInitializer::applySolvedLook() {
    // Window and room get the same two path lists; either may be gone by now and is then skipped.
    for (engine::Node* place : {root_.lock().get(), buttonParent_.lock().get()}) {
        if (!place) continue;
        Utility::setVisibility(shown_, place, true);
        Utility::setVisibility(hidden_, place, false);
    }
}

// Draws a face for each card index and takes a face out of the choice after its second card. Six
// faces twice make exactly twelve cards, so the choice runs empty only after the last draw and the
// modulo below never divides by zero.
std::vector<CardType> MiniGameFieldInitializer::deal() {
    int dealt[kTypeCount] = {};
    std::vector<int> available;
    for (int type = 0; type < kTypeCount; ++type) available.push_back(type);
    std::vector<CardType> faces;
    std::uniform_int_distribution<int> draw(0, kDrawMax);
    for (int index = 0; index < kCardCount; ++index) {
        const int r = draw(engine::randomEngine());
        // The fixed draw range is folded onto the faces left, so the odds are not quite even. With
        // six faces, draws 0 to 10 give positions 0 to 4 two chances each and position 5 one; a
        // draw of 10 lands on position 4. Changing the range or the fold changes the table that a
        // given seed deals.
        const size_t at = static_cast<size_t>(r) % available.size();
        const int type = available[at];
        faces.push_back(static_cast<CardType>(type));
        // Erasing shifts the later faces down by one, so a position is valid for this draw only.
        if (++dealt[type] == 2) available.erase(available.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return faces;
}

// Runs at each opening and replaces the cards and the award window of the opening before. The
// award window has to exist before the hint executor is made, because the executor receives it
// together with the new cards.
void MiniGameFieldInitializer::onInit(engine::Node* root) {
    root_ = watch(root);
    openCards_.clear();
    // A won game gets its solved look here and is still dealt below.
    if (won()) applySolvedLook();

    std::shared_ptr<engine::Node> parent = buttonParent_.lock();
    awardWindow_ = std::make_shared<ZoomZoneModal>(kAwardLayout, std::string(), TypeStrategy::COMMON);
    awardWindow_->setPolicy(std::make_shared<BasePolicyOpeningWindow>());
    awardWindow_->setCurrentLayer(grandparentOf(parent.get()));

    cards_.clear();
    const std::vector<CardType> faces = deal();
    // Needs a shared owner: without one this pointer is empty and the cards would have no table to
    // report to.
    std::weak_ptr<MiniGameFieldInitializer> self = weak_from_this();
    for (int index = 0; index < kCardCount; ++index) {
        const int type = static_cast<int>(faces[static_cast<size_t>(index)]);
        auto card = std::make_shared<Card>(kCardNames[index], kFaceImages[type], faces[static_cast<size_t>(index)], index);
        card->addListener(self.lock());
        cards_.push_back(card);
    }
    // Buttons are bound after the whole table is built, and a missing one is logged by name
    // without stopping the others.
    for (const auto& card : cards_)
        if (!card->init(root))
            engine::log("find-a-pair \"%s\": the window has no card \"%s\"", zoneId_.c_str(),
                        card->getNodeName().c_str());

    if (auto hints = ServiceProvider::getInstance().getHintService())
        hints->showHintWithTime(kHintText, grandparentOf(parent.get()), kHintSeconds);
    ZoomZoneState::Instance().setHintExecutor(
        hintZoneId_, std::make_shared<FindAPairMiniGameExecutorHint>(cards_, awardWindow_, awardToolId_));
}

// Resetting root_ is what makes a pending judge give up. The cards themselves stay in cards_ until
// the next opening deals new ones.
void MiniGameFieldInitializer::onDestroy(engine::Node* /*root*/) {
    awardWindow_.reset();
    root_.reset();
    openCards_.clear();
}

void MiniGameFieldInitializer::onTryOpen(std::shared_ptr<Card> card) {
    if (openCards_.size() < 2) card->open();
}

// Called half way through a turn. If card 3 opens, it waits in the list; if card 7 opens next, the
// list is emptied and the two are judged after the delay.
void MiniGameFieldInitializer::onOpen(std::shared_ptr<Card> card) {
    // Cards of an earlier deal may have died while waiting; left in, they would take the place of
    // the first card.
    std::erase_if(openCards_, [](const std::weak_ptr<Card>& c) { return c.expired(); });
    if (openCards_.empty()) {
        openCards_.push_back(card);
        return;
    }
    std::shared_ptr<Card> first = openCards_.front().lock();
    // The waiting card reported again is no pair with itself.
    if (!first || first->getIndex() == card->getIndex()) return;
    // Emptied now and not after the delay, so the next card to open starts a pair of its own.
    openCards_.clear();
    std::shared_ptr<engine::Node> parent = buttonParent_.lock();
    // The delay needs a living node to run on; without the room node no judgement is scheduled.
    if (!parent) return;
    std::weak_ptr<MiniGameFieldInitializer> self = weak_from_this();
    std::weak_ptr<Card> a = first;
    std::weak_ptr<Card> b = card;
    parent->runAction(engine::Sequence::create(
        engine::DelayTime::create(kJudgeDelaySeconds), engine::CallFunc::create([self, a, b] {
            std::shared_ptr<MiniGameFieldInitializer> game = self.lock();
            std::shared_ptr<Card> first = a.lock();
            std::shared_ptr<Card> second = b.lock();
            if (game && first && second) game->judge(first, second);
        })));
}

void MiniGameFieldInitializer::judge(const std::shared_ptr<Card>& first, const std::shared_ptr<Card>& second) {
    // The window closed meanwhile (or opened again on a new deal): these cards' buttons are gone.
    if (root_.expired() || !first->getWidget() || !second->getWidget()) return;
    // Both must still be face up, since the player can turn one back during the delay. If the
    // first of two equal cards was turned back, the pair stays on the table and the second card is
    // closed below.
    if (first->isOpened() && second->isOpened() && first->getType() == second->getType()) {
        first->getWidget()->setVisible(false);
        second->getWidget()->setVisible(false);
        // Must follow the hiding, because the check looks for buttons that are still shown.
        checkStateGame();
        return;
    }
    // A card the player turned back already shows its back.
    if (first->isOpened()) first->close();
    if (second->isOpened()) second->close();
}

void MiniGameFieldInitializer::onClose(std::shared_ptr<Card> card) {
    // Without this a card turned back would still count as the first of a pair, and the next card
    // would be judged against it. Once two cards await judgement the list is already empty, and
    // judge looks at isOpened instead.
    std::erase_if(openCards_, [&card](const std::weak_ptr<Card>& c) {
        std::shared_ptr<Card> held = c.lock();
        return !held || held == card;
    });
}

void MiniGameFieldInitializer::checkStateGame() {
    for (const auto& card : cards_)
        if (card->isOnTable()) return;
    // A table cleared again after the win skips the award and just gets the solved look below.
    if (!won()) {
        if (auto db = ServiceProvider::getInstance().getDbService()) db->setBooleanByKey(zoneId_, true);
        if (awardWindow_) {
            // Set before the window opens, so that its texts and button are ready when the content
            // appears. The initializer keeps the window weakly, so the two do not own each other.
            awardWindow_->setFieldInitializerByTag(
                std::make_shared<FIeildInitializerCloseMiniGameFindAPair>(awardImage_, awardToolId_, awardWindow_),
                kAwardInitializerTag);
            awardWindow_->tryOpenAnywhere();
        }
    }
    applySolvedLook();
}
