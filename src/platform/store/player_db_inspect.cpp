/*
 * Decides whether a player data file can be used, and reports Ready only with an open, configured
 * connection and its rows loaded. The checks run before anything is changed: kind of file and raw
 * bytes, then the open, the lock, integrity, schema and rows, and last the statements that write.
 * The connection is passed on by move from inspectPlayerFile to inspectExisting to configure, so
 * whichever step refuses the file also closes it. Checkpointing on close stays off from the start
 * of inspectExisting to the end of configure, which is why no step may return early past that
 * order.
 */
#include "platform/store/player_db_inspect.hpp"

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/store/file_set_aside.hpp"
#include "platform/store/player_file_bytes.hpp"
#include "platform/store/player_db_schema.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

PlayerFileInspection verdict(PlayerFileState state, std::string reason) {
    PlayerFileInspection result;
    result.state = state;
    result.reason = std::move(reason);
    return result;
}

// Sorts an SQLite failure into "the bytes are bad" and "we cannot get at them now".
PlayerFileInspection failure(int rc, sqlite3* db) {
    // The low byte is the primary code and the bits above it add detail: SQLITE_BUSY_SNAPSHOT is
    // 517, and 517 & 0xff is 5, SQLITE_BUSY.
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return verdict(PlayerFileState::Damaged, sqliteErrorLine(db));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return verdict(PlayerFileState::Unusable, "is in use by another running copy of the game");
    default:
        // Errors such as a failed read or a refused open do not prove the content bad, so they
        // must not count as damage.
        return verdict(PlayerFileState::Unusable,
                       "could not be opened (" + sqliteErrorLine(db) + ")");
    }
}

// Expects the columns of kSelectAll: key, type, value. The type text and SQLite's own storage
// class must agree; on false, rows read earlier are still in the list and the caller drops the
// whole result.
bool readRow(sqlite3_stmt* stmt, StoredRows* rows) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT ||
        sqlite3_column_type(stmt, 1) != SQLITE_TEXT) {
        return false;
    }
    // The byte count is passed along so that a text with a NUL inside is kept whole.
    auto text = [stmt](int column) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    };
    std::string key = text(0);
    const std::string type = text(1);
    const int valueType = sqlite3_column_type(stmt, 2);
    if (type == player_db::kTypeInt && valueType == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        // SQLite integers have 64 bits. Narrowing 2147483648 would turn it into -2147483648, so a
        // value out of range fails the row.
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        rows->emplace_back(std::move(key), static_cast<std::int32_t>(v));
    } else if (type == player_db::kTypeFloat && valueType == SQLITE_FLOAT) {
        // The value column has no declared type, so SQLite keeps 3.0 as a float and it does not
        // come back as an integer.
        rows->emplace_back(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2)));
    } else if (type == player_db::kTypeFloat && valueType == SQLITE_NULL) {
        // SQLite cannot store a NaN; the writer stores it as NULL.
        rows->emplace_back(std::move(key), std::numeric_limits<float>::quiet_NaN());
    } else if (type == player_db::kTypeString && valueType == SQLITE_TEXT) {
        rows->emplace_back(std::move(key), text(2));
    } else {
        return false;
    }
    return true;
}

// Read rc first: when it is not SQLITE_OK, SQLite itself failed and ok and reason mean nothing.
// Otherwise ok decides, and reason is set when it is false.
struct SchemaCheck {
    bool ok = false;
    bool empty = false; // a new database: the table is still to be made
    std::string reason;
    int rc = SQLITE_OK;
};

SchemaCheck checkSchema(sqlite3* db) {
    SchemaCheck check;
    int rc = SQLITE_OK;
    // Lists tables, indexes, views and triggers alike. A WITHOUT ROWID table gets no entry for its
    // primary key, so a good file has exactly one row here.
    SqliteStmt objects = prepareStatement(db, "SELECT type, name FROM sqlite_schema", &rc);
    if (!objects) {
        check.rc = rc;
        return check;
    }
    int count = 0;
    bool havePrefs = false;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        ++count;
        const auto* type = sqlite3_column_text(objects.get(), 0);
        const auto* name = sqlite3_column_text(objects.get(), 1);
        havePrefs = havePrefs || (type && name &&
                                  std::strcmp(reinterpret_cast<const char*>(type), "table") == 0 &&
                                  std::strcmp(reinterpret_cast<const char*>(name), "prefs") == 0);
    }
    // The loop also ends on an error, and a count cut short at 0 could pass for a new database.
    if (rc != SQLITE_DONE) {
        check.rc = rc;
        return check;
    }
    std::string version;
    if ((check.rc = querySingleText(db, "PRAGMA user_version", &version)) != SQLITE_OK) {
        return check;
    }
    // A database nobody has written to has no objects and user_version 0. Version 0 with a table,
    // or another version without one, falls through to the refusal below.
    if (count == 0 && version == "0") {
        check.ok = check.empty = true;
        return check;
    }
    if (count != 1 || !havePrefs || version != std::to_string(player_db::kSchemaVersion)) {
        check.reason = "not a player data file (unknown tables)";
        return check;
    }
    SqliteStmt columns =
        prepareStatement(db, "SELECT name, type, pk FROM pragma_table_info('prefs')", &rc);
    if (!columns) {
        check.rc = rc;
        return check;
    }
    std::string seen;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        for (int c = 0; c < 3; ++c) {
            const auto* v = sqlite3_column_text(columns.get(), c);
            seen += v ? reinterpret_cast<const char*>(v) : "";
            seen += ',';
        }
    }
    if (rc != SQLITE_DONE) {
        check.rc = rc;
        return check;
    }
    // One comparison covers the names, types, key flag, number and order of the columns. The value
    // column has no declared type, hence the empty field in "value,,0,".
    if (seen != "key,TEXT,1,type,TEXT,0,value,,0,") {
        check.reason = "not a player data file (unknown columns)";
        return check;
    }
    check.ok = true;
    return check;
}

