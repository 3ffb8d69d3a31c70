// "tool_award": a line and a tool on a button that the player takes. Taking it solves the zone before the
// tool is reported found; a terminal state then closes the window, another one moves on to "state_id" (or
// stays, with the button gone, when that is empty). While the state lasts the node "fon" is shown.
#pragma once

#include <string>

#include "puzzles/dialog_and_get_tools/IDialogState.h"
#include "puzzles/dialog_and_get_tools/IFactoryDialog.h"

class DialogStateAward : public BaseDialogState, public std::enable_shared_from_this<DialogStateAward> {
public:
    static constexpr float kLineDelay = 0.5f;
    static constexpr const char* kBackdrop = "fon";

    struct Desc {
        std::string buttonName;    // direct child of the window content
        std::string mainTextNode;  // scroll view of the line
        std::string mainText;      // text key of the line
        std::string nextStateId;   // "state_id"
        std::string toolId;
        std::string texture;  // image of the button
    };

    DialogStateAward(std::string id, bool terminal, std::string zoneId, Desc desc);
    void init(engine::Node* root, std::shared_ptr<IModal> window) override;
    void end(engine::Node* root) override;

    const Desc& getDesc() const { return desc_; }

private:
    std::string zoneId_;
    Desc desc_;
};

class FactoryDialogStrategyStateAward : public IFactoryDialog {
public:
    std::shared_ptr<IDialogState> createDialogState(const rapidxml::xml_node<>* desc,
                                                    const std::string& zoneId) const override;
};
