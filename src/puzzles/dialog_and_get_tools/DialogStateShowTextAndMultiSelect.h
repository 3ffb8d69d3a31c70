// "multi_select": a line of the other side and the player's reply options. Choosing an option shows the
// reply at once, the next state's line 1.5 s later, and the reply goes 1 s after that. A terminal state says
// its line and closes the window 3.5 s after it began.
#pragma once

#include <string>
#include <vector>

#include "puzzles/dialog_and_get_tools/IDialogState.h"
#include "puzzles/dialog_and_get_tools/IFactoryDialog.h"

struct DialogMutiSelectDto {
    std::string nodeName;     // scroll view whose "txt" shows the option
    std::string text;         // text key of the option
    std::string nextStateId;  // where choosing it leads
    std::string pathToBtn;    // the option's button
};

class DialogStateShowTextAndMultiSelect
    : public BaseDialogState,
      public std::enable_shared_from_this<DialogStateShowTextAndMultiSelect> {
public:
    static constexpr float kLineDelay = 1.5f;
    static constexpr float kTerminalLineDelay = 0.5f;
    static constexpr float kReplyStays = 1.f;
    static constexpr float kTerminalCloseDelay = 2.f;

    DialogStateShowTextAndMultiSelect(std::string id, bool terminal, std::vector<DialogMutiSelectDto> options,
                                      std::string mainText, std::string mainTextNode);
    void init(engine::Node* root, std::shared_ptr<IModal> window) override;
    // The option buttons stop answering and their labels go blank.
    void end(engine::Node* root) override;

    const std::vector<DialogMutiSelectDto>& getOptions() const { return options_; }
    const std::string& getMainText() const { return mainText_; }

private:
    std::vector<DialogMutiSelectDto> options_;
    std::string mainText_;
    std::string mainTextNode_;
};

class FactoryDialogMultiSelect : public IFactoryDialog {
public:
    std::shared_ptr<IDialogState> createDialogState(const rapidxml::xml_node<>* desc,
                                                    const std::string& zoneId) const override;
};
