/*
 * Fills the game's content tables from XML when a DataGame is built, then answers lookups from
 * them. The constructor runs five loaders in a fixed order over one borrowed source. A loader that
 * meets an error stops reading its file but keeps the entries it had already finished, so a table
 * can be partly filled while the error list says why. When a reference list is given, the loaders
 * also note what the entries name in other files, for the cross-reference checks. The lookups scan
 * the tables from the front, so the first match wins.
 */
#include "data/DataGame.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "app/Helper.h"
#include "data/HelperLoader.h"
#include "data/UnionStrategyExecutionHint.h"
#include "data/XmlContentFile.h"
#include "engine/app/Log.h"
#include "engine/app/ProcessState.h"

namespace {

// Passed as the fallback for alpha, while red, green and blue pass 0, so a colour whose numbers
// cannot be read comes out as opaque black.
constexpr int kDefaultAlpha = 255;

// The rows of these tables hold the parent element, the element and its attributes separated by
// spaces; an empty parent marks the root. They serve warnUnknown, not the reading itself, so an
// attribute newly read by a loader must be added here too, or good content draws a warning.
constexpr XmlElementRule kRoomIndexFormat[] = {{"", "rooms", ""}, {"rooms", "room", "id path"}};
constexpr XmlElementRule kToolsFormat[] = {{"", "tools", ""}, {"tools", "tool", "id image open_zoom_zone_on_click"}};
constexpr XmlElementRule kAnimationsFormat[] = {
    {"", "animations", ""},
    {"animations", "animation", "id num scene_after path modal background_audio"},
    {"animation", "texts", ""},
    {"texts", "text", "text time effect path alpha red green blue"},
};
constexpr XmlElementRule kMapFormat[] = {
    {"", "levels", ""}, {"levels", "level", "num"},  {"level", "rooms", ""},
    {"rooms", "room", "id"}, {"room", "paths", ""}, {"paths", "path", "to_room_id node_name"},
};
// The attributes of strategy and dependency are listed here although loadScenario does not read
// them itself: it hands the strategy element to HelperLoader.
constexpr XmlElementRule kScenarioFormat[] = {
    {"", "scenario", ""},
    {"scenario", "level", "num"},
    {"level", "actions", ""},
    {"actions", "action",
     "number type room_id node_name_for_open_zoom_zone id_modal_zoom_zone id_for_check_actualhint node_name"},
    {"action", "strategy", "tool_id_for_open_zoom_zone zoom_zone_id tool_id tool_node_name"},
    {"strategy", "dependencies", ""},
    {"dependencies", "dependency", "tool_id"},
};

// Colour components keep the low 8 bits of the integer.
uint8_t colourComponent(const std::string& text, int fallback) {
    // Going through uint32_t makes the masking well defined for negative numbers too. Values wrap
    // rather than clamp: 300 gives 44, 256 gives 0 and -1 gives 255.
    return static_cast<uint8_t>(static_cast<uint32_t>(Helper::getValFromString<int>(text, fallback)) & 0xFFu);
}

// The match is exact, case included. Any other text, even an empty one, becomes OTHER without an
// error, and such an action may then lack a strategy element.
TypeAction typeActionFrom(const std::string& text) {
    if (text == "APPLY") return TypeAction::APPLY;
    if (text == "UNION") return TypeAction::UNION;
    return TypeAction::OTHER;
}

// Reads each attribute into its string, in order; false (with the file's content error) at the first absent
// one.
bool requireAll(XmlContentFile& file, const XmlNode* element,
                std::initializer_list<std::pair<const char*, std::string*>> attributes) {
    // Stopping at the first absent attribute means one error per element at most, and the strings
    // after it stay untouched. Callers therefore give up on the element when this returns false.
    for (const auto& [name, value] : attributes) {
        if (!file.requireAttribute(element, name, *value)) return false;
    }
    return true;
}

}  // namespace

