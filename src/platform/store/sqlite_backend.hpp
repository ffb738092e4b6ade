#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/sqlite_statement.hpp"
#include "platform/store/stored_value.hpp"

namespace hb {

// The player data file: one SQLite database with a single key/type/value table, held
// exclusively by this process while the backend lives.
class SqliteBackend {
  public:
    struct OpenResult {
        std::unique_ptr<SqliteBackend> backend; // null when the file cannot be used at all
        StoredRows rows;                        // every stored row, loaded at open
        std::string notice; // one line for the log when something was not right, else empty
    };

    // Opens the file, creating it and its folder when missing. A damaged file (not a
    // database, cut short against its header, failing the integrity check, holding a table
    // we do not know, or beside a log with whole saves behind a bad frame) is renamed aside
    // with its journal files, never deleted, and a fresh database takes its place; the
    // notice then names both. A sound file SQLite can only read (its header names a newer
    // write format) is set aside the same way, and its values are saved in the fresh file.
    // A file that is fine but unusable (held by another running copy, no permission) is
    // left untouched and no backend is returned.
    static OpenResult open(const std::filesystem::path& file);

    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;
    ~SqliteBackend();

    // Applies the batch in one transaction and returns once it is durable. On failure
    // nothing of the batch is stored and *error says why.
    bool write(const StoreBatch& batch, std::string* error);

    const std::filesystem::path& path() const { return path_; }

  private:
    SqliteBackend(std::filesystem::path path, SqliteDb db);
    bool prepareStatements(std::string* error);
    bool step(sqlite3_stmt* stmt);
    bool bindAndStep(const StoreRowRef& row);

    std::filesystem::path path_;
    SqliteDb db_;
    // Declared after db_ so they are finalized before the connection closes.
    SqliteStmt begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
};

} // namespace hb
