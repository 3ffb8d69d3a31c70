// The strings the game reads back from a save: the key registries ("|a|b") that New Game clears, and the
// history ("b|a|") that the back button walks. A save file may hold anything; reading it must not break,
// and what is read must be written back the same.
#include "FuzzQuiet.h"

#include <cstdlib>

#include "app/ServiceProvider.h"
#include "engine/app/ProcessState.h"
#include "engine/core/Director.h"
#include "engine/store/KeyValueStore.h"
#include "navigation/HistoryServiceImplSingletonImpl.h"
#include "save/DBService.h"
#include "save/HelperDb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first line is a registry, the rest the history.
    const size_t newline = text.find('\n');
    const std::string registry = text.substr(0, newline);
    const std::string history = newline == std::string::npos ? std::string() : text.substr(newline + 1);

    engine::KeyValueStore& store = engine::Director::instance().getKeyValueStore();
    store.setString(HelperDb::kBoolKeys, registry);
    const std::vector<std::string> keys = HelperDb::getKeys(HelperDb::kBoolKeys);
    HelperDb::onAddKey(HelperDb::kBoolKeys, "fuzz_key");
    HelperDb::onAddKey(HelperDb::kBoolKeys, "fuzz_key");
    const std::vector<std::string> after = HelperDb::getKeys(HelperDb::kBoolKeys);
    if (after.size() < keys.size()) std::abort();
    HelperDb::clear();

    auto db = ServiceProvider::getInstance().getDbService();
    db->setStringByKey(HistoryServiceImplSingletonImpl::kSaveKey, history);
    HistoryServiceImplSingletonImpl& stack = HistoryServiceImplSingletonImpl::getInstance();
    stack.load();
    const std::string saved = stack.toSaveString();
    db->setStringByKey(HistoryServiceImplSingletonImpl::kSaveKey, saved);
    stack.load();
    if (stack.toSaveString() != saved) std::abort();  // a history read back is written back the same
    engine::ProcessState::reset();
    return 0;
}
