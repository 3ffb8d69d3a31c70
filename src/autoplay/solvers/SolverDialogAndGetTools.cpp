/*
 * Plays a dialog one move per call: a gift first, then a reply, then listening, and at last the
 * close button. startTalkIn has to run before anything else, since a changed window root is the
 * sign that the previous talk is over and can be judged. What it learns goes into deadEnds_, which
 * outlives the single talk, so each new talk in the zone avoids the replies already found useless.
 */
#include "autoplay/solvers/SolverDialogAndGetTools.h"

#include <functional>

#include "autoplay/AutoplayScreen.h"
#include "autoplay/ZoneCatalog.h"
#include "data/DataGame.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "inventory/ToolItem.h"

namespace {

// The text is what dead ends are remembered by; the button pointer is good only for the current
// look at the window.
struct Reply {
    std::string text;
    engine::Node* button;
};

void forEachShown(engine::Node* node, const std::function<void(engine::Node*)>& fn) {
    if (!node || !node->isVisible()) return;
    fn(node);
    for (const auto& child : node->getChildren()) forEachShown(child.get(), fn);
}

// The tool whose picture a shown button carries, if any.
std::string giftOn(engine::Node* node) {
    auto* button = dynamic_cast<engine::Button*>(node);
    // Without a picture there is nothing to compare, and an empty name could match a tool whose
    // image is empty too.
    if (!button || button->getNormalTextureName().empty()) return {};
    for (const auto& tool : DataGame::Instance().getAllTools())
        if (tool->getImage() == button->getNormalTextureName()) return tool->getID();
    return {};
}

// Pairs buttons with their labels by position, because the tree need not put a label under its
// button. A button with no text over it is left out.
std::vector<Reply> repliesShown(engine::Node* root) {
    std::vector<engine::Node*> buttons;
    std::vector<engine::Text*> texts;
    forEachShown(root, [&](engine::Node* node) {
        if (auto* text = dynamic_cast<engine::Text*>(node); text && !text->getString().empty())
            texts.push_back(text);
        if (dynamic_cast<engine::Button*>(node) && node->getName() != AutoplayScreen::kCloseButton &&
            AutoplayScreen::onScreen(node))
            buttons.push_back(node);
    });
    std::vector<Reply> replies;
    for (engine::Node* button : buttons) {
        const engine::Rect area = button->getWorldBoundingBox();
        for (engine::Text* text : texts) {
            // The tested point lies one unit inside the corner: a box with x from 100 and y up to
            // 60 gives (101, 59), so a label flush with the button's edge still counts.
            const engine::Rect box = text->getWorldBoundingBox();
            // A label starts where its text is drawn: its top left corner lies over the reply's button.
            if (area.containsPoint({box.getMinX() + 1.f, box.getMaxY() - 1.f})) {
                replies.push_back({text->getString(), button});
                // The first text in tree order names the button, so each button gives at most one
                // reply.
                break;
            }
        }
    }
    return replies;
}

}  // namespace

// Example: a talk of "Hello" and then "Bye" closes without a gift. The next opening has a new
// root, so "Bye" is marked here, and that talk can choose "Hello" again but passes over "Bye".
void SolverDialogAndGetTools::startTalkIn(engine::Node* root, const std::string& zoneId) {
    Talk& talk = talks_[zoneId];
    // The same window means the talk goes on, and its replies and listen count must be kept.
    if (talk.root.lock().get() == root) return;
    // The last talk ended: its last reply closed it, unless it brought the gift.
    if (!talk.tookGift && !talk.replies.empty()) deadEnds_[zoneId].insert(talk.replies.back());
    talk = Talk{};
    if (root) talk.root = root->weak_from_this();
}

SolverMove SolverDialogAndGetTools::solve(SolverContext& context) {
    const std::string& zoneId = context.zone.id;
    startTalkIn(context.windowRoot, zoneId);
    Talk& talk = talks_[zoneId];

    std::string gift;
    engine::Node* giftButton = nullptr;
    forEachShown(context.windowRoot, [&](engine::Node* node) {
        // The first gift found is kept; the walk cannot stop early, so later nodes are just passed
        // over.
        if (!giftButton && AutoplayScreen::onScreen(node)) {
            gift = giftOn(node);
            if (!gift.empty()) giftButton = node;
        }
    });
    // If the tap fails, the move falls through to the replies.
    if (giftButton && context.screen.tap(giftButton)) {
        talk.tookGift = true;
        return SolverMove::moved("took the gift \"" + gift + "\" held out in the dialog");
    }

    const std::vector<Reply> replies = repliesShown(context.windowRoot);
    std::set<std::string>& dead = deadEnds_[zoneId];
    if (replies.empty()) {
        // With a limit of 3, the first three calls without replies listen and the fourth tries to
        // close. Any reply shown in between sets the count back to 0.
        if (++talk.listens <= kListensBeforeClosing) return SolverMove::moved("listened");
        if (context.screen.tap(AutoplayScreen::shownUnder(context.windowRoot, AutoplayScreen::kCloseButton)))
            return SolverMove::moved("closed the dialog: nothing more to say");
        return SolverMove::pass();
    }
    talk.listens = 0;
    for (const Reply& reply : replies) {
        if (dead.count(reply.text)) continue;
        if (!context.screen.tap(reply.button)) continue;
        // Recorded only once the tap succeeded, since the last entry is the one blamed when the
        // talk ends.
        talk.replies.push_back(reply.text);
        return SolverMove::moved("replied \"" + reply.text + "\"");
    }
    // Every reply here ends the talk without a gift: so does the one that led here.
    if (talk.replies.empty())
        return SolverMove::stuck("every reply the dialog offers ends it without a gift");
    // Example: "A" led to a screen offering only "B" and "C", both dead. "A" is now dead as well,
    // so the next talk tries another branch, and dead ends spread back towards the first screen.
    dead.insert(talk.replies.back());
    // With the list empty, startTalkIn has nothing left to blame for this talk at the next
    // opening.
    talk.replies.clear();
    if (context.screen.tap(AutoplayScreen::shownUnder(context.windowRoot, AutoplayScreen::kCloseButton)))
        return SolverMove::moved("closed the dialog: every reply here ends it");
    return SolverMove::stuck("the dialog cannot be closed");
}
