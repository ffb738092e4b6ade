#pragma once

#include <cstdint>
#include <string_view>

namespace hb {

// What SQLite's recovery would make of a write-ahead log, read from its bytes alone.
// Recovery keeps frames up to the first one that fails its checksum and silently drops
// everything after it; a torn tail after a crash looks like that, but so does one
// flipped byte in the middle of a log whose later commits are whole.
struct WalScan {
    bool headerValid = false;
    std::uint32_t pageSize = 0;
    int frames = 0;        // whole frames in the file
    int firstBadFrame = 0; // 1-based; 0 when every whole frame is valid
    // Commit frames of this log's own generation after the first bad frame that are
    // consistent with the frame before them: commits recovery would throw away.
    int commitsPastBadFrame = 0;
};

inline constexpr std::size_t kWalHeaderSize = 32;
inline constexpr std::size_t kWalFrameHeaderSize = 24;

WalScan scanWal(std::string_view log);

} // namespace hb
