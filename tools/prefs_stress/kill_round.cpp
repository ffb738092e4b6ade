/*
 * Forks a writer, kills it and judges what the file holds afterwards. The child sends each flushed
 * generation number through a pipe, and the parent keeps the last one as the lowest generation the
 * file may hold. After the kill the order matters: reap the child, drain the pipe, reopen through
 * PrefsStore, then close that store before the bare SQLite check. The writer and the two checkers
 * share the same key pattern, so a change to what runChild writes must be matched in checkContent
 * and in the row count of checkFile.
 */
#include "kill_round.hpp"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/prefs_key.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {
namespace {

constexpr int kPadKeys = 20;   // makes each flush a transaction of many rows
constexpr int kEraseEvery = 7; // generations that start with EraseAll
constexpr int kChildOpenFailed = 2;
constexpr int kChildFlushFailed = 3;

std::string generationText(int g) {
    return "generation " + std::to_string(g);
}

[[noreturn]] void runChild(const std::filesystem::path& file, int reportFd) {
    std::string notice;
    auto store = PrefsStore::Open(file, &notice);
    if (!store || !notice.empty()) {
        // _exit skips the stdio flush, so output the parent had buffered before the fork is not
        // printed a second time.
        _exit(kChildOpenFailed);
    }
    // Numbering resumes after the generation in the file; a new file reads as 0 and starts at 1.
    for (int g = store->ReadInt("gen") + 1;; ++g) {
        // The erase shares a flush with the writes below it, so a kill must leave either the old
        // keys or the new set, never an empty store.
        if (g % kEraseEvery == 0) {
            store->EraseAll();
        }
        store->WriteInt("gen", g);
        store->WriteFloat("genf", static_cast<float>(g) + 0.5f);
        store->WriteString("gens", generationText(g));
        store->WriteInt(prefsKey("k", g), g);
        for (int i = 0; i < kPadKeys; ++i) {
            store->WriteInt(prefsKey("pad", i), g);
        }
        store->Flush();
        if (!store->lastFlushError().empty()) {
            _exit(kChildFlushFailed);
        }
        // Reporting after the flush makes each number a promise that it can be found again. At
        // most one generation, the one just flushed, can be in the file without a report.
        if (write(reportFd, &g, sizeof g) != sizeof g) {
            _exit(0);
        }
    }
}

// Reads one report; false at end of stream or after the timeout.
bool readReport(int fd, int* generation, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    // A closed pipe also wakes poll; the read then returns 0 bytes and the size comparison turns
    // that into false.
    if (poll(&p, 1, timeoutMs) <= 0) {
        return false;
    }
    return read(fd, generation, sizeof *generation) == sizeof *generation;
}

std::string checkContent(const PrefsStore& store, int g) {
    auto fail = [g](const std::string& what) {
        return "generation " + std::to_string(g) + ": " + what;
    };
    if (store.ReadFloat("genf") != static_cast<float>(g) + 0.5f) {
        return fail("float key holds another generation");
    }
    if (store.ReadString("gens") != generationText(g)) {
        return fail("text key holds '" + store.ReadString("gens") + "'");
    }
    for (int i = 0; i < kPadKeys; ++i) {
        if (store.ReadInt(prefsKey("pad", i)) != g) {
            return fail("half-written flush: pad" + std::to_string(i) + " is " +
                        std::to_string(store.ReadInt(prefsKey("pad", i))));
        }
    }
    // Integer division finds the last generation that erased: for g = 16 it is 14. The loop then
    // runs from 7 to 16, expecting k7 to k13 to read as 0 and k14 to k16 to hold their own
    // numbers. Below generation 7 nothing has been erased, so every k key from 1 on must be there.
    const int lastErase = g / kEraseEvery * kEraseEvery;
    for (int j = std::max(1, lastErase - kEraseEvery); j <= g; ++j) {
        const int want = j >= lastErase ? j : 0;
        if (store.ReadInt(prefsKey("k", j)) != want) {
            return fail(want ? "flushed key k" + std::to_string(j) + " is missing"
                             : "erased key k" + std::to_string(j) + " came back");
        }
    }
    return {};
}

// A full integrity check and the row count, read with a bare connection after the store
// closed the file the orderly way.
std::string checkFile(const std::filesystem::path& file, int g) {
    sqlite3* db = nullptr;
    std::string failure;
    // Without the CREATE flag a missing file is an error instead of a new, empty database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        failure = "cannot reopen for the integrity check";
    }
    // The handle is captured by value, so this lambda has to come after the open. A failed
    // statement gives an empty string, which matches neither "ok" nor a row count.
    auto single = [db](const char* sql) {
        std::string out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
        return out;
    };
    if (failure.empty()) {
        if (std::string integrity = single("PRAGMA integrity_check"); integrity != "ok") {
            failure = "integrity check: " + integrity;
        }
    }
    const int lastErase = g / kEraseEvery * kEraseEvery;
    // Three gen keys, the pads, and one k key per generation since the last erase: g = 16 gives 3
    // + 20 + 3 = 26, and g = 5 gives 3 + 20 + 5 = 28.
    const int keys = 3 + kPadKeys + (g - std::max(lastErase, 1) + 1);
    if (failure.empty() && single("SELECT count(*) FROM prefs") != std::to_string(keys)) {
        failure = "expected " + std::to_string(keys) + " rows, found " +
                  single("SELECT count(*) FROM prefs");
    }
    sqlite3_close_v2(db);
    return failure;
}

} // namespace

