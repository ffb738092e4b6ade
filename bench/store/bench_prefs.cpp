// Player data costs against their bare baselines: a read against a bare hash-map lookup,
// and a flush of 100 changed keys against one bare SQLite transaction writing the same rows
// with the same pragmas, in the same folder.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/store/player_db_schema.hpp"
#include "platform/store/prefs_key.hpp"
#include "platform/store/prefs_store.hpp"

namespace {

namespace fs = std::filesystem;

// Measures reads and flushes of the preference store next to the same work done directly on an
// unordered_map and on SQLite. Each pair shares its key lists, so the two sides differ in the code
// under test and not in the data. The flush pair writes its databases into one temporary folder,
// made on the first call here and deleted at the end of main. RatioReporter collects one time per
// benchmark function, and printRatio divides the pairs and judges them against a target.
fs::path benchDir() {
    static const fs::path dir = [] {
        const char* chosen = std::getenv("HB_BENCH_DIR");
        std::string pattern = ((chosen && *chosen) ? fs::path(chosen) : fs::temp_directory_path()) /
                              "hb-bench-XXXXXX";
        // mkdtemp replaces the six X's inside the string itself, so pattern holds the real folder
        // name afterwards. The X's must stay at the very end of the name.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        return fs::path(pattern);
    }();
    return dir;
}

// The keys of a played game: the first-run set, parts of ten trucks, stars and best times
// of 60 levels; and the keys a frame typically reads.
std::vector<std::string> playedGameKeys() {
    // 269 keys in all: 9 here, 8 for each of 10 trucks, and 3 for each of 60 levels.
    std::vector<std::string> keys = {"FirstRun",      "CarLevelNum",  "BusLevelNum",
                                     "TruckLevelNum", "AmbientSound", "Sea",
                                     "Coins",         "LevelXP",      "TruckID"};
    for (int truck = 0; truck < 10; ++truck) {
        for (const char* family : {"Ring", "Exhaust", "Guard", "Horn", "Roof", "Rings"}) {
            keys.push_back(hb::prefsKey(truck, family, 0));
        }
        keys.push_back(hb::prefsKey("TruckColor", truck));
        keys.push_back(hb::prefsKey("Truck", truck));
    }
    for (int level = 0; level < 60; ++level) {
        keys.push_back(hb::prefsKey("Star", level));
        keys.push_back(hb::prefsKey("TruckMinutes", level));
        keys.push_back(hb::prefsKey("TruckSeconds", level));
    }
    return keys;
}

std::vector<std::string> readKeys() {
    std::vector<std::string> keys;
    // Odd i cycles through trucks 1, 3, 5, 7 and 9; even i asks for stars 0 to 62. Stars 60 and 62
    // lie past the 60 levels in playedGameKeys. The count must stay 64, because the read loops
    // wrap with & 63.
    for (int i = 0; i < 64; ++i) {
        keys.push_back(i % 2 ? hb::prefsKey(i % 10, "Exhaust", 0) : hb::prefsKey("Star", i));
    }
    return keys;
}

void BM_ReadInt_PrefsStore(benchmark::State& state) {
    hb::PrefsStore store;
    for (const auto& key : playedGameKeys()) {
        store.WriteInt(key, 3);
    }
    const auto keys = readKeys();
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index without a division: i = 64 reads key 0 again. DoNotOptimize
        // keeps the compiler from dropping a read whose result is unused.
        benchmark::DoNotOptimize(store.ReadInt(keys[i++ & 63]));
    }
}
BENCHMARK(BM_ReadInt_PrefsStore);

// The baseline must keep the same keys, value and read order as BM_ReadInt_PrefsStore, or the
// ratio stops being about the store.
void BM_ReadInt_BareMap(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    for (const auto& key : playedGameKeys()) {
        map.emplace(key, 3);
    }
    const auto keys = readKeys();
    std::size_t i = 0;
    for (auto _ : state) {
        auto it = map.find(keys[i++ & 63]);
        benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
    }
}
BENCHMARK(BM_ReadInt_BareMap);

constexpr int kChangedKeys = 100;

