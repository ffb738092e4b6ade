#include <functional>

#include "platform/store/prefs_store.hpp"
#include "platform/store/wal_scan.hpp"
#include "store_test_folder.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

constexpr int kGenerations = 40;

// The player data file and its log as a crash leaves them: 40 saved generations of one
// key, each its own commit, none folded into the file yet.
struct CrashedFiles {
    std::string database;
    std::string log;
};

CrashedFiles crashAfterFortySaves(const fs::path& file) {
    std::string notice;
    auto store = PrefsStore::Open(file, &notice);
    EXPECT_TRUE(store) << notice;
    for (int generation = 1; generation <= kGenerations; ++generation) {
        store->WriteInt("Generation", generation);
        store->Flush();
        EXPECT_EQ(store->lastFlushError(), "");
    }
    // Copied while the store still holds them: what a kill at this moment leaves.
    return {readBytes(file), readBytes(file.string() + "-wal")};
}

std::size_t frameOffset(const std::string& log, int frame) {
    const std::size_t frameSize = kWalFrameHeaderSize + scanWal(log).pageSize;
    return kWalHeaderSize + static_cast<std::size_t>(frame - 1) * frameSize;
}

struct LogCase {
    const char* name;
    std::function<void(std::string& log)> change;
    int generationRead; // 0: the files are damaged and kept aside
};

void PrintTo(const LogCase& c, std::ostream* os) {
    *os << c.name;
}

const LogCase kLogCases[] = {
    {"WholeLogIsRecovered", [](std::string&) {}, kGenerations},
    // A crash in the middle of writing the last save loses that save alone.
    {"TornLastFrameLosesOnlyTheLastSave", [](std::string& log) { log.resize(log.size() - 100); },
     kGenerations - 1},
    // The damaged frame holds one save; the 21 saves after it must not vanish with it.
    {"FlippedByteInTheMiddleIsDamage",
     [](std::string& log) { log[frameOffset(log, 21) + kWalFrameHeaderSize + 50] ^= 0x10; }, 0},
    {"FlippedFrameHeaderIsDamage", [](std::string& log) { log[frameOffset(log, 10) + 3] ^= 1; }, 0},
    {"DamagedLogHeaderIsDamage", [](std::string& log) { log[17] ^= 0x40; }, 0},
};

class DamagedLogTest : public testing::StoreTestFolder,
                       public ::testing::WithParamInterface<LogCase> {};

TEST_P(DamagedLogTest, LaterSavesAreNeverDroppedSilently) {
    const fs::path crashed = dir / "crashed" / "prefs.db";
    CrashedFiles files = crashAfterFortySaves(dir / "live" / "prefs.db");
    ASSERT_EQ(scanWal(files.log).frames, kGenerations + 2); // + the table's creation
    GetParam().change(files.log);
    fs::create_directories(crashed.parent_path());
    writeBytes(crashed, files.database);
    writeBytes(crashed.string() + "-wal", files.log);

    std::string notice;
    auto store = PrefsStore::Open(crashed, &notice);
    ASSERT_TRUE(store) << notice;
    const int expected = GetParam().generationRead;
    if (expected != 0) {
        EXPECT_EQ(notice, "");
        EXPECT_EQ(store->ReadInt("Generation"), expected);
        return;
    }
    EXPECT_NE(notice.find("was damaged (its log"), std::string::npos) << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    EXPECT_EQ(store->dumpJson(), "{}");
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(crashed.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.db.damaged-", 0) != 0) {
            continue;
        }
        const bool isLog = name.size() > 4 && name.substr(name.size() - 4) == "-wal";
        EXPECT_EQ(readBytes(entry.path()), isLog ? files.log : files.database) << name;
        EXPECT_NE(notice.find(entry.path().string()), std::string::npos) << notice;
        ++kept;
    }
    EXPECT_EQ(kept, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedLogTest, ::testing::ValuesIn(kLogCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hb
