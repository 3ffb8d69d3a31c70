// The one owner of process-wide state. Every singleton of the engine and of the game keeps its
// `Instance()`/`getInstance()`/`instance()` name, but its object lives here: built on first use, remembered
// in the order the builds finished, destroyed in the reverse order by reset() and again at process exit.
//
// Joining it is the body of the accessor, one line, so there is no list to remember:
//
//     ZoomZoneState& ZoomZoneState::Instance() {
//         return engine::ProcessState::get<ZoomZoneState>([] { return new ZoomZoneState(); });
//     }
//
// The build is written inside the accessor, so a private constructor is reachable from it; it may take
// arguments or do more (DataGame reads the content there). get<T>() alone builds with `new T()`. T is the
// object's own class: wrap a plain type (a std::function, a random engine) in a struct of the file's own, so
// that two files never share one object by accident.
//
// Never write `static T object;` in an accessor: such an object outlives reset() and leaks one game's
// state into the next.
//
// Order: an object whose constructor asks for another one finishes after it, so it is destroyed before it.
// A destructor may therefore use what its constructor used (the singletons that save at exit write through
// the service provider they fetched while being built). A destructor that asks for an object already gone
// gets a fresh one, which is destroyed in the same pass.
//
// reset() starts a fresh game in the same process: after it every accessor builds a new object, exactly as
// in a new process. References obtained before a reset dangle after it; keep none across one. Single
// threaded, as the game is. What is process configuration rather than state (the log sink, the test
// harness's failure reporter, id counters that must stay unique for the process's life) stays outside.
#pragma once

#include <cstddef>
#include <typeinfo>

namespace engine {

class ProcessState {
public:
    template <class T>
    static T& get() {
        return get<T>([] { return new T(); });
    }

    // `build` returns a `T*` from new; the store owns it from then on.
    template <class T, class Build>
    static T& get(Build&& build) {
        if (!Slot<T>::object) {
            T* built = build();
            Slot<T>::object = built;
            remember(Entry{reinterpret_cast<void**>(&Slot<T>::object), &destroy<T>, typeid(T).name()});
        }
        return *Slot<T>::object;
    }

    // True once T has been built and not destroyed since (a check that builds nothing).
    template <class T>
    static bool has() {
        return Slot<T>::object != nullptr;
    }

    // Destroys every object in the reverse order of their builds; the next use of any accessor builds anew.
    static void reset();
    // How many objects the store holds now.
    static std::size_t size();

private:
    friend class ProcessStateList;
    struct Entry {
        void** slot;
        void (*destroy)(void*);
        const char* typeName;
    };
    template <class T>
    struct Slot {
        static inline T* object = nullptr;
    };
    template <class T>
    static void destroy(void* object) {
        delete static_cast<T*>(object);
    }
    static void remember(Entry entry);
};

}  // namespace engine
