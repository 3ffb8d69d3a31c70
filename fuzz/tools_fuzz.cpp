// The tools file reader.
#include "FuzzQuiet.h"
#include "ContentFuzzPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataGame game = readFuzzedPack(DataGame::kToolsFile, data, size);
    for (const auto& tool : game.getAllTools()) {
        // Checks only that the id finds some tool, so tools sharing an id still pass.
        if (!game.getToolByID(tool->getID())) std::abort();
        (void)tool->getKeyForFound();
    }
    return 0;
}
