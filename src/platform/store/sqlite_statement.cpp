/*
 * Wraps SQLite's C calls so that statements are owned by smart pointers and failures come back as
 * result codes, and squeezes error text onto one line.
 */
#include "platform/store/sqlite_statement.hpp"

namespace hb {

// The length is passed along, so sql needs no terminating null. The persistent flag tells SQLite
// that the statement will be kept and reused.
SqliteStmt prepareStatement(sqlite3* db, std::string_view sql, int* rc) {
    sqlite3_stmt* raw = nullptr;
    *rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                             SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    if (*rc != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return SqliteStmt(raw);
}

int execSql(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int querySingleText(sqlite3* db, const char* sql, std::string* out) {
    int rc = SQLITE_OK;
    SqliteStmt stmt = prepareStatement(db, sql, &rc);
    if (!stmt) {
        return rc;
    }
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt.get(), 0);
        // A NULL column gives a null pointer and a length of zero, and so reads as empty text.
        out->assign(text ? reinterpret_cast<const char*>(text) : "",
                    static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), 0)));
        return SQLITE_OK;
    }
    out->clear();
    // A statement that yields no row is a success with empty text; other codes are passed on.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string sqliteErrorLine(sqlite3* db) {
    // SQLite leaves the handle null when it cannot allocate a connection.
    if (db == nullptr) {
        return "out of memory";
    }
    return oneLine(sqlite3_errmsg(db));
}

std::string oneLine(std::string_view text, std::size_t maxLength) {
    std::string line;
    for (char c : text) {
        // Tested only while another byte is waiting, so text of exactly maxLength bytes is kept
        // whole, without dots.
        if (line.size() >= maxLength) {
            line += "...";
            break;
        }
        line += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
    }
    return line;
}

} // namespace hb
