// Damaged player files as the game meets them at start: the file (and, after a line
// "@wal", its write-ahead log) is opened, read, written and flushed, and opened again.
// Whatever the damage, the game must start, and what it saved must read back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/prefs_store.hpp"
#include "fuzz_scratch.hpp"

namespace {

void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = hb::fuzz::scratchFolder("player_file");
    const fs::path file = dir / "prefs.db";
    const auto [db, wal] = hb::fuzz::splitAt({reinterpret_cast<const char*>(data), size}, "\n@wal\n");
    hb::fuzz::writeFile(file, db);
    if (!wal.empty()) hb::fuzz::writeFile(fs::path(file.string() + "-wal"), wal);

    std::string notice;
    if (auto store = hb::PrefsStore::Open(file, &notice)) {
        (void)store->dumpJson();
        (void)store->ReadInt("Coins");
        store->WriteInt("Coins", 1907);
        store->WriteString("username", "fuzz");
        store->Flush();
        if (!store->lastFlushError().empty()) fail("a flush failed on an opened file", store->lastFlushError());
        store.reset();

        std::string again;
        auto reopened = hb::PrefsStore::Open(file, &again);
        if (!reopened) fail("the file just written cannot be opened again", again);
        if (!again.empty()) fail("the file just written reads as damaged", again);
        if (reopened->ReadInt("Coins") != 1907 || reopened->ReadString("username") != "fuzz")
            fail("a flushed value did not read back", reopened->dumpJson());
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    return 0;
}
