// Second process for the key-value store tests.
//   kv_roundtrip write FILE   writes the samples and commits them, then ends without closing the store (as a killed app would)
//   kv_roundtrip read FILE    exits 0 when every sample reads back as written; prints what differs otherwise
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/store/SqliteKeyValueStore.h"
#include "tests/support/helpers/KvSamples.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "write") != 0 && std::strcmp(argv[1], "read") != 0)) {
        std::fprintf(stderr, "usage: kv_roundtrip write|read FILE\n");
        return 2;
    }
    // Leaked on purpose in write mode: the process ends without the store's destructor running.
    auto* store = new engine::SqliteKeyValueStore(argv[2]);
    if (!store->ok()) {
        std::fprintf(stderr, "kv_roundtrip: %s\n", store->error().c_str());
        return 3;
    }
    if (std::strcmp(argv[1], "write") == 0) {
        test_support::writeKvSamples(*store);
        store->commit();  // the end of the frame that wrote them
        store->drain();   // and the writer has committed it: a kill from here on loses nothing
        std::_Exit(0);
    }
    auto problems = test_support::checkKvSamples(*store);
    for (const auto& problem : problems) std::fprintf(stderr, "kv_roundtrip: %s\n", problem.c_str());
    delete store;
    return problems.empty() ? 0 : 1;
}
