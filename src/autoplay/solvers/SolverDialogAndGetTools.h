// A conversation played as a player plays it, from what the dialog shows: a gift held out (a button showing
// a tool's picture) is taken; otherwise one of the replies on screen (the visible texts that lie over a
// button) is chosen, the first one not known to end the talk without a gift. A reply is known to do so once a
// talk that ended with it closed without a gift; when every reply on screen is known to, the reply that led
// here is too, and the talk is closed to start again. Lines without replies are listened to; the window
// closes by itself after a last line, or is closed when nothing more happens.
//
// Serves the dialogs of "dialog_and_get_tools" and of "apply_tool_on_location_for_open_dialog" zones. What it
// learns is about the content (which reply ends which talk), kept per zone for the process.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoplay/solvers/AutoplaySolver.h"

class SolverDialogAndGetTools : public AutoplaySolver {
public:
    // Moves without anything to choose before the talk is closed.
    static constexpr int kListensBeforeClosing = 3;

    SolverMove solve(SolverContext& context) override;

private:
    struct Talk {
        std::weak_ptr<engine::Node> root;  // the window content the talk happens in
        std::vector<std::string> replies;  // chosen so far, in order
        bool tookGift = false;
        int listens = 0;
    };
    void startTalkIn(engine::Node* root, const std::string& zoneId);

    std::map<std::string, Talk> talks_;                      // by zone id
    std::map<std::string, std::set<std::string>> deadEnds_;  // by zone id: replies that end the talk
};
