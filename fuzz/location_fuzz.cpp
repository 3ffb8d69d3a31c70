// The location file reader, with the strategy registry and the blocking conditions it hands elements to.
#include "FuzzQuiet.h"
#include "ContentFuzzPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataGame game = readFuzzedPack(kFuzzLocationFile, data, size);
    for (const LocationData& room : game.getAllLocationData()) {
        for (const LocationItem& item : room.items) {
            (void)item.getNodeName();
            (void)item.getTypePreparator();
        }
        LocationData copy = room;  // copies share (and reset) the preparers
        (void)copy;
    }
    return 0;
}
