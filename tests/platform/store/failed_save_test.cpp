#include "failing_disk.hpp"
#include "platform/store/prefs_store.hpp"
#include "store_test_folder.hpp"

namespace hb {
namespace {

using Mode = testing::FailingDisk::Mode;

struct FailureCase {
    const char* name;
    Mode mode;
    const char* reason; // as SQLite words it
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

const FailureCase kFailures[] = {
    {"FullDisk", Mode::Full, "database or disk is full"},
    {"WriteError", Mode::WriteError, "disk I/O error"},
};

class FailedSaveTest : public testing::StoreTestFolder,
                       public ::testing::WithParamInterface<FailureCase> {
  protected:
    std::unique_ptr<PrefsStore> open() {
        std::string notice;
        auto store = PrefsStore::Open(file, &notice);
        EXPECT_TRUE(store) << notice;
        EXPECT_EQ(notice, "");
        return store;
    }

    testing::FailingDisk disk;
};

// While the disk refuses, every flush says why and keeps the changes; the first flush
// after the disk recovers saves them, and the file was never damaged on the way.
TEST_P(FailedSaveTest, FailureIsReportedKeptAndRetriedUntilItSaves) {
    auto store = open();
    store->WriteInt("Coins", 100);
    store->Flush();
    ASSERT_EQ(store->lastFlushError(), "");

    disk.setMode(GetParam().mode);
    store->WriteInt("Coins", 250);
    store->WriteString("username", "HAUL 42");
    store->Flush();
    EXPECT_GT(disk.failedCalls(), 0);
    const std::string& error = store->lastFlushError();
    EXPECT_EQ(error.rfind("could not save player data to " + file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_TRUE(store->hasUnflushedChanges());
    EXPECT_EQ(store->ReadInt("Coins"), 250);

    // The periodic flush retries at its interval and keeps failing while the disk does.
    store->flushIfDue(0.0);
    store->flushIfDue(PrefsStore::kFlushInterval);
    EXPECT_NE(store->lastFlushError(), "");

    disk.setMode(Mode::Working);
    store->flushIfDue(2 * PrefsStore::kFlushInterval);
    EXPECT_EQ(store->lastFlushError(), "");
    EXPECT_FALSE(store->hasUnflushedChanges());
    store.reset();

    auto again = open();
    EXPECT_EQ(again->ReadInt("Coins"), 250);
    EXPECT_EQ(again->ReadString("username"), "HAUL 42");
}

// A game that quits while the disk still refuses loses what it could not save, nothing
// more: the file holds the last good save and opens as a sound file.
TEST_P(FailedSaveTest, QuittingWhileItFailsKeepsTheLastGoodSave) {
    auto store = open();
    store->WriteInt("Coins", 100);
    store->Flush();
    disk.setMode(GetParam().mode);
    store->WriteInt("Coins", 250);
    store.reset(); // the closing flush fails as well
    disk.setMode(Mode::Working);

    auto again = open();
    EXPECT_EQ(again->ReadInt("Coins"), 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedSaveTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hb
