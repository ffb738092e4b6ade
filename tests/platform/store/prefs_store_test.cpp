/*
 * Checks the key-value store both in memory, built with the plain constructor, and on a database
 * file in a temporary folder. The file tests write through one store, let it flush or be
 * destroyed, and read the result through another. A file held by one store is refused to a second,
 * so the first has to be gone before the next one opens, which is why many tests wrap it in a
 * block. Further tests cover the text forms, the process-wide store and the default path taken
 * from the environment.
 */
#include "platform/store/prefs_store.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "store_test_folder.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

class PrefsStoreTest : public testing::StoreTestFolder {
  protected:
    // The notice starts as "unset", so the check for "" also proves that Open cleared it. EXPECT
    // is used because gtest's ASSERT macros cannot leave a function that returns a value; after a
    // failure the caller may therefore get a null pointer.
    std::unique_ptr<PrefsStore> open() {
        std::string notice = "unset";
        auto store = PrefsStore::Open(file, &notice);
        EXPECT_TRUE(store) << notice;
        EXPECT_EQ(notice, "");
        return store;
    }
};

TEST(PrefsStoreMemory, AbsentKeysAndKeysOfAnotherTypeReadAsDefaults) {
    PrefsStore store;
    EXPECT_EQ(store.ReadInt("Coins"), 0);
    EXPECT_EQ(store.ReadInt("Coins", 17), 17);
    EXPECT_EQ(store.ReadFloat("TruckMinutes0"), 0.0f);
    EXPECT_EQ(store.ReadString("username"), "");

    store.WriteInt("k", 5);
    EXPECT_EQ(store.ReadInt("k"), 5);
    // The stored 5 is not converted: reads of another type give their default, as if the key were
    // absent.
    EXPECT_EQ(store.ReadFloat("k"), 0.0f);
    EXPECT_EQ(store.ReadString("k"), "");

    store.WriteString("k", "five"); // another type replaces the value
    EXPECT_EQ(store.ReadString("k"), "five");
    EXPECT_EQ(store.ReadInt("k", -1), -1);

    store.WriteFloat("k", 5.5f);
    EXPECT_EQ(store.ReadFloat("k"), 5.5f);
    EXPECT_EQ(store.ReadString("k"), "");
    EXPECT_EQ(store.ReadInt("k"), 0);
    EXPECT_EQ(store.ReadInt("K"), 0); // keys are case-sensitive
}

TEST_F(PrefsStoreTest, FlushedValuesSurviveReopenWithTheirTypes) {
    {
        auto store = open();
        // The smallest 32-bit int, written as a subtraction because the literal 2147483648 does
        // not fit an int.
        store->WriteInt("Coins", -2147483647 - 1);
        store->WriteFloat("TruckSeconds3", 20.5f);
        store->WriteString("username", "34 HB 2024");
        store->WriteString("Truck0", "was text");
        // Replaces the text under the same key before any flush, so the reopened store must find
        // the int 3 and no string.
        store->WriteInt("Truck0", 3);
        store->Flush();
        EXPECT_FALSE(store->hasUnflushedChanges());
        EXPECT_EQ(store->lastFlushError(), "");
    }
    auto store = open();
    EXPECT_EQ(store->ReadInt("Coins"), -2147483647 - 1);
    EXPECT_EQ(store->ReadFloat("TruckSeconds3"), 20.5f);
    EXPECT_EQ(store->ReadString("username"), "34 HB 2024");
    EXPECT_EQ(store->ReadInt("Truck0"), 3);
    EXPECT_EQ(store->ReadString("Truck0"), "");
}

TEST_F(PrefsStoreTest, DestructionFlushesWhatChanged) {
    {
        auto store = open();
        store->WriteInt("LevelXP", 9);
        store->Flush();
        store->WriteInt("LevelXP", 10); // not flushed: an orderly exit must keep it
        store->WriteFloat("TruckMinutes1", 1.25f);
    }
    auto store = open();
    EXPECT_EQ(store->ReadInt("LevelXP"), 10);
    EXPECT_EQ(store->ReadFloat("TruckMinutes1"), 1.25f);
}