DataGame& DataGame::Instance() {
    // The factory logs the errors and still returns the object, so the caller gets whatever could
    // be loaded. Warnings are not logged here.
    return engine::ProcessState::get<DataGame>([] {
        auto* data = new DataGame(ContentSource::fromSearchPaths());
        for (const engine::ContentError& error : data->contentErrors())
            engine::log("%s", error.toString().c_str());
        return data;
    });
}

// The new content is loaded in full before it replaces the old. The DataGame object stays where it
// is, but references to rooms or text items taken from it earlier must not be used after this
// call; tools, cutscenes and maps held by shared_ptr live on with their old content.
void DataGame::reloadInstance() {
    Instance() = DataGame(ContentSource::fromSearchPaths());
}

// Both source and references are borrowed for the length of the constructor, which is why a
// temporary source will do. The order of the loaders decides the order of the reported errors and
// of the noted references.
DataGame::DataGame(const ContentSource& source, ContentReferences* references)
    : source_(&source), references_(references) {
    loadLocations();
    loadTools();
    loadDataAnimation();
    loadMapsLevel();
    loadScenario();
    // The readers put warnings beside errors as they come; the game refuses content only for errors.
    auto firstWarning = std::stable_partition(errors_.begin(), errors_.end(),
                                              [](const engine::ContentError& e) { return !e.warning; });
    // The warnings must be moved out before the erase below destroys their slots. The partition is
    // stable, so error, warning, error becomes two errors in their old order followed by the
    // warning.
    warnings_.assign(std::make_move_iterator(firstWarning), std::make_move_iterator(errors_.end()));
    errors_.erase(firstWarning, errors_.end());
    // The source may be a temporary that dies right after construction, so the pointers are
    // cleared and the loaders cannot be run again later.
    source_ = nullptr;
    references_ = nullptr;
}

void DataGame::loadLocations() {
    // The map is ordered by id as text, so room "10" comes before room "2" and the order of the
    // index file is lost.
    std::map<std::string, std::string> idToPath;
    {
        // The inner block ends the index reader's life before the room files are read.
        XmlContentFile index(*source_, kRoomsFile, errors_);
        const XmlNode* rooms = index.requireRoot("rooms");
        index.warnUnknown(rooms, {kRoomIndexFormat});
        for (const XmlNode* room = firstChildElement(rooms, "room"); room;
             room = nextSiblingElement(room, "room")) {
            std::string id;
            std::string path;
            // This breaks out instead of returning, so the rooms listed before the bad one are
            // still loaded below.
            if (!index.requireAttribute(room, "id", id) || !index.requireAttribute(room, "path", path)) break;
            if (path.empty()) {
                index.fail(room, "room \"" + id + "\" has an empty \"path\"");
                break;
            }
            idToPath[id] = std::move(path);  // a repeated id keeps the last path
        }
        // An absent root or a broken room has already been reported. This covers the one case
        // left: a sound index with no room in it, which would otherwise pass without a word.
        if (rooms && !index.failed() && idToPath.empty()) index.fail(rooms, "the room index lists no rooms");
    }
    locations_ = HelperLoader(*source_, errors_, references_).loadAllLocationData(idToPath);
}

void DataGame::loadTools() {
    XmlContentFile file(*source_, kToolsFile, errors_);
    const XmlNode* root = file.requireRoot("tools");
    file.warnUnknown(root, {kToolsFormat});
    for (const XmlNode* entry = firstChildElement(root, "tool"); entry; entry = nextSiblingElement(entry)) {
        std::string id;
        std::string image;
        std::string zone;
        if (!requireAll(file, entry, {{"id", &id}, {"image", &image}, {"open_zoom_zone_on_click", &zone}}))
            return;
        // The references are noted before the tool is created, because creating it moves the
        // strings away.
        noteReference(references_, ContentReferenceKind::ZoomZone, zone, file, entry);
        // A tool whose picture is missing is invisible in the bag.
        noteReference(references_, ContentReferenceKind::Image, image, file, entry);
        // A repeated id is kept as a second tool, but getToolByID finds the earlier one, unlike
        // the room index, where the last entry wins.
        tools_.push_back(std::make_shared<ToolItem>(std::move(id), std::move(image), std::move(zone)));
    }
}

