/*
 * Puts a thin layer between SQLite and the real disk that can refuse writes on demand.
 * Constructing a FailingDisk registers the layer as SQLite's default VFS, so a database opened
 * afterwards without naming another one goes through it; destroying it gives the default back.
 * Each call is passed to the VFS below, except that writes, truncations, syncs and size hints
 * first look at the current mode. Mode and failure count sit in one static Layer, so all
 * FailingDisk objects and open files share them.
 */
#include "failing_disk.hpp"

#include <atomic>
#include <cstring>

namespace hb::testing {
namespace {

// SQLite keeps pointers to vfs and methods, so this object must stay where it is. The mode and the
// count are atomic, so a test can use them while another thread is inside a file call.
struct Layer {
    sqlite3_vfs vfs{};
    sqlite3_vfs* below = nullptr;
    sqlite3_io_methods methods{};
    std::atomic<FailingDisk::Mode> mode{FailingDisk::Mode::Working};
    std::atomic<int> failed{0};
};

// Built on first use and kept until the program ends, so the pointers held by SQLite stay valid
// after a FailingDisk is gone.
Layer& layer() {
    static Layer l;
    return l;
}

// Our file handle, with the real one right behind it in the same allocation.
struct File {
    // Must stay the first member: SQLite passes a pointer to it, and real() casts that back to
    // File.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real();
}

// Returns true so that a caller can count the failure, set the code and report the refusal in one
// expression.
bool fail(int* rc, int code) {
    ++layer().failed;
    *rc = code;
    return true;
}

// Whether this write must fail in the current mode; *rc then holds the error.
bool refused(sqlite3_file* f, sqlite3_int64 end, int* rc) {
    switch (layer().mode.load()) {
    case FailingDisk::Mode::Working:
        return false;
    case FailingDisk::Mode::WriteError:
        return fail(rc, SQLITE_IOERR_WRITE);
    case FailingDisk::Mode::Full: {
        sqlite3_int64 size = 0;
        real(f)->pMethods->xFileSize(real(f), &size);
        // A full disk still takes writes inside the present size. In a file of 8192 bytes, 4096
        // bytes at offset 4096 end at 8192 and pass, while the same write at 8192 would end at
        // 12288 and is refused.
        return end > size && fail(rc, SQLITE_FULL);
    }
    }
    return false;
}

int xClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
// Reads pass in every mode, so data saved earlier stays readable while writes fail.
int xRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 at) {
    return real(f)->pMethods->xRead(real(f), out, amount, at);
}
int xWrite(sqlite3_file* f, const void* in, int amount, sqlite3_int64 at) {
    int rc = SQLITE_OK;
    if (refused(f, at + amount, &rc)) {
        return rc;
    }
    return real(f)->pMethods->xWrite(real(f), in, amount, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    int rc = SQLITE_OK;
    // The new size is taken as the end of the write: on a full disk shrinking passes and growing
    // is refused, while a write error refuses both.
    if (refused(f, size, &rc)) {
        return rc;
    }
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    // A full disk can still sync what it already holds, so only the write error mode fails here.
    if (layer().mode.load() == FailingDisk::Mode::WriteError) {
        ++layer().failed;
        return SQLITE_IOERR_FSYNC;
    }
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    // A size hint grows the file behind the writes' back.
    if (op == SQLITE_FCNTL_SIZE_HINT) {
        int rc = SQLITE_OK;
        // The argument is the size the file is expected to reach. Passing it on unchecked could
        // enlarge the file, and later writes would then fit within its size despite a full disk.
        if (refused(f, *static_cast<sqlite3_int64*>(arg), &rc)) {
            return rc;
        }
    }
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// The shared memory calls carry the index of the write-ahead log. They are passed on in every
// mode, so failures come from the files themselves.
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 at, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), at, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), at, page);
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    Layer& l = layer();
    // Clears our part of the handle. pMethods stays null unless the real file has methods, and
    // SQLite calls xClose only when it is set, so a failed open is not closed twice.
    std::memset(f, 0, sizeof(File));
    const int rc = l.below->xOpen(l.below, name, real(f), flags, outFlags);
    if (real(f)->pMethods) {
        // Offer no more of the interface than the file below has.
        l.methods.iVersion = real(f)->pMethods->iVersion;
        f->pMethods = &l.methods;
    }
    return rc;
}

