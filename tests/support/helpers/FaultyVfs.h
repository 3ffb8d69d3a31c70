// An SQLite VFS for tests that makes a save fail the way a player's machine can: a read-only file, a folder
// where no journal can be created, a disk that fills up. It wraps the default VFS; SqliteKeyValueStore opens
// through it by name (Options::vfs = FaultyVfs::kName). The fault in force is process-wide: set it before
// opening or writing, and set Fault::None when done (the test fixture does).
#pragma once

#include <sqlite3.h>

#include "engine/store/SqliteKeyValueStore.h"

#include <atomic>
#include <cstring>

namespace test_support {

class FaultyVfs {
public:
    static constexpr const char* kName = "dread-faulty";
    enum class Fault {
        None,
        ReadOnlyFile,    // the main file opens read-only, as a file without write permission does
        ReadOnlyFolder,  // no journal or WAL file can be created beside the save
        DiskFull,        // every write to any file fails with SQLITE_FULL
    };

    // Options that open a store through this VFS.
    static engine::SqliteKeyValueStore::Options options() {
        engine::SqliteKeyValueStore::Options o;
        o.vfs = kName;
        return o;
    }

    static void install() {
        static bool installed = false;
        if (installed) return;
        installed = true;
        base() = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs = *base();
        vfs.zName = kName;
        vfs.szOsFile = base()->szOsFile + static_cast<int>(sizeof(Wrapper));
        vfs.xOpen = &open;
        sqlite3_vfs_register(&vfs, 0);
    }
    // Atomic: the store's writer thread reads it.
    static std::atomic<Fault>& fault() {
        static std::atomic<Fault> current{Fault::None};
        return current;
    }

private:
    // The wrapper's own methods come first, the default VFS's file object right after.
    struct Wrapper {
        sqlite3_file base;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static_assert(sizeof(Wrapper) == sizeof(sqlite3_file));

    static sqlite3_vfs*& base() {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }
    static const sqlite3_io_methods*& realMethods() {
        static const sqlite3_io_methods* methods = nullptr;
        return methods;
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* wrapper = reinterpret_cast<Wrapper*>(file);
        wrapper->base.pMethods = nullptr;
        if (fault() == Fault::ReadOnlyFolder && (flags & SQLITE_OPEN_MAIN_DB) == 0 && (flags & SQLITE_OPEN_CREATE))
            return SQLITE_CANTOPEN;
        if (fault() == Fault::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB)) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        int rc = base()->xOpen(base(), name, wrapper->real(), flags, outFlags);
        if (wrapper->real()->pMethods) {
            static sqlite3_io_methods methods;
            if (!realMethods()) {
                realMethods() = wrapper->real()->pMethods;
                methods = *realMethods();
                methods.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
                methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                    return inner(f)->pMethods->xRead(inner(f), b, n, o);
                };
                methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                    if (fault() == Fault::DiskFull) return SQLITE_FULL;
                    return inner(f)->pMethods->xWrite(inner(f), b, n, o);
                };
                methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
                    return inner(f)->pMethods->xTruncate(inner(f), s);
                };
                methods.xSync = [](sqlite3_file* f, int fl) { return inner(f)->pMethods->xSync(inner(f), fl); };
                methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
                    return inner(f)->pMethods->xFileSize(inner(f), s);
                };
                methods.xLock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); };
                methods.xUnlock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); };
                methods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
                    return inner(f)->pMethods->xCheckReservedLock(inner(f), r);
                };
                methods.xFileControl = [](sqlite3_file* f, int op, void* a) {
                    return inner(f)->pMethods->xFileControl(inner(f), op, a);
                };
                methods.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
                methods.xDeviceCharacteristics = [](sqlite3_file* f) {
                    return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
                };
                methods.xShmMap = [](sqlite3_file* f, int p, int s, int e, void volatile** m) {
                    return inner(f)->pMethods->xShmMap(inner(f), p, s, e, m);
                };
                methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
                    return inner(f)->pMethods->xShmLock(inner(f), o, n, fl);
                };
                methods.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
                methods.xShmUnmap = [](sqlite3_file* f, int d) { return inner(f)->pMethods->xShmUnmap(inner(f), d); };
                methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                    return inner(f)->pMethods->xFetch(inner(f), o, n, p);
                };
                methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                    return inner(f)->pMethods->xUnfetch(inner(f), o, p);
                };
            }
            wrapper->base.pMethods = &methods;
        }
        return rc;
    }
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<Wrapper*>(f)->real(); }
};

}  // namespace test_support
