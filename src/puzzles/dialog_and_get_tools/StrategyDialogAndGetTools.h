// "dialog_and_get_tools": the zone's window holds a conversation, a small state machine of dialog states
// read from the location file. It lives only while the window is open: every opening starts again at the
// source state, and the zone is solved (and opens no more) once the player takes an award state's tool.
// Room nodes named "triggered" step aside while the window is open.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "puzzles/IFactoryStrategyZoomZone.h"
#include "puzzles/IStrategyZoomZone.h"
#include "puzzles/dialog_and_get_tools/IDialogState.h"
#include "puzzles/dialog_and_get_tools/IFactoryDialog.h"
#include "windows/IFIeildInitializer.h"

using DialogStates = std::vector<std::shared_ptr<IDialogState>>;

// One opening's conversation. Must be shared-owned (the states hold it weakly as their listener).
class FieldInitializerStrategyDialogAndGetTools
    : public IFIeildInitializer,
      public std::enable_shared_from_this<FieldInitializerStrategyDialogAndGetTools>,
      public IListenerDialogState {
public:
    FieldInitializerStrategyDialogAndGetTools(std::string sourceStateId, std::string zoneId,
                                              DialogStates states, std::weak_ptr<IModal> window,
                                              std::vector<std::string> triggered);

    void onInit(engine::Node* root) override;
    void onDestroy(engine::Node* root) override;
    void onPassState(const std::string& id) override;

    // The first state (in file order) with that id, or null.
    std::shared_ptr<IDialogState> getDialogState(const std::string& id) const;
    const std::string& getCurrentStateId() const { return currentStateId_; }

private:
    void initState();
    void setTriggeredVisible(bool visible) const;

    std::string currentStateId_;
    DialogStates states_;
    std::string zoneId_;
    std::weak_ptr<engine::Node> root_;
    std::weak_ptr<IModal> window_;
    std::vector<std::string> triggered_;
};

class StrategyDialogAndGetTools : public IStrategyZoomZone {
public:
    static constexpr const char* kInitializerTag = "tag_value";

    StrategyDialogAndGetTools(std::string sourceStateId, std::string zoneId, DialogStates states,
                              std::vector<std::string> triggered);
    // Publishes the room layer (the zone node's parent) for the triggered nodes.
    void initZoomZone(engine::Node* zoneNode) override;
    // Nothing once solved; otherwise a new conversation and the window opens.
    void execute(std::shared_ptr<IModal> window) override;
    void addListenerState(std::shared_ptr<IListenerStateZoomZone> /*listener*/) override {}

    const DialogStates& getStates() const { return states_; }
    const std::string& getSourceStateId() const { return sourceStateId_; }

private:
    std::vector<std::string> triggered_;
    std::string sourceStateId_;
    DialogStates states_;
    std::string zoneId_;
};

// Reads "source_state", the "triggered" list and the states under "states": each "state" element (and every
// later sibling) has a "type" that names a dialog factory and a "desc". A type other than "multi_select" and
// "tool_award", or a state without "desc", is a content error at that state's line, and no strategy is built.
class FactoryStrategyDialogAndGetTools : public IFactoryStrategyZoomZone {
public:
    FactoryStrategyDialogAndGetTools();
    std::shared_ptr<IStrategyZoomZone> createStrategy(const rapidxml::xml_node<>* node,
                                                      const std::string& zoneId) const override;

private:
    std::map<std::string, std::shared_ptr<IFactoryDialog>> factories_;
};
