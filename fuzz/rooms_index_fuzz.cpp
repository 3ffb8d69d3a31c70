// The room index reader: room ids and paths, duplicates, the look-up fallback.
#include "FuzzQuiet.h"
#include "ContentFuzzPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataGame game = readFuzzedPack(DataGame::kRoomsFile, data, size);
    for (const LocationData& room : game.getAllLocationData()) {
        if (game.getLocationDataByID(room.id).id != room.id) std::abort();
    }
    (void)game.getLocationDataByID("not a room");
    return 0;
}
