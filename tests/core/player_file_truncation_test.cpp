#include <unistd.h>

#include <gtest/gtest.h>

#include "../platform/store/store_test_folder.hpp"
#include "core/first_run_defaults.hpp"
#include "core/prefs_keys.hpp"
#include "platform/store/prefs_key.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

// A player file as a real game leaves it: the first-run set, some progress, closed in order.
std::string realPlayerFile(const fs::path& file) {
    {
        std::string notice;
        auto store = PrefsStore::Open(file, &notice);
        EXPECT_TRUE(store) << notice;
        writeFirstRunDefaults(*store, 2500);
        for (int level = 0; level < 8; ++level) {
            store->WriteInt(prefsKey(keys::Star, level), 3);
            store->WriteFloat(prefsKey(keys::TruckMinutes, level), 1.0f);
            store->WriteFloat(prefsKey(keys::TruckSeconds, level), 12.5f);
        }
        store->WriteString(keys::username, "HAUL 42");
    }
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    return readBytes(file);
}

// A folder where a file written and removed thousands of times costs no disk syncs.
fs::path scratchFolder(const fs::path& fallback) {
    std::string pattern = "/dev/shm/hb-truncation-XXXXXX";
    if (fs::is_directory("/dev/shm") && mkdtemp(pattern.data())) {
        return pattern;
    }
    return fallback;
}

constexpr int kShards = 8; // run side by side by CTest

class PlayerFileTruncationTest : public testing::StoreTestFolder,
                                 public ::testing::WithParamInterface<int> {};

// Every length the file can be cut to is either an empty file (which is how a new file
// looks) or damage: kept aside byte for byte, one line, a fresh start. A cut file that opens
// with some of its values read back as zeros is the fault. Each shard takes every
// kShards-th length.
TEST_P(PlayerFileTruncationTest, EveryCutLengthIsDamageNeverAQuietlyChangedFile) {
    const std::string whole = realPlayerFile(file);
    std::string expected;
    {
        std::string notice;
        auto store = PrefsStore::Open(file, &notice);
        ASSERT_TRUE(store) << notice;
        EXPECT_EQ(notice, "");
        expected = store->dumpJson();
    }
    ASSERT_GE(whole.size(), 8192u); // at least two pages: a cut can fall inside the last one
    ASSERT_NE(expected, "{}");

    const fs::path scratch = scratchFolder(dir);
    int damaged = 0;
    int empty = 0;
    int lengths = 0;
    for (std::size_t length = static_cast<std::size_t>(GetParam()); length < whole.size();
         length += kShards) {
        ++lengths;
        const fs::path at = scratch / ("cut" + std::to_string(length));
        const fs::path cut = at / "prefs.db";
        fs::create_directories(at);
        const std::string bytes = whole.substr(0, length);
        writeBytes(cut, bytes);
        std::string notice;
        auto store = PrefsStore::Open(cut, &notice);
        ASSERT_TRUE(store) << length << ": " << notice;
        if (length == 0) {
            EXPECT_EQ(notice, "");
            ++empty;
        } else {
            ASSERT_NE(notice.find("was damaged"), std::string::npos) << length << ": " << notice;
            ASSERT_EQ(notice.find('\n'), std::string::npos);
            ++damaged;
            bool keptWhole = false;
            for (const auto& entry : fs::directory_iterator(at)) {
                if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) {
                    keptWhole = readBytes(entry.path()) == bytes;
                }
            }
            ASSERT_TRUE(keptWhole) << length;
        }
        ASSERT_EQ(store->dumpJson(), "{}") << length;
        store.reset();
        fs::remove_all(at);
    }
    if (scratch != dir) {
        fs::remove_all(scratch);
    }
    EXPECT_EQ(empty + damaged, lengths);
    std::cout << "truncation sweep, shard " << GetParam() << " of " << kShards << ": " << lengths
              << " of " << whole.size() << " lengths, " << damaged << " damaged and kept aside, "
              << empty << " empty (a new file), 0 accepted with changed values\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, PlayerFileTruncationTest, ::testing::Range(0, kShards));

} // namespace
} // namespace hb