TEST_F(PrefsStoreTest, EraseAllReachesTheFile) {
    {
        auto store = open();
        store->WriteInt("Coins", 100);
        store->WriteString("username", "x");
        store->Flush();
        store->EraseAll();
        EXPECT_EQ(store->ReadInt("Coins"), 0);
        EXPECT_TRUE(store->hasUnflushedChanges());
        store->Flush();
    }
    // The temporary store dies at the end of this statement and so frees the file for the open()
    // below.
    EXPECT_EQ(open()->dumpJson(), "{}");
    {
        auto store = open();
        store->WriteInt("old", 1);
        store->Flush();
        store->EraseAll();
        // The erase has to take effect before this row; the other way round it would wipe "new"
        // too and the dump would be {}.
        store->WriteInt("new", 2); // left for the orderly exit, together with the erase
    }
    EXPECT_EQ(open()->dumpJson(), R"({"new":2})");
}

TEST_F(PrefsStoreTest, FlushIfDueWaitsTheIntervalSinceTheLastFlush) {
    auto store = open();
    store->flushIfDue(10.0); // the first call only starts the clock
    store->WriteInt("a", 1);
    // 1.9 after the start at 10.0 is too early; at 12.0 exactly 2.0 have passed, and that already
    // counts as due.
    store->flushIfDue(11.9);
    EXPECT_TRUE(store->hasUnflushedChanges());
    store->flushIfDue(12.0);
    EXPECT_FALSE(store->hasUnflushedChanges());

    store->WriteInt("a", 2);
    store->flushIfDue(13.0);
    EXPECT_TRUE(store->hasUnflushedChanges());
    store->Flush(); // an explicit flush restarts the interval at the next call
    store->WriteInt("a", 3);
    // Starts the clock anew after the explicit flush: 16.0 is 1.5 later and too early, 16.5 is 2.0
    // later and writes.
    store->flushIfDue(14.5);
    store->flushIfDue(16.0);
    EXPECT_TRUE(store->hasUnflushedChanges());
    store->flushIfDue(16.5);
    EXPECT_FALSE(store->hasUnflushedChanges());

    // With nothing to write the clock keeps running, so a late change goes out at once.
    store->flushIfDue(30.0);
    store->WriteInt("a", 4);
    // The last flush was at 16.5, so 13.6 have passed. Had the idle call at 30.0 restarted the
    // clock, only 0.1 would count and the change would wait.
    store->flushIfDue(30.1);
    EXPECT_FALSE(store->hasUnflushedChanges());
    store.reset();
    EXPECT_EQ(open()->ReadInt("a"), 4);
}

TEST(PrefsStoreFormat, ConsoleShowsEachTypeInItsOwnForm) {
    PrefsStore store;
    store.WriteInt("i", -42);
    store.WriteFloat("half", 20.5f);
    store.WriteFloat("tenth", 0.1f);
    store.WriteFloat("whole", 3.0f);
    store.WriteFloat("big", 1e20f);
    store.WriteString("s", "Haul Bay = 1");
    struct Case {
        const char* key;
        const char* entry;
    };
    for (const Case& c : {Case{"i", "i=-42"}, Case{"half", "half=20.5"}, Case{"tenth", "tenth=0.1"},
                          Case{"whole", "whole=3"}, Case{"big", "big=1e+20"},
                          Case{"s", "s=Haul Bay = 1"}, Case{"none", "none=<absent>"}}) {
        EXPECT_EQ(store.formatEntry(c.key), c.entry);
    }
    EXPECT_EQ(store.formatValue("none"), std::nullopt);
    EXPECT_EQ(store.formatValue("tenth"), "0.1");
}

