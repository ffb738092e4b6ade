/*
 * Moves a damaged file and its sidecars to a new name in the same directory, so that they are kept
 * but no longer found under the old one. setDamagedFileAside picks a base name free for the whole
 * set, renames the main file, then the sidecars with their suffixes, and syncs the directory last.
 */
#include "platform/store/file_set_aside.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace hb {
namespace {

namespace fs = std::filesystem;

// rename() that fails with EEXIST instead of replacing the target.
int renameNoReplace(const fs::path& from, const fs::path& to) {
    // The kernel checks and renames in one step, so a file created meanwhile is not overwritten.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // The filesystem does not know the flag: a hard link cannot replace anything either.
    if (link(from.c_str(), to.c_str()) == 0) {
        // For a moment the file has both names; if unlink fails it keeps both and the error is
        // returned.
        return unlink(from.c_str()) == 0 ? 0 : errno;
    }
    if (errno == EEXIST) {
        return EEXIST;
    }
    // No hard links either (e.g. FAT); only the existence check is left.
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as taken as well.
    if (fs::exists(fs::symlink_status(to, ec))) {
        return EEXIST;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string timestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool existsOrUnknown(const fs::path& p) {
    std::error_code ec;
    auto status = fs::symlink_status(p, ec);
    // A check that fails for another reason, such as denied access, counts as existing, so an
    // unreadable name is not picked as free.
    return ec ? ec != std::errc::no_such_file_or_directory : fs::exists(status);
}

// A base name none of whose variants (main file and sidecars) is taken yet.
fs::path freshBaseName(const fs::path& file) {
    const std::string stem = file.string() + ".damaged-" + timestampNow();
    for (int n = 1;; ++n) {
        // The first try has no number; if it is taken, "-2" is added, then "-3" and so on.
        fs::path base = n == 1 ? fs::path(stem) : fs::path(stem + "-" + std::to_string(n));
        bool taken = existsOrUnknown(base);
        // A stray sidecar under the new name would look like part of this set, so those names have
        // to be free too.
        for (auto suffix : kSqliteSidecars) {
            taken = taken || existsOrUnknown(withSuffix(base, suffix));
        }
        if (!taken) {
            return base;
        }
    }
}

} // namespace

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

bool anySidecarExists(const fs::path& file) {
    for (auto suffix : kSqliteSidecars) {
        if (existsOrUnknown(withSuffix(file, suffix))) {
            return true;
        }
    }
    return false;
}

SetAsideResult setDamagedFileAside(const fs::path& file) {
    SetAsideResult result;
    fs::path base = freshBaseName(file);
    // A missing main file is no error: sidecars left alone are still moved, and with nothing to
    // move the result is ok all the same.
    if (existsOrUnknown(file)) {
        int err = renameNoReplace(file, base);
        // Only a taken name is worth another try, at most 100 times; other errors are reported at
        // once.
        for (int retry = 0; err == EEXIST && retry < 100; ++retry) {
            base = freshBaseName(file); // the name was taken meanwhile
            err = renameNoReplace(file, base);
        }
        if (err != 0) {
            result.error = file.string() + ": " + std::strerror(err);
            return result;
        }
    }
    for (auto suffix : kSqliteSidecars) {
        const fs::path from = withSuffix(file, suffix);
        if (!existsOrUnknown(from)) {
            continue;
        }
        // There is no retry or undo here: on an error the files moved so far stay under the new
        // name, and keptAs is not filled in.
        if (int err = renameNoReplace(from, withSuffix(base, suffix)); err != 0) {
            result.error = from.string() + ": " + std::strerror(err);
            return result;
        }
    }
    syncDirectory(file.parent_path());
    result.ok = true;
    result.keptAs = base;
    return result;
}

void syncDirectory(const fs::path& dir) {
    // A bare file name has an empty parent path, which means the working directory. The renames
    // are entries of the directory, hence the fsync on it; one that cannot be opened is passed
    // over silently.
    const fs::path target = dir.empty() ? fs::path(".") : dir;
    int fd = open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace hb
