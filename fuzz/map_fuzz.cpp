// The map file reader, and routes between every pair of rooms it declares.
#include "FuzzQuiet.h"
#include "ContentFuzzPack.h"
#include "map/PathCreator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataGame game = readFuzzedPack(DataGame::kMapFile, data, size);
    for (const auto& level : game.getAllMapsLevel()) {
        if (level->rooms.size() > 64) continue;  // routes are quadratic in rooms; the reader is what is fuzzed
        for (const MapEntry& from : level->rooms) {
            for (const MapEntry& to : level->rooms) {
                std::vector<MapEntry> route = PathCreator::createPath(from.roomId, to.roomId, *level);
                if (route.size() > level->rooms.size()) std::abort();
                if (!route.empty() && route.back().roomId != to.roomId) std::abort();
            }
        }
    }
    return 0;
}
