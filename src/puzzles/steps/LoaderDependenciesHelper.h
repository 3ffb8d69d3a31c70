// Reads the steps of a tool puzzle from its parameter element, for every puzzle that has steps.
#pragma once

#include <memory>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "data/XmlVocabulary.h"
#include "puzzles/steps/DependencyStrategyApplyToolsAndGetOtherTool.h"

class LoaderDependenciesHelper {
public:
    // From the first "dependency" child on, one step per later sibling element whatever its name: "number"
    // (0 when it is not a number), "tool_id", "dep_id", "animation", the optional "sound", and the "path" of
    // the items of its first "closed_itemafter_action" and "visible_now_item" children (items without a
    // path are left out). Sorted by number, ascending. A step that lacks a required attribute is a content
    // error of the file being read and is left out. Empty for a null node or one without "dependency".
    static std::vector<std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>> getDependenciesFromNode(
        const rapidxml::xml_node<>* node);

    // The "path" of the items of node's first child listName, empty paths left out (an empty path would
    // name the layer itself).
    static std::vector<std::string> loadPaths(const rapidxml::xml_node<>* node, const char* listName);

    // The elements and attributes of the steps inside a parameter element, for a type's
    // parameterVocabulary().
    static XmlVocabulary stepVocabulary();

    // Sorts steps by number, ascending; equal numbers keep their order.
    static void sortByNumber(
        std::vector<std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>>& steps);
};
