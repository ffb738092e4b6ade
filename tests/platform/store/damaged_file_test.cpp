/*
 * Damages player data files in many ways and checks that opening them loses nothing: the old bytes
 * are moved aside unchanged, a one-line notice tells where, and a working file takes their place.
 * Each damage case builds its file at the fixture's path, the test records the bytes, opens the
 * file through SqliteBackend or PrefsStore, and compares what was kept. Files that are unsound
 * start again empty, while files that are sound but cannot be written have their values carried
 * over. Both groups reopen the new file at the end to see that it opens without a notice and holds
 * what was saved.
 */
#include <functional>
#include <map>
#include <random>

#include <sqlite3.h>

#include "platform/store/prefs_store.hpp"
#include "platform/store/sqlite_backend.hpp"
#include "store_test_folder.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

// The seed fixes the bytes, since the standard defines the mt19937 sequence, so a failing case
// fails the same way on every run.
std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(rng());
    }
    return bytes;
}

// A real player data file with enough rows to span several pages.
void makeRealFile(const fs::path& file) {
    auto opened = SqliteBackend::open(file);
    ASSERT_TRUE(opened.backend) << opened.notice;
    // The batch stores the address of each value, so all rows must be in place before the second
    // loop takes any address. Filling both in one loop would leave dangling pointers when the
    // vector grows.
    std::vector<std::pair<std::string, StoredValue>> rows;
    for (int i = 0; i < 400; ++i) {
        // The values alone come to 16,000 bytes. The letter repeats every 26 rows, so key0 and
        // key26 both hold a row of a's.
        rows.emplace_back("key" + std::to_string(i),
                          std::string(40, static_cast<char>('a' + i % 26)));
    }
    StoreBatch batch;
    for (const auto& [key, value] : rows) {
        batch.rows.push_back({key, &value});
    }
    std::string error;
    ASSERT_TRUE(opened.backend->write(batch, &error)) << error;
}

// Renames one key in place, same length, so that the rows are no longer in key order: the
// pages stay well formed and only a check of the key order sees it.
void putKeysOutOfOrder(const fs::path& file) {
    std::string bytes = readBytes(file);
    // SQLite stores the columns of a row back to back, so the key is directly followed by its type
    // name. Searching for both finds the row itself and not some other mention of the key.
    const auto at = bytes.find("key100string");
    ASSERT_NE(at, std::string::npos);
    // Both names are six bytes long, so no length or offset in the page changes. key900 now stands
    // before key101, although it sorts after it.
    bytes.replace(at, 6, "key900");
    writeBytes(file, bytes);
}

// Works on raw bytes, so the database must be closed first. An offset beyond the end throws
// instead of growing the file.
void setHeaderByte(const fs::path& file, std::size_t offset, char value) {
    std::string bytes = readBytes(file);
    bytes.at(offset) = value;
    writeBytes(file, bytes);
}

// Goes straight to SQLite, past the backend and its checks, to make contents the backend itself
// would not write. sqlite3_open creates a missing file, which the cases with a foreign layout
// depend on.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct DamageCase {
    const char* name;
    // Gets a path where no file exists yet and must leave the damaged file there, closed.
    std::function<void(const fs::path&)> make;
};

// gtest finds this by argument lookup and prints the case name in failure messages, where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

