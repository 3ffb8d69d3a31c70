/*
 * Turns each room's location XML into a LocationData record, and the "strategy" element of a union
 * action into its hint object. loadLocationItem opens one file and passes the same XmlContentFile
 * and record through readHiddenObjects and then readScenario, so both add to one partly filled
 * record. The first content error marks that file as failed and the reading steps stop there,
 * while the other rooms are still read. Zoom zone strategies are built by PoolStrategyZoomZone
 * from the zone's own parameter elements.
 */
#include "data/HelperLoader.h"

#include "app/Helper.h"
#include "data/DataGame.h"
#include "data/UnionStrategyExecutionHint.h"
#include "location/BaseDesc.h"
#include "location/PreparatorFoundItem.h"
#include "location/ZoomZone.h"
#include "puzzles/PoolStrategyZoomZone.h"

namespace {

// Each row gives a parent element, a child element and the child's known attributes. The parent is
// part of the row because "item" occurs under four parents, each with its own attributes. The
// table only feeds warnUnknown, so an attribute newly read below needs a place here too, or it is
// warned about as unknown.
constexpr XmlElementRule kLocationFormat[] = {
    {"", "room", "path fon_music animation_fon is_cycle need_reset_history"},
    {"room", "ho_items", "tool_id image available_count"},
    {"ho_items", "visible_after_ho_items", ""},
    {"visible_after_ho_items", "item", "path"},
    {"ho_items", "item", "node_name path_to_silhuette"},
    {"room", "scenario", ""},
    {"scenario", "founditems", ""},
    {"founditems", "item", "node_name tool_id"},
    {"scenario", "zoom_zones", ""},
    {"zoom_zones", "item", "node_name path id strategy strategyWhenPassed"},
    // A zone's parameters are its puzzle type's to declare.
    {"item", "data_main_strategy", kAnyContent},
    {"item", "data_passed_strategy", kAnyContent},
};

// is_cycle and need_reset_history hold true only as the integer 1 ("01" and " 1" too; "2", "true" no).
bool flagFrom(const XmlNode* element, const char* attributeName) {
    return hasAttribute(element, attributeName) &&
           Helper::getValFromString<int>(attributeOr(element, attributeName), 0) == 1;
}

// The child elements named elementName, in document order (other children are ignored).
template <class F>
void forEachChildNamed(const XmlNode* parent, const char* elementName, F&& fn) {
    for (const XmlNode* child = firstChildElement(parent, elementName); child;
         child = nextSiblingElement(child, elementName)) {
        // A false from fn ends the walk early, which looks the same to the caller as reaching the
        // end; callers therefore ask file.failed() afterwards.
        if (!fn(child)) return;
    }
}

}  // namespace

// source and errors are kept as references, so both must outlive the loader.
HelperLoader::HelperLoader(const ContentSource& source, std::vector<engine::ContentError>& errors,
                           ContentReferences* references)
    : source_(source), errors_(errors), references_(references) {}

// A room whose file fails still gets its record, so the result has as many entries as the map and
// stays ascending by id, as DataGame promises for its rooms.
std::vector<LocationData> HelperLoader::loadAllLocationData(
    const std::map<std::string, std::string>& idToPath) const {
    std::vector<LocationData> all;
    all.reserve(idToPath.size());
    for (const auto& [id, path] : idToPath) all.push_back(loadLocationItem(path, id));
    return all;
}

LocationData HelperLoader::loadLocationItem(const std::string& path, const std::string& id) const {
    LocationData data;
    data.id = id;
    XmlContentFile file(source_, path, errors_,
                        "the location file of room \"" + id + "\", named in " + DataGame::kRoomsFile);
    const XmlNode* room = file.requireRoot("room");
    if (!room) return data;
    file.warnUnknown(room, {kLocationFormat});
    // The || stops at the first missing attribute, so only one error is given. With path present
    // and fon_music missing, the record returns with id and path set, availableCount 10000 and no
    // items.
    if (!file.requireAttribute(room, "path", data.path) ||
        !file.requireAttribute(room, "fon_music", data.fonMusic)) {
        return data;
    }
    data.animationFon = attributeOr(room, "animation_fon");
    data.isCycle = flagFrom(room, "is_cycle");
    data.needResetHistory = flagFrom(room, "need_reset_history");
    noteReference(references_, ContentReferenceKind::Layout, data.path, file, room);
    noteReference(references_, ContentReferenceKind::Layout, data.animationFon, file, room);
    noteReference(references_, ContentReferenceKind::Sound, data.fonMusic, file, room);

    // A failure among the hidden objects leaves the scenario unread and data.items empty.
    // "ho_items" is required, while a room without "scenario" is valid.
    if (!readHiddenObjects(file, room, data)) return data;
    if (const XmlNode* scenario = firstChildElement(room, "scenario")) readScenario(file, scenario, data);
    return data;
}

