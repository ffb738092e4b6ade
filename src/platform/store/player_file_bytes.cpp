#include "platform/store/player_file_bytes.hpp"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/store/file_set_aside.hpp"
#include "platform/store/wal_scan.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[] = "SQLite format 3"; // followed by a NUL: 16 bytes
constexpr std::uintmax_t kHeaderSize = 100;
constexpr std::uintmax_t kLargestLogChecked = 64u << 20;

std::uint32_t bigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

std::uint32_t pageSizeOf(const unsigned char* header) {
    const std::uint32_t size = bigEndian(header + 16, 2);
    return size == 1 ? 65536 : size; // 65536 does not fit the field's two bytes
}

// Bytes 18 and 19 of the header: the newest file format that may write the file, and the
// newest that may read it. SQLite knows 1 (rollback journal) and 2 (write-ahead log); it
// refuses to read a file whose read version is newer, and only reads one whose write
// version is.
constexpr std::size_t kWriteVersionAt = 18;
constexpr std::size_t kReadVersionAt = 19;
constexpr unsigned char kNewestFormatVersion = 2;

std::string newerFormat(const char* what, unsigned char version) {
    return "its header names " + std::string(what) + " version " + std::to_string(version) +
           ", newer than this game knows";
}

bool readHeader(const fs::path& file, unsigned char (&header)[kHeaderSize]) {
    std::ifstream in(file, std::ios::binary);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(header), kHeaderSize));
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string pages(std::uint64_t count, std::uint32_t pageSize) {
    return std::to_string(count) + (count == 1 ? " page" : " pages") + " of " +
           std::to_string(pageSize) + " bytes";
}

// The header names the page size and, when its "valid for" counter matches the change
// counter, the number of pages. Every SQLite write keeps the file at whole pages, and once
// the log is folded in the file holds exactly that many; anything else was cut or padded.
std::string checkLength(const unsigned char* header, std::uintmax_t size, bool logHoldsFrames) {
    const std::uint32_t pageSize = pageSizeOf(header);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        return "the header names no valid page size";
    }
    if (size % pageSize != 0) {
        return "not a whole number of pages (" + std::to_string(size) + " bytes, pages of " +
               std::to_string(pageSize) + " bytes)";
    }
    const std::uint32_t pageCount = bigEndian(header + 28, 4);
    const bool countValid =
        pageCount != 0 && bigEndian(header + 92, 4) == bigEndian(header + 24, 4);
    // A log with frames may still hold pages a crash kept from reaching the file.
    if (countValid && !logHoldsFrames && size != std::uintmax_t{pageCount} * pageSize) {
        return std::to_string(size) + " bytes where the header names " + pages(pageCount, pageSize);
    }
    return {};
}

std::string checkLog(const std::string& log, std::uint32_t expectedPageSize) {
    const WalScan scan = scanWal(log);
    if (!scan.headerValid) {
        // A log too short for one frame holds nothing recovery would use.
        if (log.size() >= kWalHeaderSize + kWalFrameHeaderSize + expectedPageSize) {
            return "its log has a damaged header";
        }
        return {};
    }
    if (scan.commitsPastBadFrame > 0) {
        return "its log is damaged at frame " + std::to_string(scan.firstBadFrame) + " of " +
               std::to_string(scan.frames) + ", with " + std::to_string(scan.commitsPastBadFrame) +
               " later saves behind it";
    }
    return {};
}

} // namespace

std::string checkPlayerFileBytes(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        return {};
    }
    const fs::path walPath = withSuffix(file, "-wal");
    const std::uintmax_t walSize = fs::file_size(walPath, ec);
    const bool logPresent = !ec && walSize > 0;
    if (size == 0) {
        return logPresent ? "empty database file beside a non-empty log" : "";
    }
    if (size < kHeaderSize) {
        return "too short to be a database (" + std::to_string(size) + " bytes)";
    }
    unsigned char header[kHeaderSize] = {};
    if (!readHeader(file, header)) {
        return {}; // unreadable now: SQLite's own open says why
    }
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        return "not a database file";
    }
    if (header[kReadVersionAt] > kNewestFormatVersion) {
        return newerFormat("read", header[kReadVersionAt]);
    }
    // The game's saves are a few pages each and the log is folded in every thousand pages;
    // a log far beyond that is not read into memory, only left to SQLite's own recovery.
    const bool logReadable = logPresent && walSize <= kLargestLogChecked;
    const std::string log = logReadable ? readAll(walPath) : std::string();
    const bool logHoldsFrames = logPresent && walSize > kWalHeaderSize;
    if (std::string reason = checkLength(header, size, logHoldsFrames); !reason.empty()) {
        return reason;
    }
    return checkLog(log, pageSizeOf(header));
}

std::string checkPlayerFileWritable(const fs::path& file) {
    unsigned char header[kHeaderSize] = {};
    if (!readHeader(file, header) || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        return {};
    }
    if (header[kWriteVersionAt] > kNewestFormatVersion) {
        return newerFormat("write", header[kWriteVersionAt]);
    }
    return {};
}

} // namespace hb