void DataGame::loadDataAnimation() {
    XmlContentFile file(*source_, kAnimationsFile, errors_);
    const XmlNode* root = file.requireRoot("animations");
    file.warnUnknown(root, {kAnimationsFormat});
    for (const XmlNode* entry = firstChildElement(root, "animation"); entry;
         entry = nextSiblingElement(entry)) {
        std::string id, num, sceneAfter, path, modal, backgroundAudio;
        // An absent attribute ends the whole file: cutscenes already stored stay, while this one
        // and those after it are not loaded.
        if (!requireAll(file, entry,
                        {{"id", &id},
                         {"num", &num},
                         {"scene_after", &sceneAfter},
                         {"path", &path},
                         {"modal", &modal},
                         {"background_audio", &backgroundAudio}})) {
            return;
        }
        const XmlNode* texts = file.requireChild(entry, "texts");
        if (!texts) return;
        noteReference(references_, ContentReferenceKind::Layout, path, file, entry);
        noteReference(references_, ContentReferenceKind::Sound, backgroundAudio, file, entry);
        const int number = Helper::getValFromString<int>(num, 0);
        // A cutscene followed by another one needs the next number to exist: number 3 notes a
        // reference to "4". The bound keeps number + 1 from overflowing, which is undefined for a
        // signed int.
        if (sceneAfter == AnimationData::kSceneAfterAnimation && number < INT32_MAX) {
            noteReference(references_, ContentReferenceKind::Cutscene, std::to_string(number + 1), file,
                          entry);
        }
        // Texts are keyed by their second, so they may stand in the file in any order. A time that
        // cannot be read counts as second 0 and replaces a text already there.
        std::map<int, AnimationItemScene> byTime;
        for (const XmlNode* text = firstChildElement(texts, "text"); text; text = nextSiblingElement(text)) {
            AnimationItemScene item;
            std::string time, alpha, red, green, blue;
            if (!requireAll(file, text,
                            {{"text", &item.text},
                             {"time", &time},
                             {"effect", &item.effect},
                             {"path", &item.path},
                             {"alpha", &alpha},
                             {"red", &red},
                             {"green", &green},
                             {"blue", &blue}})) {
                // The cutscene is stored after this loop, so one broken text drops all of it, not
                // just that text.
                return;
            }
            item.color = engine::Color4B(colourComponent(red, 0), colourComponent(green, 0),
                                         colourComponent(blue, 0), colourComponent(alpha, kDefaultAlpha));
            // Both references are noted while item still holds its strings; it is moved into the
            // map right after.
            noteReference(references_, ContentReferenceKind::TranslationKey, item.text, file, text);
            noteReference(references_, ContentReferenceKind::Sound, item.effect, file, text);
            byTime[Helper::getValFromString<int>(time, 0)] =
                std::move(item);  // the later entry of a second wins
        }
        animations_.push_back(std::make_shared<AnimationData>(std::move(id), number, std::move(sceneAfter),
                                                              std::move(path), std::move(byTime),
                                                              std::move(modal), std::move(backgroundAudio)));
    }
}