// The room-wide settings come from the first "ho_items" alone, but hidden objects are gathered
// from all of them. For example, two blocks with 3 and 2 items, the first with available_count 4,
// give five hiddenObjects and an availableCount of 4. Returns false once the file has failed.
bool HelperLoader::readHiddenObjects(XmlContentFile& file, const XmlNode* room, LocationData& data) const {
    const XmlNode* first = file.requireChild(room, "ho_items");
    if (!first) return false;
    data.hoToolId = attributeOr(first, "tool_id");
    data.hoImage = attributeOr(first, "image");
    // The default applies to a missing attribute and to one that holds no number alike.
    if (hasAttribute(first, "available_count")) {
        data.availableCount = Helper::getValFromString<int>(attributeOr(first, "available_count"),
                                                            LocationData::kDefaultAvailableCount);
    }
    noteReference(references_, ContentReferenceKind::Tool, data.hoToolId, file, first);
    noteReference(references_, ContentReferenceKind::Image, data.hoImage, file, first);

    forEachChildNamed(firstChildElement(first, "visible_after_ho_items"), "item", [&](const XmlNode* item) {
        std::string nodePath;
        if (!file.requireAttribute(item, "path", nodePath)) return false;
        noteReference(references_, ContentReferenceKind::NodeInLayout, nodePath, file, item, data.path);
        data.visibleAfterHoItems.push_back(std::move(nodePath));
        return true;
    });
    if (file.failed()) return false;

    forEachChildNamed(room, "ho_items", [&](const XmlNode* hoItems) {
        forEachChildNamed(hoItems, "item", [&](const XmlNode* item) {
            HiddenObjectDesc object;
            if (!file.requireAttribute(item, "node_name", object.nodeName) ||
                !file.requireAttribute(item, "path_to_silhuette", object.pathToSilhuette)) {
                return false;
            }
            object.name = object.nodeName;
            noteReference(references_, ContentReferenceKind::Image, object.pathToSilhuette, file, item);
            noteReference(references_, ContentReferenceKind::SearchObject, object.nodeName, file, item,
                          data.path);
            data.hiddenObjects.push_back(std::move(object));
            return true;
        });
        // The inner walk's false ends only its own block; this passes the failure on, so later
        // "ho_items" are not read.
        return !file.failed();
    });
    return !file.failed();
}