// Also run on a database just created, which passes the integrity check and comes back with
// needsSchema set. The connection is a parameter, so it is still open while failure() reads its
// error text and closes on each return but the last.
PlayerFileInspection inspectExisting(SqliteDb db) {
    sqlite3* raw = db.get();
    // Until the file has passed, closing must not fold the log into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Must precede the first read: that is when SQLite takes the lock it then keeps, and when it
    // would otherwise set up shared memory for the log.
    if (int rc = execSql(raw, player_db::kLockingPragma); rc != SQLITE_OK) {
        return failure(rc, raw);
    }
    // Not quick_check: it leaves out the key order, and a row out of order is found by a
    // full scan but missed by the lookup a save does, so that save would be lost.
    std::string integrity;
    // The argument 1 stops the check at the first problem; a sound database answers with the
    // single row "ok".
    if (int rc = querySingleText(raw, "PRAGMA integrity_check(1)", &integrity); rc != SQLITE_OK) {
        return failure(rc, raw);
    }
    if (integrity != "ok") {
        return verdict(PlayerFileState::Damaged, "integrity check: " + oneLine(integrity, 100));
    }
    SchemaCheck schema = checkSchema(raw);
    if (schema.rc != SQLITE_OK) {
        return failure(schema.rc, raw);
    }
    if (!schema.ok) {
        return verdict(PlayerFileState::Damaged, schema.reason);
    }
    PlayerFileInspection result;
    if (!schema.empty) {
        int rc = SQLITE_OK;
        SqliteStmt select = prepareStatement(raw, player_db::kSelectAll, &rc);
        if (!select) {
            return failure(rc, raw);
        }
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            if (!readRow(select.get(), &result.rows)) {
                return verdict(PlayerFileState::Damaged, "a row holds a value of the wrong type");
            }
        }
        // Rows loaded before a failed step would look like a complete but smaller save.
        if (rc != SQLITE_DONE) {
            return failure(rc, raw);
        }
    }
    result.state = PlayerFileState::Ready;
    result.db = std::move(db);
    result.needsSchema = schema.empty;
    return result;
}

// Expects a Ready result and runs the first statements that may write to the file. A failure
// returns a fresh inspection without connection or rows, and the old connection closes with
// checkpointing still off.
PlayerFileInspection configure(PlayerFileInspection inspected) {
    sqlite3* raw = inspected.db.get();
    std::string mode;
    if (int rc = querySingleText(raw, player_db::kJournalPragma, &mode); rc != SQLITE_OK) {
        return failure(rc, raw);
    }
    if (mode != "wal") {
        return verdict(PlayerFileState::Unusable, "could not switch to write-ahead logging");
    }
    if (int rc = execSql(raw, player_db::kSyncPragma); rc != SQLITE_OK) {
        return failure(rc, raw);
    }
    if (inspected.needsSchema) {
        // The table and its version number are committed together. A crash between them would
        // leave a table at version 0, which checkSchema refuses as damaged on the next start.
        const std::string create = std::string("BEGIN;") + player_db::kCreateSchema + "COMMIT;";
        if (int rc = execSql(raw, create.c_str()); rc != SQLITE_OK) {
            execSql(raw, "ROLLBACK");
            return failure(rc, raw);
        }
    }
    inspected.needsSchema = false;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return inspected;
}

} // namespace

PlayerFileInspection inspectPlayerFile(const fs::path& file) {
    std::error_code ec;
    // Follows symbolic links, so a link to a regular file is accepted.
    const auto status = fs::status(file, ec);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) {
        return verdict(PlayerFileState::Unusable, "is not a regular file");
    }
    // Going on would create an empty database under that name, and the commits still in the log
    // would be lost.
    if (!exists && anySidecarExists(file)) {
        return verdict(PlayerFileState::Damaged, "its log was left without the database");
    }
    if (exists) {
        if (std::string reason = checkPlayerFileBytes(file); !reason.empty()) {
            return verdict(PlayerFileState::Damaged, reason);
        }
    }
    sqlite3* raw = nullptr;
    // Without the create flag, a file that vanished after the status call gives an error and not a
    // new, empty database.
    const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // SQLite usually hands out a connection even when the open fails, to carry the error text, so
    // it is owned before rc is looked at.
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        return failure(rc, raw);
    }
    sqlite3_extended_result_codes(raw, 1);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return verdict(PlayerFileState::Unusable, "is read-only");
    }
    // Read before inspectExisting takes the lock: closing another descriptor of the same file
    // drops the POSIX locks this process holds on it. The answer is held back until the other
    // checks have passed, so that real damage is reported first.
    const std::string unwritable = exists ? checkPlayerFileWritable(file) : std::string();
    PlayerFileInspection inspected = inspectExisting(std::move(db));
    if (inspected.state != PlayerFileState::Ready) {
        return inspected;
    }
    if (!unwritable.empty()) {
        // The connection and the rows stay in the result, unlike in the other damaged cases, so
        // the caller can still use the values.
        inspected.state = PlayerFileState::Damaged;
        inspected.reason = unwritable;
        inspected.rowsSound = true;
        return inspected;
    }
    if (sqlite3_db_readonly(inspected.db.get(), "main") == 1) { // known once the header is read
        return verdict(PlayerFileState::Unusable, "is read-only");
    }
    const bool created = !exists;
    inspected = configure(std::move(inspected));
    if (created && inspected.state == PlayerFileState::Ready) {
        syncDirectory(file.parent_path()); // the new file's name must survive a power cut too
    }
    return inspected;
}

} // namespace hb
