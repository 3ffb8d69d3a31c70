// Which scenario action is the current one: the first, in list order, whose check key does not read true.
#pragma once

#include <vector>

#include "data/DescriptorAction.h"

class DBService;

class HelperServiceScenarioHintImpl {
public:
    // The first action whose idForCheckActualHint reads false in store; when all read true (or the list is
    // empty), an action of type NONE with number 0, empty strings and no strategy. A null store reads
    // every key as false.
    static DescriptorAction getCurrentActionDescriptor(const std::vector<DescriptorAction>& actions,
                                                       const DBService* store);
    static DescriptorAction none();
};