const DamageCase kCases[] = {
    {"GarbageBytes", [](const fs::path& f) { writeBytes(f, garbage(8192, 1)); }},
    {"TruncatedDatabase",
     [](const fs::path& f) {
         makeRealFile(f);
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"CutInsideTheLastPage",
     [](const fs::path& f) {
         makeRealFile(f);
         // One byte less leaves a size that is no whole number of pages, though nearly all rows
         // are intact.
         fs::resize_file(f, fs::file_size(f) - 1);
     }},
    {"PaddedWithAPageTheHeaderDoesNotName",
     [](const fs::path& f) {
         makeRealFile(f);
         // The page count in the header stays as it was, so the file is now longer than it claims.
         writeBytes(f, readBytes(f) + std::string(4096, '\0'));
     }},
    {"ZeroedHeader",
     [](const fs::path& f) {
         makeRealFile(f);
         std::string bytes = readBytes(f);
         // 100 bytes is the length of the SQLite header. The pages behind it remain, but nothing
         // identifies the file as a database any more.
         std::fill_n(bytes.begin(), 100, '\0');
         writeBytes(f, bytes);
     }},
    {"ShorterThanAHeader", [](const fs::path& f) { writeBytes(f, "hello"); }},
    {"ForeignDatabase",
     [](const fs::path& f) {
         // A perfectly sound database that simply is not ours: it must be kept aside too and not
         // written into.
         runSql(f, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('x', 1);");
     }},
    {"OurTableWithAnotherLayout",
     [](const fs::path& f) {
         // The table has the right name but two columns, while the rows inserted elsewhere have
         // three: key, type and value.
         runSql(f, "CREATE TABLE prefs(key TEXT, value); PRAGMA user_version=1;");
     }},
    {"RowWithWrongValueType",
     [](const fs::path& f) {
         makeRealFile(f);
         // SQLite accepts this row, so the mismatch between the type int and a text value shows
         // only when the rows are read.
         runSql(f, "INSERT INTO prefs VALUES('Coins', 'int', 'lots');");
     }},
    {"RowsOutOfKeyOrder",
     [](const fs::path& f) {
         makeRealFile(f);
         putKeysOutOfOrder(f);
     }},
    {"ReadVersionNewerThanSqlite",
     [](const fs::path& f) {
         makeRealFile(f);
         // Byte 19 of the header is the read version, for which SQLite knows 1 and 2. With a
         // higher number it refuses to read the file at all, so no values can be carried over.
         setHeaderByte(f, 19, 3);
     }},
    // Its values cannot be carried over either: they are not in a sound file.
    {"WriteVersionNewerThanSqliteAndRowsOutOfOrder",
     [](const fs::path& f) {
         makeRealFile(f);
         putKeysOutOfOrder(f);
         setHeaderByte(f, 18, 3);
     }},
    {"GarbageWithItsLog",
     [](const fs::path& f) {
         writeBytes(f, garbage(4096, 2));
         // The log must be set aside together with its database. Left behind, it would lie beside
         // the fresh file under the name SQLite looks for.
         writeBytes(fs::path(f.string() + "-wal"), garbage(3000, 3));
     }},
};

class DamagedFileTest : public testing::StoreTestFolder,
                        public ::testing::WithParamInterface<DamageCase> {
  protected:
    std::vector<fs::path> kept() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) {
                found.push_back(entry.path());
            }
        }
        // Directory order is unspecified. After sorting, the database comes before its own
        // sidecars, because its name is a prefix of theirs, so the tests can take element 0 as the
        // base name.
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_P(DamagedFileTest, IsKeptByteForByteAndAFreshFileStarts) {
    GetParam().make(file);
    // An ASSERT inside a helper returns from that helper alone, so the test has to stop itself
    // when the damaged file could not be built.
    ASSERT_FALSE(HasFatalFailure());
    // The file and whatever log files lie beside it, as they are before the open.
    std::map<std::string, std::string> before;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        // Absent files get no entry, so the size of the map is also the number of files that must
        // be kept.
        if (fs::exists(file.string() + suffix)) {
            before[suffix] = readBytes(file.string() + suffix);
        }
    }

    auto opened = SqliteBackend::open(file);
    ASSERT_TRUE(opened.backend) << opened.notice;
    EXPECT_TRUE(opened.rows.empty());

    const auto keptFiles = kept();
    ASSERT_EQ(keptFiles.size(), before.size());
    for (const auto& [suffix, bytes] : before) {
        // Sidecars must carry the same new base name plus their old suffix, so that SQLite would
        // still match them to the kept database.
        EXPECT_EQ(readBytes(keptFiles[0].string() + suffix), bytes) << "suffix " << suffix;
    }
    const std::string& notice = opened.notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    EXPECT_EQ(notice.rfind("player data at " + file.string() + " was damaged (", 0), 0u) << notice;
    EXPECT_NE(notice.find("kept it as " + keptFiles[0].string()), std::string::npos) << notice;
    EXPECT_NE(notice.find("started fresh"), std::string::npos) << notice;

    // The fresh file is a working one.
    const StoredValue coins = 42;
    StoreBatch batch;
    batch.rows.push_back({"Coins", &coins});
    std::string error;
    ASSERT_TRUE(opened.backend->write(batch, &error)) << error;
    // Closes the file first, so that the second open meets it as the next session would.
    opened.backend.reset();
    auto again = SqliteBackend::open(file);
    EXPECT_EQ(again.notice, "");
    ASSERT_EQ(again.rows.size(), 1u);
    EXPECT_EQ(again.rows[0].second, coins);
    // The same count as before means that the reopen set nothing more aside.
    EXPECT_EQ(kept().size(), keptFiles.size());
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using DamagedFileNamesTest = testing::StoreTestFolder;

TEST_F(DamagedFileNamesTest, ASecondDamagedFileNeverReplacesTheFirst) {
    const std::string first = garbage(5000, 4), second = garbage(6000, 5);
    writeBytes(file, first);
    auto a = SqliteBackend::open(file);
    ASSERT_TRUE(a.backend);
    // The fresh file must be closed before the second garbage is written over it.
    a.backend.reset();
    writeBytes(file, second);
    auto b = SqliteBackend::open(file);
    ASSERT_TRUE(b.backend);

    std::vector<std::string> contents;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find("damaged") != std::string::npos) {
            contents.push_back(readBytes(entry.path()));
        }
    }
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {first, second};
    // Both lists are sorted, as the directory order is unspecified and the kept names say nothing
    // about which came first. Equality also proves that no third file was kept.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

