/*
 * Opens the player data file, replaces a damaged one, and saves batches of changes. The open path
 * inspects the file, sets a damaged one aside and inspects the path again, then wraps the
 * inspected connection in a backend and compiles its statements. Values rescued from the old file
 * go through the same write that later batches use. A step that fails returns early with a notice
 * and a null backend, so callers must test the backend and not the notice, which can also be
 * filled on success.
 */
#include "platform/store/sqlite_backend.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/store/file_set_aside.hpp"
#include "platform/store/player_db_inspect.hpp"
#include "platform/store/player_db_schema.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

// Builds the comma-separated list of kept files for the notice, naming only entries that exist.
// symlink_status looks at the entry itself, so a dangling link still counts. When nothing is found
// the original path is returned, which leaves the notice something to name.
std::string keptList(const fs::path& file, const fs::path& base) {
    std::string list;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) {
        list = base.string();
    }
    for (auto suffix : kSqliteSidecars) {
        fs::path side = withSuffix(base, suffix);
        if (fs::exists(fs::symlink_status(side, ec))) {
            list += (list.empty() ? "" : ", ") + side.string();
        }
    }
    return list.empty() ? file.string() : list;
}

// Sidecars that exist now; the inspection of a file may create an empty log of its own.
std::vector<std::string_view> presentSidecars(const fs::path& file) {
    std::vector<std::string_view> present;
    std::error_code ec;
    for (auto suffix : kSqliteSidecars) {
        if (fs::exists(fs::symlink_status(withSuffix(file, suffix), ec))) {
            present.push_back(suffix);
        }
    }
    return present;
}

// Removes the empty sidecars our own look at the file created, so that only what was
// really there is set aside.
void removeOwnEmptySidecars(const fs::path& file, const std::vector<std::string_view>& before) {
    for (auto suffix : kSqliteSidecars) {
        // A sidecar that was there before the inspection belongs to the player's data and stays,
        // even when it is empty.
        if (std::find(before.begin(), before.end(), suffix) != before.end()) {
            continue;
        }
        const fs::path side = withSuffix(file, suffix);
        std::error_code ec;
        // Only a regular file whose size was read as zero goes. A failed size query sets ec and
        // returns the largest value, so that sidecar stays.
        if (fs::is_regular_file(side, ec) && fs::file_size(side, ec) == 0 && !ec) {
            fs::remove(side, ec);
        }
    }
}

// The batch points into rows instead of copying keys and values, so rows must stay alive and
// unchanged until the write has finished.
StoreBatch batchOf(const StoredRows& rows) {
    StoreBatch batch;
    batch.rows.reserve(rows.size());
    for (const auto& [key, value] : rows) {
        batch.rows.push_back({key, &value});
    }
    return batch;
}

// 1 gives "1 value", while 0 and 2 give "0 values" and "2 values".
std::string valueCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " value" : " values");
}

} // namespace

// Takes over a connection that is already open. The statements stay null until prepareStatements
// has run, so write must not be called before that.
SqliteBackend::SqliteBackend(fs::path path, SqliteDb db)
    : path_(std::move(path)), db_(std::move(db)) {}

SqliteBackend::~SqliteBackend() = default;

SqliteBackend::OpenResult SqliteBackend::open(const fs::path& file) {
    OpenResult result;
    const std::string where = "player data at " + file.string();
    const std::string unsaved = "; progress will not be saved this session";
    std::error_code ec;
    // A bare file name has an empty parent path and needs no folder.
    if (!file.parent_path().empty()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            result.notice = where + " could not be created (" + ec.message() + ")" + unsaved;
            return result;
        }
    }
    // Must come before the inspection: taken later, the list would count sidecars the inspection
    // made as ones found with the file.
    const auto sidecarsBefore = presentSidecars(file);
    PlayerFileInspection inspected = inspectPlayerFile(file);
    // The values of a sound file that cannot be written as it is: they move to a fresh one.
    StoredRows moved;
    if (inspected.state == PlayerFileState::Damaged) {
        const std::string reason = inspected.reason;
        const bool move = inspected.rowsSound;
        // Sound rows in a file judged damaged were read in full, so they are carried over instead
        // of starting empty.
        if (move) {
            moved = std::move(inspected.rows);
        }
        // Closing comes first because the steps below delete and rename files this connection may
        // still hold open.
        inspected.db.reset(); // closed without a checkpoint: the bytes stay as found
        removeOwnEmptySidecars(file, sidecarsBefore);
        SetAsideResult aside = setDamagedFileAside(file);
        if (!aside.ok) {
            result.notice = where + " is damaged (" + reason + ") and could not be set aside (" +
                            aside.error + ")" + unsaved;
            return result;
        }
        const std::string kept = keptList(file, aside.keptAs);
        result.notice = move ? where + " could not be written as it was (" + reason +
                                   "); kept it as " + kept + " and moved its " +
                                   valueCount(moved.size()) + " into a fresh file"
                             : where + " was damaged (" + reason + "); kept it as " + kept +
                                   " and started fresh";
        // The path is free now, so this second look can set up a fresh database. It runs only
        // once: if the state is still not Ready, the check below gives up without another rename.
        inspected = inspectPlayerFile(file);
    }
    if (inspected.state != PlayerFileState::Ready) {
        result.notice = where + " " + inspected.reason + unsaved;
        return result;
    }
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<SqliteBackend> backend(new SqliteBackend(file, std::move(inspected.db)));
    std::string error;
    if (!backend->prepareStatements(&error)) {
        result.notice = where + " could not be opened (" + error + ")" + unsaved;
        return result;
    }
    if (!moved.empty()) {
        // Rescued values are saved before the backend is handed out. On failure the local backend
        // is destroyed, which closes the fresh file, and the reason is appended to the notice that
        // already names the kept one.
        if (!backend->write(batchOf(moved), &error)) {
            result.notice += ", but could not save them there (" + error +
                             "); they stay in the kept file" + unsaved;
            return result;
        }
        // The second inspection read the fresh file before these values were in it, so the caller
        // is given the rescued rows instead.
        inspected.rows = std::move(moved);
    }
    result.backend = std::move(backend);
    result.rows = std::move(inspected.rows);
    return result;
}

