#include "engine/app/ProcessState.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// A destructor that asks for an object already destroyed gets a fresh one, destroyed in the same pass; a
// pass that keeps finding new objects means two destructors keep rebuilding each other.
constexpr std::size_t kMaxRebuildsPerPass = 1000;

}  // namespace

// The list itself is built on first use and destroys its objects when the process exits, so objects that
// were never built cost nothing and the order of other static objects does not matter.
class ProcessStateList {
public:
    static ProcessStateList& instance() {
        static ProcessStateList list;
        return list;
    }
    ~ProcessStateList() { destroyAll(); }

    std::vector<ProcessState::Entry> entries;

    void destroyAll() {
        std::size_t destroyed = 0;
        std::size_t initial = entries.size();
        while (!entries.empty()) {
            ProcessState::Entry last = entries.back();
            entries.pop_back();
            void* object = *last.slot;
            // The slot is cleared once the destructor has run: during it, the object's own accessor still
            // answers with the object, as a function-local static would.
            last.destroy(object);
            *last.slot = nullptr;
            if (++destroyed > initial + kMaxRebuildsPerPass) {
                std::fprintf(stderr, "ProcessState: destructors keep rebuilding each other (last: %s)\n",
                             last.typeName);
                std::abort();
            }
        }
    }
};

void ProcessState::remember(Entry entry) { ProcessStateList::instance().entries.push_back(entry); }

void ProcessState::reset() { ProcessStateList::instance().destroyAll(); }

std::size_t ProcessState::size() { return ProcessStateList::instance().entries.size(); }

}  // namespace engine