TEST(PrefsStoreFormat, JsonDumpIsOneSortedLineWithTypedValues) {
    PrefsStore store;
    // The space after each hex escape ends it, since an escape swallows all hex digits that
    // follow, "bad" included. The pair C3 A7 is valid UTF-8 and stays as it is; a lone FF is not
    // and comes out as U+FFFD.
    store.WriteString("b", "quote\" slash\\ line\n tab\t bell\x07 \xC3\xA7 bad\xFF");
    store.WriteInt("a", 7);
    store.WriteFloat("c", 3.0f);
    store.WriteFloat("d", 0.1f);
    // JSON has no number for infinity, so the dump holds null.
    store.WriteFloat("e", std::numeric_limits<float>::infinity());
    const std::string dump = store.dumpJson();
    EXPECT_EQ(dump, "{\"a\":7,\"b\":\"quote\\\" slash\\\\ line\\n tab\\t bell\\u0007 \xC3\xA7 "
                    "bad\\ufffd\",\"c\":3.0,\"d\":0.1,\"e\":null}");
    const auto parsed = nlohmann::json::parse(dump);
    EXPECT_TRUE(parsed["a"].is_number_integer());
    EXPECT_TRUE(parsed["c"].is_number_float());
    EXPECT_EQ(PrefsStore().dumpJson(), "{}");
}

TEST_F(PrefsStoreTest, ProcessWideStoreFallsBackToMemoryAndFlushesWhenReplaced) {
    // Drops a store that an earlier test in this process may have installed.
    PrefsStore::Install(nullptr);
    EXPECT_FALSE(PrefsStore::Get().isPersistent());
    PrefsStore::Get().WriteInt("Coins", 1);
    EXPECT_EQ(PrefsStore::Get().ReadInt("Coins"), 1);

    PrefsStore::Install(open());
    EXPECT_TRUE(PrefsStore::Get().isPersistent());
    // The 1 written to the memory store is not carried over into the file's store.
    EXPECT_EQ(PrefsStore::Get().ReadInt("Coins"), 0);
    PrefsStore::Get().WriteInt("Coins", 250);
    PrefsStore::Install(nullptr); // the file's store closes with a flush
    EXPECT_FALSE(PrefsStore::Get().isPersistent());
    EXPECT_EQ(open()->ReadInt("Coins"), 250);
}

TEST_F(PrefsStoreTest, OpenReportsADamagedFileAndStartsEmpty) {
    testing::writeBytes(file, std::string(4096, 'x'));
    std::string notice;
    auto store = PrefsStore::Open(file, &notice);
    ASSERT_TRUE(store);
    EXPECT_NE(notice.find("was damaged"), std::string::npos) << notice;
    EXPECT_EQ(store->dumpJson(), "{}");
}

TEST_F(PrefsStoreTest, OpenRefusesAFileAnotherStoreHolds) {
    auto first = open();
    std::string notice;
    EXPECT_EQ(PrefsStore::Open(file, &notice), nullptr);
    EXPECT_NE(notice.find("in use"), std::string::npos) << notice;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // Copies the old value, because setenv may invalidate the memory getenv pointed to. The name
    // is kept as a bare pointer and must outlive the object, as string literals do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    // Empty when the variable was not set at all, which differs from being set to ""; the
    // destructor then unsets it.
    std::optional<std::string> old_;
};

TEST(PrefsStorePath, DefaultPathFollowsTheDataHomeVariable) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/games/data");
        EXPECT_EQ(PrefsStore::DefaultPath(), fs::path("/srv/games/data/haulbay/prefs.db"));
    }
    // An empty or relative value counts as not set, so the path falls back to the one under HOME.
    for (const char* ignored : {"", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(PrefsStore::DefaultPath(),
                  fs::path("/home/player/.local/share/haulbay/prefs.db"));
    }
}

} // namespace
} // namespace hb