// Compiles everything up front, so a statement that does not fit the database fails the open and
// not a later save. Each call overwrites rc, so success is judged by the handles.
bool SqliteBackend::prepareStatements(std::string* error) {
    sqlite3* db = db_.get();
    int rc = SQLITE_OK;
    begin_ = prepareStatement(db, "BEGIN", &rc);
    commit_ = prepareStatement(db, "COMMIT", &rc);
    rollback_ = prepareStatement(db, "ROLLBACK", &rc);
    upsert_ = prepareStatement(db, player_db::kUpsert, &rc);
    erase_ = prepareStatement(db, player_db::kErase, &rc);
    eraseAll_ = prepareStatement(db, player_db::kEraseAll, &rc);
    if (!begin_ || !commit_ || !rollback_ || !upsert_ || !erase_ || !eraseAll_) {
        *error = sqliteErrorLine(db);
        return false;
    }
    return true;
}

// Runs a statement to its end and leaves it ready for reuse. Only SQLITE_DONE counts as success.
// The bindings are cleared because texts are bound without a copy, and the statement must not keep
// pointers into the caller's memory.
bool SqliteBackend::step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

// Removes the row when its value is null, otherwise inserts or replaces it. SQLITE_STATIC makes
// SQLite read the caller's bytes in place, which holds because the statement is stepped and
// unbound before this returns.
bool SqliteBackend::bindAndStep(const StoreRowRef& row) {
    const auto keyLength = static_cast<int>(row.key.size());
    if (row.value == nullptr) {
        sqlite3_bind_text(erase_.get(), 1, row.key.data(), keyLength, SQLITE_STATIC);
        return step(erase_.get());
    }
    sqlite3_stmt* s = upsert_.get();
    sqlite3_bind_text(s, 1, row.key.data(), keyLength, SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int32_t>(row.value)) {
        sqlite3_bind_text(s, 2, player_db::kTypeInt, -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(row.value)) {
        sqlite3_bind_text(s, 2, player_db::kTypeFloat, -1, SQLITE_STATIC);
        if (std::isnan(*f)) {
            sqlite3_bind_null(s, 3); // SQLite would turn a NaN into NULL anyway
        } else {
            // A double holds every float exactly, so 20.5f or 0.1f narrows back to the same float
            // when read.
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
        }
    } else {
        const auto& text = std::get<std::string>(*row.value);
        sqlite3_bind_text(s, 2, player_db::kTypeString, -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return step(s);
}

bool SqliteBackend::write(const StoreBatch& batch, std::string* error) {
    // Nothing to do counts as success, without opening a transaction.
    if (batch.empty()) {
        return true;
    }
    // From here ok gates each step, so the first failure skips all the rest, COMMIT included.
    bool ok = step(begin_.get());
    // Erasing comes before the rows, so values written after an erase survive it within the same
    // transaction.
    if (ok && batch.eraseAll) {
        ok = step(eraseAll_.get());
    }
    for (std::size_t i = 0; ok && i < batch.rows.size(); ++i) {
        ok = bindAndStep(batch.rows[i]);
    }
    ok = ok && step(commit_.get());
    if (!ok) {
        *error = sqliteErrorLine(db_.get());
        // Zero means a transaction is still open. BEGIN may have failed, or SQLite may have rolled
        // back by itself, and then there is nothing to undo. The error text is taken before this
        // point because a rollback would replace it.
        if (sqlite3_get_autocommit(db_.get()) == 0) {
            step(rollback_.get());
        }
    }
    return ok;
}

} // namespace hb
