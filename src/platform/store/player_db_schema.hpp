#pragma once

namespace hb::player_db {

// Held for the whole session: a second running copy of the game cannot write the same file
// behind our back, and write-ahead logging then needs no shared-memory file.
inline constexpr const char* kLockingPragma = "PRAGMA locking_mode=EXCLUSIVE";

// Write-ahead logging with a full sync on every commit: a commit is one append plus one
// fsync of the log, so it is durable when COMMIT returns, and a process killed mid-write
// leaves a torn log tail that recovery discards while the database file stays intact.
// (A rollback journal at FULL is not durable on return: the journal's deletion, which is
// the commit, is not synced until synchronous=EXTRA, and it costs three fsyncs.)
inline constexpr const char* kJournalPragma = "PRAGMA journal_mode=WAL";
inline constexpr const char* kSyncPragma = "PRAGMA synchronous=FULL";

inline constexpr int kSchemaVersion = 1;

inline constexpr const char* kCreateSchema =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value" // no declared type: values are stored exactly as bound
    ") WITHOUT ROWID;"
    "PRAGMA user_version=1;";

inline constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
inline constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
inline constexpr const char* kEraseAll = "DELETE FROM prefs";
inline constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

inline constexpr const char* kTypeInt = "int";
inline constexpr const char* kTypeFloat = "float";
inline constexpr const char* kTypeString = "string";

} // namespace hb::player_db
