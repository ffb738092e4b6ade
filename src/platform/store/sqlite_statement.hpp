#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace hb {

struct SqliteDbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteDbCloser>;

struct SqliteStmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using SqliteStmt = std::unique_ptr<sqlite3_stmt, SqliteStmtFinalizer>;

// Compiles one statement; on failure returns null and leaves the result code in *rc.
SqliteStmt prepareStatement(sqlite3* db, std::string_view sql, int* rc);

// Runs statements that return no rows we need; returns the SQLite result code.
int execSql(sqlite3* db, const char* sql);

// Runs a statement expected to return one text value (a pragma's answer).
// Returns the result code; *out gets the first column of the first row.
int querySingleText(sqlite3* db, const char* sql, std::string* out);

// The connection's last error as one short line.
std::string sqliteErrorLine(sqlite3* db);

// Any text squeezed onto one line of at most maxLength bytes.
std::string oneLine(std::string_view text, std::size_t maxLength = 160);

} // namespace hb