// Found items are added before zoom zones, which gives data.items its promised order. "founditems"
// may be absent, but a "scenario" without "zoom_zones" is an error, and found items read before it
// stay in the record.
bool HelperLoader::readScenario(XmlContentFile& file, const XmlNode* scenario, LocationData& data) const {
    forEachChildNamed(firstChildElement(scenario, "founditems"), "item", [&](const XmlNode* item) {
        std::string nodeName;
        std::string toolId;
        if (!file.requireAttribute(item, "node_name", nodeName) ||
            !file.requireAttribute(item, "tool_id", toolId)) {
            return false;
        }
        noteReference(references_, ContentReferenceKind::NodeInLayout, nodeName, file, item, data.path);
        noteReference(references_, ContentReferenceKind::Tool, toolId, file, item);
        data.items.emplace_back(std::make_shared<BaseDesc>(std::move(nodeName)),
                                std::make_shared<PreparatorFoundItem>(std::move(toolId)));
        return true;
    });
    if (file.failed()) return false;

    const XmlNode* zones = file.requireChild(scenario, "zoom_zones");
    if (!zones) return false;
    const PoolStrategyZoomZone& pool = PoolStrategyZoomZone::Instance();
    forEachChildNamed(zones, "item", [&](const XmlNode* item) {
        std::string nodeName;
        std::string strategy;
        std::string strategyWhenPassed;
        ZoomZoneDesc desc;
        if (!file.requireAttribute(item, "node_name", nodeName) ||
            !file.requireAttribute(item, "path", desc.path) || !file.requireAttribute(item, "id", desc.id) ||
            !file.requireAttribute(item, "strategy", strategy) ||
            !file.requireAttribute(item, "strategyWhenPassed", strategyWhenPassed)) {
            return false;
        }
        noteReference(references_, ContentReferenceKind::NodeInLayout, nodeName, file, item, data.path);
        noteReference(references_, ContentReferenceKind::Layout, desc.path, file, item);
        noteReference(references_, ContentReferenceKind::StrategyType, strategy, file, item);
        noteReference(references_, ContentReferenceKind::StrategyType, strategyWhenPassed, file, item);
        const XmlNode* mainParameters = firstChildElement(item, "data_main_strategy");
        const XmlNode* passedParameters = firstChildElement(item, "data_passed_strategy");
        {
            // The factories report missing parameters as errors of this file.
            const size_t referencesBefore = references_ ? references_->size() : 0;
            // Makes this file the current one for the two factory calls below, which take no file
            // argument. references_ goes in as well, so the factories append to the same list, and
            // referencesBefore marks where this zone's entries start.
            CurrentXmlContentFile current(file, item, references_);
            desc.strategy = pool.createStrategyByName(strategy, desc.id, mainParameters);
            desc.strategyWhenPassed =
                pool.createStrategyByName(strategyWhenPassed, desc.id, passedParameters);
            // The steps' node paths are looked up in this zone's window and in this room. A zone without a
            // window of its own (a boss) has already named the window its steps change ("window\n").
            for (size_t i = referencesBefore; references_ && i < references_->size(); ++i) {
                ContentReference& reference = (*references_)[i];
                if (reference.kind != ContentReferenceKind::NodeInWindowOrRoom) continue;
                // For a zone with path "zone" in a room with path "room", an empty scope becomes
                // "zone\nroom" and "boss\n" becomes "boss\nroom". A scope that ends in other text
                // is left unchanged.
                if (reference.scope.empty())
                    reference.scope = desc.path + "\n" + data.path;
                else if (reference.scope.back() == '\n')
                    reference.scope += data.path;
            }
        }
        // Tested only after both strategies are built, since the factories can fail the file too.
        // The zone at fault is then left out, and the earlier items stay.
        if (file.failed()) return false;
        data.items.emplace_back(std::make_shared<BaseDesc>(std::move(nodeName)),
                                std::make_shared<ZoomZone>(std::move(desc)));
        return true;
    });
    return !file.failed();
}

// Returns null without an error for other types or a null node, and null with a content error when
// a required attribute is missing.
std::shared_ptr<IStrategyExecutionHint> HelperLoader::getStrategyExecutionHint(const XmlNode* node,
                                                                               TypeAction type) {
    if (type != TypeAction::UNION || !node) return nullptr;
    std::string toolIdForOpenZoomZone;
    std::string zoomZoneId;
    std::string toolId;
    std::string toolNodeName;
    if (!requireContentAttribute(node, "tool_id_for_open_zoom_zone", toolIdForOpenZoomZone) ||
        !requireContentAttribute(node, "zoom_zone_id", zoomZoneId) ||
        !requireContentAttribute(node, "tool_id", toolId) ||
        !requireContentAttribute(node, "tool_node_name", toolNodeName)) {
        return nullptr;
    }
    std::vector<std::string> dependencies;
    // With no "dependencies" element the list stays empty, and the hint goes straight to the made
    // tool once its window is open.
    const XmlNode* list = firstChildElement(node, "dependencies");
    for (const XmlNode* dependency = firstChildElement(list, "dependency"); dependency;
         dependency = nextSiblingElement(dependency)) {
        std::string dependencyToolId;
        if (!requireContentAttribute(dependency, "tool_id", dependencyToolId)) return nullptr;
        dependencies.push_back(std::move(dependencyToolId));
    }
    // The constructor takes toolId before zoomZoneId, unlike the reading order above. Both are
    // strings, so a swap would still compile.
    return std::make_shared<UnionStrategyExecutionHint>(std::move(toolIdForOpenZoomZone), std::move(toolId),
                                                        std::move(zoomZoneId), std::move(dependencies),
                                                        std::move(toolNodeName));
}
