#pragma once
// A private folder per fuzzing process, for the files a target feeds the game.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace hb::fuzz {

inline std::filesystem::path scratchFolder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hb_fuzz_" + std::string(name) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

// The part before `mark` and the part after it (empty when the input has no mark).
inline std::pair<std::string_view, std::string_view> splitAt(std::string_view input, std::string_view mark) {
    const size_t at = input.find(mark);
    if (at == std::string_view::npos) return {input, {}};
    return {input.substr(0, at), input.substr(at + mark.size())};
}

// An asset folder holding links to the game's materials, and to the scenes and prefabs
// of the game and of the test fixtures; a target adds its own files beside them.
inline std::filesystem::path assetFolder(const char* name) {
    namespace fs = std::filesystem;
    const fs::path dir = scratchFolder(name);
    const fs::path game = HB_ASSET_DIR, fixtures = HB_FIXTURE_DIR;
    fs::create_symlink(game / "materials.json", dir / "materials.json");
    for (const char* kind : {"scenes", "prefabs"}) {
        fs::create_directories(dir / kind);
        std::vector<fs::path> from;
        for (const auto& e : fs::directory_iterator(fixtures)) from.push_back(e.path() / kind);
        std::sort(from.begin(), from.end());
        from.insert(from.begin(), game / kind);
        for (const fs::path& f : from) {
            if (!fs::is_directory(f)) continue;
            for (const auto& e : fs::directory_iterator(f))
                if (!fs::exists(dir / kind / e.path().filename()))
                    fs::create_symlink(e.path(), dir / kind / e.path().filename());
        }
    }
    writeFile(dir / "scenes" / "nothing.json", R"({"objects": []})");
    return dir;
}

} // namespace hb::fuzz
