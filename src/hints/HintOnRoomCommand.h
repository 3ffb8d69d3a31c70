// A hint command for an action done in the room itself: in the action's room the subclass decides; with a
// zoom-zone window open elsewhere the window answers; otherwise the hint points at the next exit on the way
// to the action's room.
#pragma once

#include "hints/IHintCommand.h"

class HintOnRoomCommand : public IHintCommand {
public:
    void executeHint(engine::Node* gameLayer, engine::Node* backButton, const DescriptorAction& action) override;
    virtual void executeWhenRoomIdAsNeed(engine::Node* gameLayer, engine::Node* backButton,
                                         const DescriptorAction& action) = 0;

    // The open zoom-zone window's hint: the executor installed for its zone, run inside it.
    static void executeOpenWindowHint();
    // Marks the exit of the current room on the way to targetRoom (the back button's "back" for
    // "BACK_BTN"); nothing when the map has no way there.
    static void pointAtNextExit(engine::Node* gameLayer, engine::Node* backButton, const std::string& targetRoom);
};
