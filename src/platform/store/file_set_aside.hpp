#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace hb {

// Files SQLite keeps beside a database; they belong to it and travel with it.
inline constexpr std::array<std::string_view, 3> kSqliteSidecars = {"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);

bool anySidecarExists(const std::filesystem::path& file);

struct SetAsideResult {
    bool ok = false;
    std::filesystem::path keptAs; // the new name of the main file
    std::string error;
};

// Renames the file and whichever of its sidecars exist to
// "<file>.damaged-<YYYYMMDD-HHMMSS>[-N]" (sidecars keep their suffix after that), so the
// kept copy still opens with its journal. Never replaces an existing file, never copies,
// never deletes: the bytes stay exactly as they were.
SetAsideResult setDamagedFileAside(const std::filesystem::path& file);

// Makes renames and creations inside dir survive a power cut.
void syncDirectory(const std::filesystem::path& dir);

} // namespace hb