void DataGame::loadMapsLevel() {
    XmlContentFile file(*source_, kMapFile, errors_);
    const XmlNode* root = file.requireRoot("levels");
    file.warnUnknown(root, {kMapFormat});
    for (const XmlNode* level = firstChildElement(root, "level"); level; level = nextSiblingElement(level)) {
        // The level is built aside and stored once all its rooms are read, so the returns below
        // never leave a half-read level in maps_.
        auto levelMap = std::make_shared<LevelMap>();
        std::string num;
        if (!file.requireAttribute(level, "num", num)) return;
        levelMap->levelNumber = Helper::getValFromString<int>(num, 0);
        const XmlNode* rooms = file.requireChild(level, "rooms");
        for (const XmlNode* room = firstChildElement(rooms, "room"); room; room = nextSiblingElement(room)) {
            MapEntry entry;
            if (!file.requireAttribute(room, "id", entry.roomId)) return;
            noteReference(references_, ContentReferenceKind::Room, entry.roomId, file, room);
            const XmlNode* paths = file.requireChild(room, "paths");
            for (const XmlNode* path = firstChildElement(paths, "path"); path;
                 path = nextSiblingElement(path)) {
                PathEntry exit;
                if (!requireAll(file, path, {{"to_room_id", &exit.toRoomId}, {"node_name", &exit.nodeName}}))
                    return;
                noteReference(references_, ContentReferenceKind::Room, exit.toRoomId, file, path);
                // BACK_BTN is not looked for in the room's layout, so no node reference is noted
                // for it. The exit itself is stored like the others, and its target room is still
                // noted.
                if (exit.nodeName != "BACK_BTN") {
                    noteReference(references_, ContentReferenceKind::NodeInRoom, exit.nodeName, file, path,
                                  entry.roomId);
                }
                entry.paths.push_back(std::move(exit));
            }
            // A missing paths element gives a null pointer and an empty loop, which looks just
            // like a room without exits. Asking the file whether it failed tells the two apart;
            // the check after the rooms loop does the same for a missing rooms element.
            if (file.failed()) return;
            levelMap->rooms.push_back(std::move(entry));
        }
        if (file.failed()) return;
        maps_.push_back(std::move(levelMap));
    }
}

void DataGame::loadScenario() {
    XmlContentFile file(*source_, kScenarioFile, errors_);
    const XmlNode* root = file.requireRoot("scenario");
    file.warnUnknown(root, {kScenarioFormat});
    // It is declared after file, so it is destroyed first and does not outlive the reader it
    // refers to. It must be in place before the first strategy is built below.
    CurrentXmlContentFile current(file);  // the union hint reports its missing attributes here
    for (const XmlNode* level = firstChildElement(root, "level"); level; level = nextSiblingElement(level)) {
        auto data = std::make_shared<ScenarioData>();
        std::string num;
        if (!file.requireAttribute(level, "num", num)) return;
        data->levelNumber = Helper::getValFromString<int>(num, 0);
        const XmlNode* actions = file.requireChild(level, "actions");
        for (const XmlNode* action = firstChildElement(actions, "action"); action;
             action = nextSiblingElement(action)) {
            std::string number, type, roomId, nodeNameForOpenZoomZone, idModalZoomZone, idForCheckActualHint,
                nodeName;
            if (!requireAll(file, action,
                            {{"number", &number},
                             {"type", &type},
                             {"room_id", &roomId},
                             {"node_name_for_open_zoom_zone", &nodeNameForOpenZoomZone},
                             {"id_modal_zoom_zone", &idModalZoomZone},
                             {"id_for_check_actualhint", &idForCheckActualHint},
                             {"node_name", &nodeName}})) {
                return;
            }
            TypeAction typeAction = typeActionFrom(type);
            const XmlNode* strategyElement = firstChildElement(action, "strategy");
            // For other types the element may be absent, and the null pointer is then passed on to
            // HelperLoader together with the type.
            if (typeAction == TypeAction::UNION && !strategyElement) {
                file.fail(action, "a UNION action needs a <strategy> element");
                return;
            }
            std::shared_ptr<IStrategyExecutionHint> strategy =
                HelperLoader::getStrategyExecutionHint(strategyElement, typeAction);
            // The call above returns a strategy and no error sign, so a missing attribute inside
            // the strategy shows up here, through the file's own state.
            if (file.failed()) return;
            noteReference(references_, ContentReferenceKind::Room, roomId, file, action);
            noteReference(references_, ContentReferenceKind::ZoomZone, idModalZoomZone, file, action);
            noteReference(references_, ContentReferenceKind::NodeInRoom, nodeNameForOpenZoomZone, file,
                          action, roomId);
            // The cast is needed just for noting references, so it is skipped when no list was
            // given. It gives null for the other strategy types, and then there is nothing more to
            // note. The pointer does not own the strategy, which is moved into the action further
            // down.
            auto* unionHint =
                references_ ? dynamic_cast<UnionStrategyExecutionHint*>(strategy.get()) : nullptr;
            if (unionHint) {
                noteReference(references_, ContentReferenceKind::Tool, unionHint->getToolIdForOpenZoomZone(),
                              file, strategyElement);
                noteReference(references_, ContentReferenceKind::Tool, unionHint->getToolId(), file,
                              strategyElement);
                noteReference(references_, ContentReferenceKind::ZoomZone, unionHint->getZoomZoneId(), file,
                              strategyElement);
                for (const std::string& toolId : unionHint->getDependencies()) {
                    noteReference(references_, ContentReferenceKind::Tool, toolId, file, strategyElement);
                }
            }
            // The moves come last because the references above still read these strings. The
            // number is stored as an int, so the sort below puts action 2 before action 10; one
            // that cannot be read counts as 0.
            data->actions.emplace_back(Helper::getValFromString<int>(number, 0), typeAction,
                                       std::move(roomId), std::move(nodeNameForOpenZoomZone),
                                       std::move(idModalZoomZone), std::move(idForCheckActualHint),
                                       std::move(nodeName), std::move(strategy));
        }
        // An error in the actions, or a missing actions element, drops this level and ends the
        // load; levels stored earlier remain.
        if (file.failed()) return;
        // Unstable on purpose: the order of two actions with the same number is not part of the contract.
        std::sort(data->actions.begin(), data->actions.end(),
                  [](const DescriptorAction& a, const DescriptorAction& b) { return a.number < b.number; });
        scenario_.push_back(std::move(data));
    }
}

