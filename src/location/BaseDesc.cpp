/*
 * Stores one node name and returns it as object id too.
 */
#include "location/BaseDesc.h"

BaseDesc::BaseDesc(std::string nodeName) : nodeName_(std::move(nodeName)) {}

std::string BaseDesc::getIDObject() {
    return nodeName_;
}

std::string BaseDesc::getNodeName() const {
    return nodeName_;
}