TEST_F(DamagedFileNamesTest, LogLeftWithoutItsDatabaseIsKeptAside) {
    const std::string log = garbage(2000, 6);
    writeBytes(file.string() + "-wal", log);
    auto opened = SqliteBackend::open(file);
    ASSERT_TRUE(opened.backend) << opened.notice;
    EXPECT_NE(opened.notice.find("-wal"), std::string::npos) << opened.notice;
    bool found = false;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.db.damaged-", 0) == 0) {
            // Each kept file must be a log, as there was no database to keep. The found flag
            // catches the case where the loop matches nothing.
            EXPECT_EQ(name.substr(name.size() - 4), "-wal");
            EXPECT_EQ(readBytes(entry.path()), log);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

// A header whose write version is newer than SQLite knows opens read-only: every save of
// the session would fail. The values still read soundly, so they move to a fresh file and
// the original is kept as it was.
struct UnwritableCase {
    const char* name;
    // Written to byte 18 of the header, the write version.
    char writeVersion;
    bool savesStillInTheLog; // left as a kill leaves them, not yet folded into the file
};

void PrintTo(const UnwritableCase& c, std::ostream* os) {
    *os << c.name;
}

// 3 is the first value above those SQLite knows and 255 the largest a byte can hold. Where char is
// signed, 0xff is stored as -1, but the byte in the file is the same.
const UnwritableCase kUnwritableCases[] = {
    {"WriteVersion3", 3, false},
    {"WriteVersion255", char(0xff), false},
    {"WriteVersion3WithTheSavesInItsLog", 3, true},
};

class UnwritableFileTest : public testing::StoreTestFolder,
                           public ::testing::WithParamInterface<UnwritableCase> {
  protected:
    std::vector<fs::path> kept() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_P(UnwritableFileTest, IsKeptAsideAndItsValuesSavedInAFreshFile) {
    std::map<std::string, std::string> original; // by sidecar suffix
    {
        // The healthy store lives in its own folder, so its files do not mix with the altered copy
        // that is opened later.
        const fs::path live = dir / "live" / "prefs.db";
        std::string notice;
        auto store = PrefsStore::Open(live, &notice);
        ASSERT_TRUE(store) << notice;
        store->WriteInt("Coins", 250);
        store->WriteString("username", "HB 1907");
        store->WriteFloat("best", 12.5f);
        store->Flush();
        // This copy must be taken while the store is open, because closing the last connection
        // folds the log into the database and removes it. The other cases need that folding and
        // therefore read the file after the reset.
        if (GetParam().savesStillInTheLog) {
            original = {{"", readBytes(live)}, {"-wal", readBytes(live.string() + "-wal")}};
        }
        store.reset();
        if (!GetParam().savesStillInTheLog) {
            original = {{"", readBytes(live)}};
        }
    }
    // Only the database header is altered. The log, where there is one, goes over unchanged and
    // its saves must still be read.
    original[""].at(18) = GetParam().writeVersion;
    for (const auto& [suffix, bytes] : original) {
        writeBytes(file.string() + suffix, bytes);
    }

    std::string notice;
    auto store = PrefsStore::Open(file, &notice);
    ASSERT_TRUE(store) << notice;
    const auto keptFiles = kept();
    ASSERT_EQ(keptFiles.size(), original.size()) << notice;
    for (const auto& [suffix, bytes] : original) {
        EXPECT_EQ(readBytes(keptFiles[0].string() + suffix), bytes) << "suffix " << suffix;
    }
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    EXPECT_EQ(
        notice.rfind("player data at " + file.string() + " could not be written as it was (", 0),
        0u)
        << notice;
    EXPECT_NE(notice.find("kept it as " + keptFiles[0].string()), std::string::npos) << notice;
    EXPECT_NE(notice.find("moved its 3 values into a fresh file"), std::string::npos) << notice;
    EXPECT_EQ(store->ReadInt("Coins"), 250);
    EXPECT_EQ(store->ReadString("username"), "HB 1907");
    EXPECT_EQ(store->ReadFloat("best"), 12.5f);

    // Proves that the new file really takes saves, which the original could not.
    store->WriteString("username", "HAUL 42");
    store->Flush();
    EXPECT_EQ(store->lastFlushError(), "");
    store.reset();

    // The string still holds the notice of the first open, so Open has to clear it when there is
    // nothing to report.
    auto again = PrefsStore::Open(file, &notice);
    ASSERT_TRUE(again);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(again->ReadInt("Coins"), 250);
    EXPECT_EQ(again->ReadString("username"), "HAUL 42");
    EXPECT_EQ(kept().size(), original.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableFileTest, ::testing::ValuesIn(kUnwritableCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hb
