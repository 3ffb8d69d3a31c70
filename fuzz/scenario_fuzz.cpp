// The scenario file reader: levels, sorted actions, union hints.
#include "FuzzQuiet.h"
#include "ContentFuzzPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataGame game = readFuzzedPack(DataGame::kScenarioFile, data, size);
    for (const auto& level : game.getScenarioData()) {
        // Starting at 1 lets levels with no action or a single one pass; equal neighbouring
        // numbers pass too.
        for (size_t i = 1; i < level->actions.size(); ++i) {
            if (level->actions[i - 1].number > level->actions[i].number) std::abort();
        }
        for (const DescriptorAction& action : level->actions) {
            // Holds both ways: a UNION action must have a strategy, and any other type must not.
            if ((action.strategy != nullptr) != (action.type == TypeAction::UNION)) std::abort();
        }
    }
    return 0;
}
