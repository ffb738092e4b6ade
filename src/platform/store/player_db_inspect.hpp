#pragma once

#include <filesystem>
#include <string>

#include "platform/store/sqlite_statement.hpp"
#include "platform/store/stored_value.hpp"

namespace hb {

enum class PlayerFileState {
    Ready,    // db is open, configured and holds our table; rows are loaded
    Damaged,  // the file's content cannot be trusted; reason says why
    Unusable, // the file may be fine but we cannot use it now; reason says why
};

struct PlayerFileInspection {
    PlayerFileState state = PlayerFileState::Unusable;
    std::string reason; // short, one line, e.g. "not a database file"
    SqliteDb db;
    StoredRows rows;
    bool needsSchema = false; // the database is new and its table is still to be made
    // Damaged only in that it cannot be written: every check passed and rows holds them all.
    bool rowsSound = false;
};

// Opens or creates the player data file and checks it before anything is written to it:
// header, integrity, schema, every row, and that SQLite can write it. A damaged file's
// connection is closed without a checkpoint, so the file and its log stay exactly as they
// were found.
PlayerFileInspection inspectPlayerFile(const std::filesystem::path& file);

} // namespace hb