KillRoundResult runKillRound(const std::filesystem::path& file, int expectedGeneration,
                             std::mt19937& rng) {
    KillRoundResult result;
    // Starting from the previous round's result means a round without reports still notices the
    // loss of older generations.
    result.reportedGeneration = expectedGeneration;
    int fds[2];
    if (pipe(fds) != 0) {
        result.failure = "pipe failed";
        return result;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        result.failure = "fork failed";
        return result;
    }
    if (child == 0) {
        close(fds[0]);
        runChild(file, fds[1]);
    }
    // While the parent held this write end, the pipe would never report end of stream and the
    // drain below would sit out its timeout.
    close(fds[1]);

    // A quarter of the rounds kill on a timer alone, which may hit the open itself; the
    // others wait for a few flushes and then kill somewhere inside the next ones.
    std::uniform_int_distribution<int> pick(0, 3);
    int reports = 0;
    if (pick(rng) == 0) {
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(rng)));
    } else {
        const int wanted = std::uniform_int_distribution<int>(1, 12)(rng);
        int g = 0;
        while (reports < wanted && readReport(fds[0], &g, 30000)) {
            result.reportedGeneration = g;
            ++reports;
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
    }
    // SIGKILL cannot be caught, so the child gets no chance to flush or close anything.
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Reports sent before the kill are still in the pipe. Leaving them unread would set the lower
    // bound too low and make valid later generations look impossible.
    for (int g = 0; readReport(fds[0], &g, 1000);) {
        result.reportedGeneration = g;
        ++reports;
    }
    close(fds[0]);
    result.killedBeforeReport = reports == 0;
    // The child's loop has no normal end, so any exit other than by signal fails the round.
    if (!WIFSIGNALED(status)) {
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.failure = code == kChildOpenFailed    ? "the child could not open the file cleanly"
                         : code == kChildFlushFailed ? "a flush in the child failed"
                                                     : "the child stopped by itself";
        return result;
    }

    std::string notice;
    {
        auto store = PrefsStore::Open(file, &notice);
        if (!store || !notice.empty()) {
            result.failure = "reopen after the kill: " + notice;
            return result;
        }
        const int g = result.foundGeneration = store->ReadInt("gen");
        // The generation in flight may have committed before it could be reported.
        if (g < result.reportedGeneration) {
            result.failure = "flushed generation " + std::to_string(result.reportedGeneration) +
                             " lost; the file holds " + std::to_string(g);
            return result;
        }
        if (g > result.reportedGeneration + 1) {
            result.failure =
                "the file holds generation " + std::to_string(g) + ", beyond what was written";
            return result;
        }
        // Generation 0 means no flush has landed yet, so there is no content to compare.
        if (g > 0) {
            result.failure = checkContent(*store, g);
        }
    }
    if (result.failure.empty() && result.foundGeneration > 0) {
        result.failure = checkFile(file, result.foundGeneration);
    }
    return result;
}

} // namespace hb