// Everything about names, time and randomness is the layer below's.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return layer().below->xDelete(layer().below, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return layer().below->xAccess(layer().below, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return layer().below->xFullPathname(layer().below, name, size, out);
}
int xRandomness(sqlite3_vfs*, int size, char* out) {
    return layer().below->xRandomness(layer().below, size, out);
}
int xSleep(sqlite3_vfs*, int micros) {
    return layer().below->xSleep(layer().below, micros);
}
int xCurrentTime(sqlite3_vfs*, double* out) {
    return layer().below->xCurrentTime(layer().below, out);
}
int xGetLastError(sqlite3_vfs*, int size, char* out) {
    return layer().below->xGetLastError(layer().below, size, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return layer().below->xCurrentTimeInt64(layer().below, out);
}

void build(Layer& l) {
    // Has to run before our layer is registered. Afterwards the default would be this layer
    // itself, and each call would forward to itself without end.
    l.below = sqlite3_vfs_find(nullptr);
    l.vfs.iVersion = 2;
    // SQLite allocates this many bytes for each handle, so it must cover our File and the real
    // handle behind it.
    l.vfs.szOsFile = static_cast<int>(sizeof(File)) + l.below->szOsFile;
    l.vfs.mxPathname = l.below->mxPathname;
    l.vfs.zName = "hb-failing-disk";
    l.vfs.xOpen = xOpen;
    l.vfs.xDelete = xDelete;
    l.vfs.xAccess = xAccess;
    l.vfs.xFullPathname = xFullPathname;
    l.vfs.xRandomness = xRandomness;
    l.vfs.xSleep = xSleep;
    l.vfs.xCurrentTime = xCurrentTime;
    l.vfs.xGetLastError = xGetLastError;
    l.vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    sqlite3_io_methods& m = l.methods;
    m.xClose = xClose;
    m.xRead = xRead;
    m.xWrite = xWrite;
    m.xTruncate = xTruncate;
    m.xSync = xSync;
    m.xFileSize = xFileSize;
    m.xLock = xLock;
    m.xUnlock = xUnlock;
    m.xCheckReservedLock = xCheckReservedLock;
    m.xFileControl = xFileControl;
    m.xSectorSize = xSectorSize;
    m.xDeviceCharacteristics = xDeviceCharacteristics;
    m.xShmMap = xShmMap;
    m.xShmLock = xShmLock;
    m.xShmBarrier = xShmBarrier;
    m.xShmUnmap = xShmUnmap;
    m.xFetch = xFetch;
    m.xUnfetch = xUnfetch;
}

} // namespace

FailingDisk::FailingDisk() {
    Layer& l = layer();
    // Built once per program, and later objects reuse it. The mode and the count start anew each
    // time, so one test's failures do not reach the next.
    if (!l.below) {
        build(l);
    }
    l.mode = Mode::Working;
    l.failed = 0;
    sqlite3_vfs_register(&l.vfs, 1);
}

FailingDisk::~FailingDisk() {
    Layer& l = layer();
    // Files still open on this layer keep using its methods, so they must go back to working
    // normally.
    l.mode = Mode::Working;
    sqlite3_vfs_unregister(&l.vfs);
    // Registering a known VFS again is allowed, and the 1 makes it the default once more.
    sqlite3_vfs_register(l.below, 1);
}

// Takes effect on files that are already open, since each call looks the mode up anew.
void FailingDisk::setMode(Mode mode) {
    layer().mode = mode;
}

// Counts from construction; changing the mode does not reset it.
int FailingDisk::failedCalls() const {
    return layer().failed;
}

} // namespace hb::testing