// An unknown id gives the first room rather than an error, so a caller that must know compares the
// id of the result. With no rooms at all it gets an empty room, which is static because a
// reference to it is returned. Otherwise the reference points into locations_ and lasts as long as
// that content does.
const LocationData& DataGame::getLocationDataByID(const std::string& id) const {
    static const LocationData kNoRoom;
    for (const LocationData& location : locations_) {
        if (location.id == id) return location;
    }
    return locations_.empty() ? kNoRoom : locations_.front();
}

// Returns null for an unknown id, so callers must check before use.
std::shared_ptr<ToolItem> DataGame::getToolByID(const std::string& id) const {
    for (const std::shared_ptr<ToolItem>& tool : tools_) {
        if (tool->getID() == id) return tool;
    }
    return nullptr;
}

std::shared_ptr<AnimationData> DataGame::getAnimationDataByNumber(int n) const {
    for (const std::shared_ptr<AnimationData>& animation : animations_) {
        if (animation->getNumber() == n) return animation;
    }
    return nullptr;
}

const AnimationItemScene& DataGame::getTextAnimationByTime(int n, int second) const {
    std::shared_ptr<AnimationData> animation = getAnimationDataByNumber(n);
    // An unknown cutscene number gives the shared default item, so callers need no null check. The
    // local pointer ends with this call, but animations_ goes on owning the cutscene.
    return animation ? animation->getAnimationItemSceneByTime(second) : defaultAnimationItem_;
}

// The number is compared with the level's num attribute, not with its position in the file; null
// means that no such level was loaded.
std::shared_ptr<LevelMap> DataGame::getMapByLevelNum(int level) const {
    for (const std::shared_ptr<LevelMap>& levelMap : maps_) {
        if (levelMap->levelNumber == level) return levelMap;
    }
    return nullptr;
}
