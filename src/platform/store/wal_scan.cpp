/*
 * Checks a write-ahead log held in memory and counts the commits that lie behind its first bad
 * frame. The header is verified first, since the page size it gives decides where frames begin.
 * The frames are then walked in order, each checksum continuing from the one stored before it.
 * Header fields and stored checksums are read as big-endian, while the summed words follow the
 * order named by the magic.
 */
#include "platform/store/wal_scan.hpp"

namespace hb {
namespace {

// The two magics differ only in their lowest bit, which selects the byte order of the checksummed
// words.
constexpr std::uint32_t kMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kMagicBigEndian = 0x377f0683;
constexpr std::uint32_t kVersion = 3007000;

// There is no bounds check, so callers must make sure four bytes follow at. Going through unsigned
// char stops bytes from 0x80 up being sign-extended. The bytes 00 00 10 00 give 4096.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    const auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    const auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}

struct Checksum {
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    bool operator==(const Checksum&) const = default;
};

// The log's running checksum over 8-byte steps, words in the order the magic names.
Checksum addToChecksum(Checksum sum, std::string_view bytes, bool bigEndianWords) {
    // Each sum feeds the other, so the order of words matters, and unsigned overflow simply wraps.
    // From zero, the words 1 and 2 give s0 = 1 and s1 = 3. Lengths must be multiples of eight, as
    // the 24, 8 and page-size ranges used here are.
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        const std::uint32_t x0 = bigEndianWords ? bigEndian32(bytes, i) : littleEndian32(bytes, i);
        const std::uint32_t x1 =
            bigEndianWords ? bigEndian32(bytes, i + 4) : littleEndian32(bytes, i + 4);
        sum.s0 += x0 + sum.s1;
        sum.s1 += x1 + sum.s0;
    }
    return sum;
}

Checksum storedChecksum(std::string_view bytes, std::size_t at) {
    return {bigEndian32(bytes, at), bigEndian32(bytes, at + 4)};
}

// A power of two has a single bit set, so 4096 & 4095 is 0, while 1000 & 999 is 992 and fails.
bool validPageSize(std::uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

} // namespace

WalScan scanWal(std::string_view log) {
    WalScan scan;
    // A log too short for a header, an empty one included, reports an invalid header and no
    // frames.
    if (log.size() < kWalHeaderSize) {
        return scan;
    }
    const std::uint32_t magic = bigEndian32(log, 0);
    const bool bigEndianWords = magic == kMagicBigEndian;
    scan.pageSize = bigEndian32(log, 8);
    // The checksum in the header's last 8 bytes covers the 24 before it. Frame offsets rest on
    // pageSize, so nothing below may run until this holds.
    scan.headerValid =
        (magic == kMagicLittleEndian || magic == kMagicBigEndian) &&
        bigEndian32(log, 4) == kVersion && validPageSize(scan.pageSize) &&
        addToChecksum({}, log.substr(0, 24), bigEndianWords) == storedChecksum(log, 24);
    if (!scan.headerValid) {
        return scan;
    }
    const std::uint32_t salt1 = bigEndian32(log, 16);
    const std::uint32_t salt2 = bigEndian32(log, 20);
    const std::size_t frameSize = kWalFrameHeaderSize + scan.pageSize;
    // The division drops a torn tail. With 4096-byte pages a frame takes 4120 bytes, so a log of
    // 10000 bytes holds (10000 - 32) / 4120 = 2 whole frames.
    scan.frames = static_cast<int>((log.size() - kWalHeaderSize) / frameSize);

    Checksum before = storedChecksum(log, 24); // what the next frame's checksum builds on
    for (int n = 1; n <= scan.frames; ++n) {
        const std::size_t at = kWalHeaderSize + static_cast<std::size_t>(n - 1) * frameSize;
        // Frames left from before the log was restarted carry other salts, so they fail here even
        // when their bytes are intact.
        const bool ownGeneration =
            bigEndian32(log, at + 8) == salt1 && bigEndian32(log, at + 12) == salt2;
        // Only the first 8 bytes of the frame header and the page are summed; the salts and the
        // checksum itself are not.
        Checksum sum = addToChecksum(before, log.substr(at, 8), bigEndianWords);
        sum =
            addToChecksum(sum, log.substr(at + kWalFrameHeaderSize, scan.pageSize), bigEndianWords);
        const Checksum stored = storedChecksum(log, at + 16);
        const bool consistent = ownGeneration && bigEndian32(log, at) != 0 && sum == stored;
        // A nonzero word at offset 4 marks a commit. If the page of frame 2 is damaged and the
        // intact frames 3 and 5 are commits, firstBadFrame is 2 and commitsPastBadFrame ends at 2.
        if (scan.firstBadFrame == 0 && !consistent) {
            scan.firstBadFrame = n;
        } else if (scan.firstBadFrame != 0 && consistent && bigEndian32(log, at + 4) != 0) {
            ++scan.commitsPastBadFrame;
        }
        // Past a bad frame each frame is judged against the one before it as stored, so a
        // single damaged frame does not hide the whole commits behind it.
        before = stored;
    }
    return scan;
}

} // namespace hb
