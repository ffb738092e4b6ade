#pragma once

#include <filesystem>
#include <string>

namespace hb {

// Checks what can be seen in the player data file and its log before SQLite opens them:
// SQLite takes a file shorter than a header for an empty database, reads the missing
// bytes of a file cut short inside a page as zeros, quietly drops a log whose database is
// missing, and ends recovery at the first bad frame of a log, deleting the commits after
// it. Returns why the files are damaged, or an empty text when nothing is wrong.
std::string checkPlayerFileBytes(const std::filesystem::path& file);

// SQLite opens a file whose header names a newer write format read-only, without a word,
// and every save then fails. Returns why the file cannot be written as it is, or an empty
// text when it can (or is no database at all: checkPlayerFileBytes says so).
std::string checkPlayerFileWritable(const std::filesystem::path& file);

} // namespace hb