std::vector<std::string> flushKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kChangedKeys; ++i) {
        keys.push_back(hb::prefsKey(i, "Exhaust", 0));
    }
    return keys;
}

// Each run starts from a new file; Google Benchmark calls a function several times.
fs::path freshFile(const char* name) {
    const fs::path file = benchDir() / name;
    std::error_code ec;
    // SQLite keeps its write-ahead log, shared memory and rollback journal beside the database
    // under these suffixes. One left from an earlier run must not meet the new file. Files that do
    // not exist are no error here.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::remove(file.string() + suffix, ec);
    }
    return file;
}

void BM_Flush100_PrefsStore(benchmark::State& state) {
    const fs::path file = freshFile("ours.db");
    std::string notice;
    auto store = hb::PrefsStore::Open(file, &notice);
    if (!store) {
        state.SkipWithError(notice.c_str());
        return;
    }
    const auto keys = flushKeys();
    int value = 0;
    for (auto _ : state) {
        // A new number each pass, so all 100 keys differ from what the previous pass wrote.
        ++value;
        for (const auto& key : keys) {
            store->WriteInt(key, value);
        }
        // The clock starts after the writes, so the reported time is Flush alone.
        const auto start = std::chrono::steady_clock::now();
        store->Flush();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (!store->lastFlushError().empty()) {
        state.SkipWithError(store->lastFlushError().c_str());
    }
}
// Manual time makes the benchmark report what SetIterationTime was given; otherwise the WriteInt
// loop would count too.
BENCHMARK(BM_Flush100_PrefsStore)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Flush100_BareSqlite(benchmark::State& state) {
    const fs::path file = freshFile("bare.db");
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    for (const char* sql : {hb::player_db::kLockingPragma, hb::player_db::kJournalPragma,
                            hb::player_db::kSyncPragma, hb::player_db::kCreateSchema}) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            // The message belongs to the connection, so it is read before the close.
            state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_close(db);
            return;
        }
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, hb::player_db::kUpsert, -1, &upsert, nullptr);
    const auto keys = flushKeys();
    int value = 0;
    for (auto _ : state) {
        ++value;
        const auto start = std::chrono::steady_clock::now();
        // One transaction around all the rows; without it each upsert would commit on its own.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& key : keys) {
            // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so keys must outlive
            // the step.
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 3, value);
            sqlite3_step(upsert);
            // A stepped statement must be reset before new values can be bound to it.
            sqlite3_reset(upsert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Finalized first, since sqlite3_close refuses a connection that still has open statements.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_Flush100_BareSqlite)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colour codes go out only when stdout is a terminal, so piped output stays plain text.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Leaves out aggregates and failed runs; a failed benchmark then has no entry and
            // printRatio calls it not measured. function_name has no option suffixes, so main can
            // look it up by the plain function name.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Both times must be in the same unit, since they are divided as they stand. With a target of 1.3,
// 300 against 250 gives 1.20x and "ok", and 350 against 250 gives 1.40x and "OVER TARGET". The
// verdict is only printed; the exit code does not change.
void printRatio(const RatioReporter& r, const char* what, const char* ours, const char* base,
                double target) {
    auto a = r.times.find(ours), b = r.times.find(base);
    if (a == r.times.end() || b == r.times.end() || b->second <= 0) {
        std::printf("%-34s not measured\n", what);
        return;
    }
    const double ratio = a->second / b->second;
    std::printf("%-34s %.2fx (target within %.1fx) %s\n", what, ratio, target,
                ratio <= target ? "ok" : "OVER TARGET");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    std::printf("flush files in %s\n", benchDir().c_str());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\nratios (ours / baseline):\n");
    printRatio(reporter, "ReadInt / unordered_map lookup:", "BM_ReadInt_PrefsStore",
               "BM_ReadInt_BareMap", 2.0);
    printRatio(reporter, "Flush 100 keys / bare transaction:", "BM_Flush100_PrefsStore",
               "BM_Flush100_BareSqlite", 1.3);
    std::error_code ec;
    // Runs after the benchmarks have closed their databases; a failed delete is ignored.
    fs::remove_all(benchDir(), ec);
    return 0;
}
