// Every content file of the game, read once: the rooms, the tools, the cutscenes, the room maps and the
// scenario. Read-only once built.
//
// The game uses the process-wide Instance(), which reads through the engine's asset search paths the first
// time it is used. The checker and tests build their own object on a ContentSource. A content file that is
// missing, malformed, or lacks a required element or attribute gives one content error (file, line, what
// is wrong) and is read no further; what was read before the error is kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cutscenes/AnimationData.h"
#include "data/ContentReferences.h"
#include "data/ContentSource.h"
#include "data/LocationData.h"
#include "data/ScenarioData.h"
#include "engine/assets/ContentError.h"
#include "inventory/ToolItem.h"
#include "map/MapEntry.h"

class DataGame {
public:
    static constexpr const char* kRoomsFile = "data/xmls/rooms.xml";
    static constexpr const char* kToolsFile = "data/xmls/tools.xml";
    static constexpr const char* kAnimationsFile = "data/xmls/manager_animations/animations.xml";
    static constexpr const char* kMapFile = "data/xmls/map/map.xml";
    static constexpr const char* kScenarioFile = "data/xmls/scenario/scenario.xml";

    // Built on first use from the engine's search paths; its content errors are logged once.
    static DataGame& Instance();
    // Reads Instance() again through the search paths as they are now (tests that switch content).
    static void reloadInstance();

    // Reads the whole pack from source. references: where to note what the files refer to (the checker),
    // or null.
    explicit DataGame(const ContentSource& source, ContentReferences* references = nullptr);
    DataGame(DataGame&&) = default;
    DataGame& operator=(DataGame&&) = default;

    // Different for every DataGame read (a reloaded Instance() too): lets what is derived from the content
    // know when it changed.
    uint64_t identity() const { return identity_; }

    // Every content error met while reading, in reading order.
    const std::vector<engine::ContentError>& contentErrors() const { return errors_; }
    // Elements and attributes the readers do not know (each a ContentError with warning set).
    const std::vector<engine::ContentError>& contentWarnings() const { return warnings_; }

    // The room with that id; when no room has it, the room with the smallest id (byte order). With no
    // rooms at all, an empty record.
    const LocationData& getLocationDataByID(const std::string& id) const;
    // Every room, ascending by id.
    const std::vector<LocationData>& getAllLocationData() const { return locations_; }

    // The first tool with exactly that id (case-sensitive), or null.
    std::shared_ptr<ToolItem> getToolByID(const std::string& id) const;
    // Every tool, in tools-file order (the order of the inventory bar).
    const std::vector<std::shared_ptr<ToolItem>>& getAllTools() const { return tools_; }

    // The first cutscene numbered n, or null.
    std::shared_ptr<AnimationData> getAnimationDataByNumber(int n) const;
    // The entry due at that second of the first cutscene numbered n; a default entry (empty, white) when
    // there is no such cutscene or entry.
    const AnimationItemScene& getTextAnimationByTime(int n, int second) const;
    const std::vector<std::shared_ptr<AnimationData>>& getAllAnimationData() const { return animations_; }

    // The first level map with that number, or null.
    std::shared_ptr<LevelMap> getMapByLevelNum(int level) const;
    const std::vector<std::shared_ptr<LevelMap>>& getAllMapsLevel() const { return maps_; }

    // The levels of the scenario, in file order.
    const std::vector<std::shared_ptr<ScenarioData>>& getScenarioData() const { return scenario_; }

private:
    void loadLocations();
    void loadTools();
    void loadDataAnimation();
    void loadMapsLevel();
    void loadScenario();

    // Only while the constructor runs.
    static uint64_t nextIdentity() {
        static uint64_t counter = 0;
        return ++counter;
    }

    uint64_t identity_ = nextIdentity();
    const ContentSource* source_ = nullptr;
    ContentReferences* references_ = nullptr;

    std::vector<engine::ContentError> errors_;
    std::vector<engine::ContentError> warnings_;
    std::vector<LocationData> locations_;
    std::vector<std::shared_ptr<ToolItem>> tools_;
    std::vector<std::shared_ptr<AnimationData>> animations_;
    AnimationItemScene defaultAnimationItem_;
    std::vector<std::shared_ptr<LevelMap>> maps_;
    std::vector<std::shared_ptr<ScenarioData>> scenario_;
};
