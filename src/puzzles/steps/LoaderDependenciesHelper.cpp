/*
 * Turns the step elements of a puzzle's parameter element into step records sorted by number, and
 * notes the tools, layouts, sounds and nodes they name. A step that lacks a required attribute is
 * skipped before these references are noted, and the reading goes on with the next one. The
 * vocabulary at the end lists the elements and attributes looked up here, so the two have to
 * change together.
 */
#include "puzzles/steps/LoaderDependenciesHelper.h"

#include <algorithm>

#include "app/Helper.h"
#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/app/Log.h"

std::vector<std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>>
LoaderDependenciesHelper::getDependenciesFromNode(const rapidxml::xml_node<>* node) {
    std::vector<std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>> steps;
    for (const XmlNode* item = firstChildElement(node, "dependency"); item; item = nextSiblingElement(item)) {
        auto step = std::make_shared<DependencyStrategyApplyToolsAndGetOtherTool>();
        std::string number;
        bool complete = requireContentAttribute(item, "number", number);
        // The call stands to the left of && so that it runs even after an earlier attribute was
        // missing; the other way round, only the first missing attribute of a step would be
        // checked.
        complete = requireContentAttribute(item, "tool_id", step->toolId) && complete;
        complete = requireContentAttribute(item, "dep_id", step->depId) && complete;
        complete = requireContentAttribute(item, "animation", step->animation) && complete;
        if (!complete) continue;
        noteContentReference(item, ContentReferenceKind::Tool, step->toolId);
        noteContentReference(item, ContentReferenceKind::Layout, step->animation);
        // An empty animation is read, and at run time the step has nothing to play.
        if (step->animation.empty()) noteContentReference(item, ContentReferenceKind::EmptyValue, "animation");
        // Text that is not a number gives 0, which puts the step ahead of those numbered 1 and up.
        step->number = Helper::getValFromString<int32_t>(number, 0);
        step->sound = attributeOr(item, "sound");
        noteContentReference(item, ContentReferenceKind::Sound, step->sound);
        step->closedItemsAfterAction = loadPaths(item, "closed_itemafter_action");
        step->visibleNowItems = loadPaths(item, "visible_now_item");
        // Walks the items again because loadPaths returns bare strings, while a reference is noted
        // together with the element that names it.
        for (const char* list : {"closed_itemafter_action", "visible_now_item"}) {
            for (const XmlNode* entry = firstChildElement(firstChildElement(item, list), "item"); entry;
                 entry = nextSiblingElement(entry, "item")) {
                noteContentReference(entry, ContentReferenceKind::NodeInWindowOrRoom, attributeOr(entry, "path"));
            }
        }
        engine::log("depid is  %s", step->depId.c_str());
        steps.push_back(std::move(step));
    }
    // ToolStepSlot and the keypad take the first pending step in vector order, so this sort
    // decides which tool is asked for next.
    sortByNumber(steps);
    return steps;
}

std::vector<std::string> LoaderDependenciesHelper::loadPaths(const rapidxml::xml_node<>* node,
                                                             const char* listName) {
    std::vector<std::string> paths = Utility::loadFromNodeList(node, listName);
    std::erase_if(paths, [](const std::string& path) { return path.empty(); });
    return paths;
}

void LoaderDependenciesHelper::sortByNumber(
    std::vector<std::shared_ptr<DependencyStrategyApplyToolsAndGetOtherTool>>& steps) {
    // Steps read as 2, 1, 2 come out as 1, the first 2, the second 2, so the order in the file
    // settles ties.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const auto& a, const auto& b) { return a->number < b->number; });
}

XmlVocabulary LoaderDependenciesHelper::stepVocabulary() {
    static constexpr XmlElementRule kSteps[] = {
        {"*", "dependency", "number tool_id dep_id animation sound"},
        {"dependency", "closed_itemafter_action", ""},
        {"closed_itemafter_action", "item", "path"},
        {"dependency", "visible_now_item", ""},
        {"visible_now_item", "item", "path"},
    };
    return kSteps;
}
