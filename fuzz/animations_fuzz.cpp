// The animations file reader and the look-up of timed entries.
#include "FuzzQuiet.h"
#include "ContentFuzzPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataGame game = readFuzzedPack(DataGame::kAnimationsFile, data, size);
    for (const auto& animation : game.getAllAnimationData()) {
        // The first cutscene of a number answers for it; later ones with the same number are never asked.
        if (game.getAnimationDataByNumber(animation->getNumber()) != animation) continue;
        for (const auto& [second, item] : animation->getMapTextToTime()) {
            if (game.getTextAnimationByTime(animation->getNumber(), second).text != item.text) std::abort();
        }
    }
    return 0;
}
