/*
 * Keeps the player's values in memory and saves changes in batches. Reads look only at values_;
 * writes and EraseAll change it at once and record what is pending in dirty_ and eraseAllPending_.
 * Flush sends that as one batch and forgets it only on success; it is called directly, by
 * flushIfDue on a timer, or by the destructor. A store without a backend works the same way but
 * saves nothing. Get and Install share one store for the whole process.
 */
#include "platform/store/prefs_store.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/store/prefs_format.hpp"
#include "platform/store/sqlite_backend.hpp"

namespace hb {
namespace {

// Built on first use, so it does not depend on the order in which globals are initialised. The
// reference lets Install replace the store.
std::unique_ptr<PrefsStore>& currentStore() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    // The strings in entry point into this buffer, so the path must be made from pw_dir before it
    // goes away.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return found->pw_dir;
    }
    return ".";
}

// Floats compare by their bits, so that -0 replaces 0 and a NaN is not written twice.
bool sameValue(const StoredValue& a, const StoredValue& b) {
    const auto* fa = std::get_if<float>(&a);
    const auto* fb = std::get_if<float>(&b);
    if (fa && fb) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
    }
    // Variants of different types are never equal, so replacing int 1 with float 1 counts as a
    // change.
    return a == b;
}

} // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::unique_ptr<SqliteBackend> backend) : backend_(std::move(backend)) {}

PrefsStore::~PrefsStore() {
    try {
        if (hasUnflushedChanges()) {
            Flush();
        }
    } catch (...) {
        // Out of memory while leaving: what was flushed before is safe.
    }
}

// Falls back to a store in memory only when none is installed. The reference is good until the
// next Install, which destroys the store behind it.
PrefsStore& PrefsStore::Get() {
    auto& store = currentStore();
    if (!store) {
        store = std::make_unique<PrefsStore>();
    }
    return *store;
}

void PrefsStore::Install(std::unique_ptr<PrefsStore> store) {
    // The old store is destroyed, with its last flush, only once the new one is in place, so Get
    // never finds a store that is being torn down.
    std::unique_ptr<PrefsStore> previous = std::move(currentStore());
    currentStore() = std::move(store);
    previous.reset();
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file,
                                             std::string* notice) {
    SqliteBackend::OpenResult opened = SqliteBackend::open(file);
    if (notice) {
        *notice = opened.notice;
    }
    if (!opened.backend) {
        return nullptr;
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore(std::move(opened.backend)));
    store->values_.reserve(opened.rows.size());
    for (auto& [key, value] : opened.rows) {
        // Goes straight into the map and not through write(), so loaded rows are not marked as
        // pending and sent back to the file.
        store->values_.insert_or_assign(std::move(key), std::move(value));
    }
    return store;
}

std::filesystem::path PrefsStore::DefaultPath() {
    std::filesystem::path base;
    // Relative values are to be ignored, as for every other XDG folder variable.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else {
        base = homeFolder() / ".local" / "share";
    }
    return base / "haulbay" / "prefs.db";
}

// A value of another type counts as absent: reading a stored float or text as an int gives def,
// with no conversion.
int PrefsStore::ReadInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return def;
    }
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : def;
}

float PrefsStore::ReadFloat(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return 0.0f;
    }
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : 0.0f;
}

std::string PrefsStore::ReadString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return {};
    }
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

void PrefsStore::WriteInt(const std::string& key, int value) {
    write(key, value);
}

void PrefsStore::WriteFloat(const std::string& key, float value) {
    write(key, value);
}

void PrefsStore::WriteString(const std::string& key, std::string value) {
    write(key, std::move(value));
}

void PrefsStore::write(const std::string& key, StoredValue value) {
    // try_emplace leaves an existing entry alone, so it->second is still the old value for the
    // comparison below.
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        if (sameValue(it->second, value)) {
            return; // the file already has it, or it is already pending
        }
        it->second = std::move(value);
    }
    // Only the key is recorded. Flush looks the value up, so a key changed many times between
    // flushes is saved once, with its latest value.
    dirty_.insert(key);
}

void PrefsStore::EraseAll() {
    values_.clear();
    // Keys pending until now have no value left to save. Those written from here on go into the
    // same batch as the erase.
    dirty_.clear();
    eraseAllPending_ = true;
}

void PrefsStore::Flush() {
    // Set even when nothing is pending or the save fails, so that flushIfDue restarts its interval
    // after any explicit call.
    flushedSinceTick_ = true;
    if (!hasUnflushedChanges()) {
        return;
    }
    if (backend_) {
        StoreBatch batch;
        batch.eraseAll = eraseAllPending_;
        batch.rows.reserve(dirty_.size());
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            // The batch points into values_, which must not change until the backend's write
            // returns. A null pointer marks a key that is no longer in the map.
            batch.rows.push_back({key, it == values_.end() ? nullptr : &it->second});
        }
        std::string error;
        if (!backend_->write(batch, &error)) {
            lastFlushError_ =
                "could not save player data to " + backend_->path().string() + ": " + error;
            // The pending keys and the erase flag are kept, so the next Flush tries again with
            // whatever the values are by then.
            return;
        }
    }
    // Also reached without a backend, where the pending marks are dropped so that they do not pile
    // up.
    lastFlushError_.clear();
    dirty_.clear();
    eraseAllPending_ = false;
}

// Meant to be called regularly with a clock that normally runs forward; only differences between
// its values matter.
void PrefsStore::flushIfDue(double nowSeconds) {
    if (!clockStarted_ || flushedSinceTick_ || nowSeconds < lastFlushAt_) {
        // First call, an explicit flush since the last call, or a clock that was reset.
        clockStarted_ = true;
        flushedSinceTick_ = false;
        lastFlushAt_ = nowSeconds;
        return;
    }
    // With nothing pending, lastFlushAt_ stays put. After a quiet spell longer than the interval,
    // the first change is therefore saved on the next call.
    if (nowSeconds - lastFlushAt_ >= kFlushInterval && hasUnflushedChanges()) {
        Flush();
        // Flush has just set this flag; left on, the next call would take it for an explicit flush
        // and start the interval again.
        flushedSinceTick_ = false;
        // Also after a failed flush, so that a full disk is retried at the interval and not
        // every frame.
        lastFlushAt_ = nowSeconds;
    }
}

std::optional<std::string> PrefsStore::formatValue(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return formatStoredValue(it->second);
}

std::string PrefsStore::formatEntry(const std::string& key) const {
    return key + "=" + formatValue(key).value_or("<absent>");
}

std::string PrefsStore::dumpJson() const {
    // Pointers spare a copy of each value and hold because the map does not change here. Sorting
    // by key makes the output the same for the same content, whatever order the map keeps.
    std::vector<const std::pair<const std::string, StoredValue>*> entries;
    entries.reserve(values_.size());
    for (const auto& entry : values_) {
        entries.push_back(&entry);
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    std::string out = "{";
    for (const auto* entry : entries) {
        // Anything after the opening brace means an entry is already there, so the first one gets
        // no comma and an empty store gives "{}".
        if (out.size() > 1) {
            out += ',';
        }
        appendJsonString(out, entry->first);
        out += ':';
        appendJsonValue(out, entry->second);
    }
    out += '}';
    return out;
}

} // namespace hb
