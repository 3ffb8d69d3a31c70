// The settings file settings/store.xml: the store page's two addresses.
#include "FuzzQuiet.h"

#include <cstdlib>
#include <map>

#include "data/ContentSource.h"
#include "platform/StoreLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ContentSource source = ContentSource::fromMemory(
        {{StoreLinks::kSettingsFile, std::string(reinterpret_cast<const char*>(data), size)}});
    std::string storeUrl, webUrl;
    std::vector<engine::ContentError> errors;
    StoreLinks::readSettings(source, storeUrl, webUrl, errors);
    size_t failures = 0;
    for (const engine::ContentError& error : errors) {
        if (error.file != StoreLinks::kSettingsFile) std::abort();
        // Warnings are not counted, so they may accompany addresses that were read.
        if (!error.warning) ++failures;
    }
    // The reader must stop at its first failure, so two of them mean it carried on. With one
    // failure both addresses have to be empty, even one that came before the fault.
    if (failures > 1) std::abort();
    if (failures == 1 && (!storeUrl.empty() || !webUrl.empty())) std::abort();  // nothing read past a fault
    return 0;
}
