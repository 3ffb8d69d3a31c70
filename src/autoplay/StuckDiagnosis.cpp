/*
 * Builds the texts that say why automatic play stopped: message puts the room and scenario action
 * before a reason, and missingTool supplies such a reason from the catalog.
 */
#include "autoplay/StuckDiagnosis.h"

#include "autoplay/ZoneCatalog.h"

std::string StuckDiagnosis::typeName(TypeAction type) {
    switch (type) {
        case TypeAction::OTHER: return "OTHER";
        case TypeAction::APPLY: return "APPLY";
        case TypeAction::UNION: return "UNION";
        case TypeAction::NONE: return "NONE";
    }
    // Reached only by a value outside the cases above.
    return "NONE";
}

std::string StuckDiagnosis::message(const std::string& room, const DescriptorAction& action,
                                    const std::string& reason) {
    // Room "r5", action 12 of type APPLY gives "stuck in room r5 at scenario action 12 (type
    // APPLY): " and the reason.
    return "stuck in room " + (room.empty() ? std::string("(none)") : room) + " at scenario action " +
           std::to_string(action.number) + " (type " + typeName(action.type) + "): " + reason;
}

std::string StuckDiagnosis::missingTool(const std::string& toolId, const ZoneCatalog& catalog) {
    const std::vector<std::string> rooms = catalog.roomsHandingOut(toolId);
    std::string text = "the action needs the tool \"" + toolId + "\", which the player does not hold; ";
    if (rooms.empty()) return text + "no zone, found item or search hands it out";
    text += "it is handed out in room";
    text += rooms.size() > 1 ? "s " : " ";
    // The comma goes before each room but the first: "rooms a, b".
    for (size_t i = 0; i < rooms.size(); ++i) text += (i ? ", " : "") + rooms[i];
    return text + ", which the scenario does not lead to before this action";
}
