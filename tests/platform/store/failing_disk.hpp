#pragma once

#include <sqlite3.h>

namespace hb::testing {

// Puts a thin layer under every SQLite file opened while it lives (it becomes the default
// file system layer and steps back on destruction), so that a test can make the player
// data file's disk fill up or fail under the real store.
class FailingDisk {
  public:
    enum class Mode {
        Working,
        Full,       // writes that would grow a file fail, as on a full disk
        WriteError, // every write and sync fails, as on a disk that is going
    };

    FailingDisk();
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    void setMode(Mode mode);
    int failedCalls() const;
};

} // namespace hb::testing
