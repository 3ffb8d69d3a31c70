// The description of every item the location files declare: just its node name.
#pragma once

#include <string>

#include "location/IBaseDesc.h"

class BaseDesc : public IBaseDesc {
public:
    explicit BaseDesc(std::string nodeName);

    // The node name.
    std::string getIDObject() override;
    bool wasPassed() const override { return false; }
    bool canRepeatItActivate() const override { return false; }
    std::string getNodeName() const override;

private:
    std::string nodeName_;
};
