/*
 * Plays the card game by memory. solve repeats turnTwo until a pair matches, the table is empty or
 * no choice is left; turnTwo looks at the cards shown, picks two and turns them through turnUp,
 * which taps a card, lets the clock run and reads its picture. What was read is kept in seen_,
 * from card name to picture, and it steers the next choice. It holds for one window only, so solve
 * clears it when the root changes.
 */
#include "autoplay/solvers/SolverFindPairMiniGame.h"

#include <vector>

#include "autoplay/AutoplayScreen.h"
#include "autoplay/ZoneCatalog.h"
#include "engine/core/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "puzzles/find_pair_mini_game/MiniGameFieldInitializer.h"

std::string SolverFindPairMiniGame::faceOf(engine::Node* windowRoot, const std::string& card) const {
    // A card that is gone, is no button or lies face down gives the same empty answer, so an empty
    // string means that no face can be read.
    auto* button = dynamic_cast<engine::Button*>(AutoplayScreen::shownUnder(windowRoot, card));
    if (!button || button->getNormalTextureName() == Card::kBackImage) return {};
    return button->getNormalTextureName();
}

std::string SolverFindPairMiniGame::turnUp(SolverContext& context, const std::string& card) {
    context.screen.tap(AutoplayScreen::shownUnder(context.windowRoot, card));
    // The clock has to run before the picture is read, or the card might still show its back.
    context.screen.harness().advance(kTurnSeconds);
    std::string face = faceOf(context.windowRoot, card);
    // Only real faces are stored; two empty ones would look like a pair.
    if (!face.empty()) seen_[card] = face;
    return face;
}

SolverMove SolverFindPairMiniGame::solve(SolverContext& context) {
    engine::Node* root = context.windowRoot;
    if (!root) return SolverMove::pass();
    if (table_.lock().get() != root) {
        seen_.clear();
        table_ = root->weak_from_this();
    }
    // Two cards that do not match turn back and leave the table as it was, so one move goes on turning
    // until a pair leaves the table (a memory of the faces makes that a few turns at most).
    std::string what;
    for (int turn = 0; turn < MiniGameFieldInitializer::kCardCount; ++turn) {
        const TurnResult result = turnTwo(context);
        // An empty table on the first turn leaves the move to the hint; after earlier turns in
        // this call, those are reported instead.
        if (result.kind == TurnResult::Kind::Cleared) return what.empty() ? SolverMove::pass() : SolverMove::moved(what);
        if (result.kind == TurnResult::Kind::Stuck) return SolverMove::stuck(result.what);
        what += (what.empty() ? "" : "; ") + result.what;
        if (result.pair) return SolverMove::moved(what);
        // Gives the two cards time to turn back. Otherwise the next look could find one still face
        // up and take it for a waiting card.
        context.screen.harness().advance(kTurnBackSeconds);
    }
    return SolverMove::stuck("no pair after turning every card: " + what);
}

SolverFindPairMiniGame::TurnResult SolverFindPairMiniGame::turnTwo(SolverContext& context) {
    engine::Node* root = context.windowRoot;
    std::vector<std::string> onTable;
    std::string waiting;  // a card already face up, waiting for its partner
    for (const char* card : MiniGameFieldInitializer::kCardNames) {
        if (!AutoplayScreen::shownUnder(root, card)) {
            // A card that left the table must leave the memory too, or it could be offered as a
            // partner.
            seen_.erase(card);
            continue;
        }
        onTable.push_back(card);
        if (std::string face = faceOf(root, card); !face.empty()) {
            seen_[card] = face;
            waiting = card;
        }
    }
    if (onTable.empty()) return {TurnResult::Kind::Cleared, {}, false};  // the award and the hint do the rest

    auto partnerSeen = [this](const std::string& card) -> std::string {
        auto it = seen_.find(card);
        if (it == seen_.end()) return {};
        for (const auto& [other, face] : seen_)
            if (other != card && face == it->second) return other;
        return {};
    };
    auto unseenBesides = [&](const std::string& card) -> std::string {
        for (const std::string& other : onTable)
            if (other != card && !seen_.count(other)) return other;
        return {};
    };

    // The first card is chosen in this order: one already face up, one of a pair known from
    // memory, one not seen yet.
    std::string first = waiting;
    std::string second;
    if (first.empty())
        for (const auto& [card, face] : seen_)
            if (std::string partner = partnerSeen(card); !partner.empty()) {
                first = card;
                second = partner;
                break;
            }
    // The empty name excludes no card, so this takes the first unseen one in table order.
    if (first.empty()) first = unseenBesides("");
    if (first.empty())
        return {TurnResult::Kind::Stuck, "every card on the table was seen, yet no two of them match", false};
    // A waiting card is already face up and is not tapped again.
    if (first != waiting && turnUp(context, first).empty())
        return {TurnResult::Kind::Stuck, "the card \"" + first + "\" shows no face when turned", false};
    // The first card's face is known by now, so memory is asked before a new card is risked.
    // Example: B was seen as a moon and C, just turned, is a moon too: B is turned next, not an
    // unseen card.
    if (second.empty()) second = partnerSeen(first);
    if (second.empty()) second = unseenBesides(first);
    if (second.empty())
        return {TurnResult::Kind::Stuck, "the card \"" + first + "\" has no partner left on the table", false};
    turnUp(context, second);
    // The counts come first because seen_[...] would insert an empty face for a card that could
    // not be read.
    const bool pair = seen_.count(first) && seen_.count(second) && seen_[first] == seen_[second];
    return {TurnResult::Kind::Turned, "turned \"" + first + "\" and \"" + second + "\"" + (pair ? ", a pair" : ", no pair"),
            pair};
}
