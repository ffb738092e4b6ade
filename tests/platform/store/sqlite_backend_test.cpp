/*
 * Checks the SQLite layer below the store: open() hands back a backend, the rows already in the
 * file and a notice, and write() applies a batch of changes. The tests write through one backend,
 * destroy it to free the file, then open the file again and compare the loaded rows. Rows are
 * compared as maps, so the order in which they load does not matter.
 */
#include "platform/store/sqlite_backend.hpp"

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "store_test_folder.hpp"

namespace hb {
namespace {

using testing::StoreTestFolder;

using Rows = std::map<std::string, StoredValue>;

Rows toMap(StoredRows rows) {
    return Rows(rows.begin(), rows.end());
}

// The batch points at the values inside the caller's map, which must stay alive until write()
// returns. A null value pointer marks a row to erase.
void writeRows(SqliteBackend& backend, const Rows& rows, bool eraseAll = false,
               const std::vector<std::string>& erase = {}) {
    StoreBatch batch;
    batch.eraseAll = eraseAll;
    for (const auto& [key, value] : rows) {
        batch.rows.push_back({key, &value});
    }
    for (const auto& key : erase) {
        batch.rows.push_back({key, nullptr});
    }
    std::string error;
    ASSERT_TRUE(backend.write(batch, &error)) << error;
}

// The backend is closed again on return, so calls can follow one another, but no other backend may
// hold the file meanwhile.
Rows reopen(const std::filesystem::path& file) {
    auto opened = SqliteBackend::open(file);
    EXPECT_TRUE(opened.backend) << opened.notice;
    EXPECT_EQ(opened.notice, "");
    return toMap(std::move(opened.rows));
}

// Comparing bits tells -0.0 from 0.0, which == treats as equal. The value must hold a float, or
// std::get throws.
std::uint32_t bits(const StoredValue& v) {
    return std::bit_cast<std::uint32_t>(std::get<float>(v));
}

using SqliteBackendTest = StoreTestFolder;

TEST_F(SqliteBackendTest, StoresEveryTypeExactlyAndLoadsItAtOpen) {
    // The length is given because the string would otherwise end at the zero byte, as "a".
    const std::string withNul("a\0b", 3);
    const Rows written = {
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"tenth", 0.1f},
        {"negzero", -0.0f},
        {"inf", -std::numeric_limits<float>::infinity()},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"empty", std::string()},
        {"nul", withNul},
        {"plate", std::string("İSTANBUL 34 ÇĞ")},
        // Keys and values reach SQLite only as bound parameters.
        {"x'); DROP TABLE prefs; --", std::string("'; DELETE FROM prefs; --")},
        {"", 7},
    };
    {
        auto opened = SqliteBackend::open(file);
        ASSERT_TRUE(opened.backend) << opened.notice;
        EXPECT_EQ(opened.notice, "");
        EXPECT_TRUE(opened.rows.empty());
        writeRows(*opened.backend, written);
    }
    const Rows read = reopen(file);
    ASSERT_EQ(read.size(), written.size());
    for (const auto& [key, value] : written) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(read.count(key));
        // Types are compared first, so that the std::get calls below cannot throw on a value
        // loaded as another type.
        ASSERT_EQ(read.at(key).index(), value.index());
        if (key == "nan") {
            EXPECT_TRUE(std::isnan(std::get<float>(read.at(key))));
        } else if (std::holds_alternative<float>(value)) {
            EXPECT_EQ(bits(read.at(key)), bits(value));
        } else {
            EXPECT_EQ(read.at(key), value);
        }
    }
}

TEST_F(SqliteBackendTest, BatchReplacesTypesErasesRowsAndErasesAll) {
    {
        auto opened = SqliteBackend::open(file);
        ASSERT_TRUE(opened.backend);
        writeRows(*opened.backend, {{"a", 1}, {"b", std::string("bee")}, {"c", 2.5f}});
        writeRows(*opened.backend, {{"a", std::string("now text")}}, false, {"c"});
    }
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(reopen(file), (Rows{{"a", std::string("now text")}, {"b", std::string("bee")}}));
    {
        auto opened = SqliteBackend::open(file);
        ASSERT_TRUE(opened.backend);
        // With eraseAll set, "a" and "b" go while "d" from the same batch stays, so the erase
        // comes before the rows.
        writeRows(*opened.backend, {{"d", 4}}, true);
    }
    EXPECT_EQ(reopen(file), (Rows{{"d", 4}}));
}

TEST_F(SqliteBackendTest, CreatesMissingFolders) {
    const auto nested = dir / "not" / "there" / "yet" / "prefs.db";
    {
        auto opened = SqliteBackend::open(nested);
        ASSERT_TRUE(opened.backend) << opened.notice;
        writeRows(*opened.backend, {{"Coins", 5}});
    }
    EXPECT_EQ(reopen(nested), (Rows{{"Coins", 5}}));
}

TEST_F(SqliteBackendTest, FileHeldByAnotherCopyIsRefusedAndLeftAlone) {
    auto first = SqliteBackend::open(file);
    ASSERT_TRUE(first.backend);
    writeRows(*first.backend, {{"Coins", 10}});

    auto second = SqliteBackend::open(file);
    EXPECT_FALSE(second.backend);
    EXPECT_NE(second.notice.find("in use by another running copy"), std::string::npos)
        << second.notice;

    // The refused open must not have disturbed the first backend, which still writes.
    writeRows(*first.backend, {{"Coins", 11}});
    first.backend.reset();
    EXPECT_EQ(reopen(file), (Rows{{"Coins", 11}}));
    // Being in use must not be handled as damage, so no file here may have "damaged" in its name.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    }
}

TEST_F(SqliteBackendTest, EmptyFileIsANewDatabase) {
    testing::writeBytes(file, "");
    EXPECT_EQ(reopen(file), Rows{});
}

} // namespace
} // namespace hb
