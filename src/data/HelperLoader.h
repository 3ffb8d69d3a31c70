// Reads the location files (one per room) and the "strategy" element of a scenario action. Content errors
// go to the errors list given at construction; each names its file and line, and ends the reading of that
// file (the record keeps what was read before it).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/ContentReferences.h"
#include "data/ContentSource.h"
#include "data/DescriptorAction.h"
#include "data/LocationData.h"
#include "data/XmlContentFile.h"
#include "engine/assets/ContentError.h"

class HelperLoader {
public:
    // references: where to note what the files refer to (the checker), or null.
    HelperLoader(const ContentSource& source, std::vector<engine::ContentError>& errors,
                 ContentReferences* references = nullptr);

    // One record per entry, in map (room id byte) order.
    std::vector<LocationData> loadAllLocationData(const std::map<std::string, std::string>& idToPath) const;
    // The room `id` from its location file `path`.
    LocationData loadLocationItem(const std::string& path, const std::string& id) const;

    // Null unless type is UNION; then the union hint read from the "strategy" element (its attributes are
    // required: a missing one is a content error of the file being read).
    static std::shared_ptr<IStrategyExecutionHint> getStrategyExecutionHint(const XmlNode* node,
                                                                            TypeAction type);

private:
    bool readHiddenObjects(XmlContentFile& file, const XmlNode* room, LocationData& data) const;
    bool readScenario(XmlContentFile& file, const XmlNode* scenario, LocationData& data) const;

    const ContentSource& source_;
    std::vector<engine::ContentError>& errors_;
    ContentReferences* references_;
};
