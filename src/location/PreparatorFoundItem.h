// An object lying in the room that gives a tool when tapped: hidden at once when the tool was already
// found (and then it takes no taps), otherwise a touch that ends on it reports the tool found and hides the
// object. The node must be a widget to be tapped; once hidden it receives no further touches. The tap works
// in every state of the room from the moment the item is prepared.
#pragma once

#include <string>

#include "location/IPreparerDesc.h"

class PreparatorFoundItem : public IPreparerDesc {
public:
    explicit PreparatorFoundItem(std::string&& toolId);

    void prepare(engine::Node* node) override;
    void onActivate() override {}
    void onDeActivate() override {}
    void reset() override {}

    const std::string& getToolId() const { return toolId_; }
    // The node of the last prepare(), or null.
    engine::Node* getNode() const { return node_; }

private:
    std::string toolId_;
    engine::Node* node_ = nullptr;
};
