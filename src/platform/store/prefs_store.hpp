#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/store/stored_value.hpp"

namespace hb {

class SqliteBackend;

// Everything the game remembers between runs: int, float or text per key, one type per key
// (writing another type replaces the value). Reads and writes work on memory only; changed
// keys reach the player data file on Flush, from flushIfDue every couple of seconds, and
// when the store is destroyed. Used from the main loop only.
class PrefsStore {
  public:
    static constexpr double kFlushInterval = 2.0; // seconds between automatic flushes

    // A store that lives in memory only; nothing outlasts the process.
    PrefsStore();
    // Flushes what changed (an orderly exit keeps everything).
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The process-wide store. Until one is installed this is an in-memory store. Do not keep
    // the reference across Install.
    static PrefsStore& Get();
    // Replaces the process-wide store; the previous one is flushed and closed after the new
    // one is in place (so close the old one first, with Install(nullptr), when both would
    // use the same file). Installing null falls back to a fresh in-memory store.
    static void Install(std::unique_ptr<PrefsStore> store);
    // Opens the player data file, creating it if needed. *notice (if given) receives one
    // line to show the player when the file was damaged and set aside, or could not be used;
    // it is empty otherwise. Returns null only when the file cannot be used at all (held by
    // another running copy, no permission, or damaged and impossible to set aside); the file
    // is then left untouched and the caller goes on with an in-memory store.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, std::string* notice);
    // $XDG_DATA_HOME/haulbay/prefs.db, else ~/.local/share/haulbay/prefs.db.
    static std::filesystem::path DefaultPath();

    // Absent keys and keys holding another type read as the default.
    int ReadInt(const std::string& key, int def = 0) const;
    void WriteInt(const std::string& key, int value);
    float ReadFloat(const std::string& key) const;
    void WriteFloat(const std::string& key, float value);
    std::string ReadString(const std::string& key) const;
    void WriteString(const std::string& key, std::string value);
    // Removes every key; the next Flush removes them from the file as well.
    void EraseAll();
    // Writes every change so far in one transaction and returns once it is durable. When the
    // write fails the changes stay pending (and are retried) and lastFlushError() says why.
    void Flush();

    // Called every frame with a clock that keeps running while the game is paused; flushes
    // the changes when at least kFlushInterval seconds have passed since the last flush.
    void flushIfDue(double nowSeconds);

    bool hasUnflushedChanges() const { return eraseAllPending_ || !dirty_.empty(); }
    bool isPersistent() const { return backend_ != nullptr; }
    const std::string& lastFlushError() const { return lastFlushError_; }

    // The value as the console prints it: ints in decimal, floats in the shortest text that
    // reads back to the same float (20.5), texts as they are; nullopt when absent.
    std::optional<std::string> formatValue(const std::string& key) const;
    // "KEY=VALUE", or "KEY=<absent>".
    std::string formatEntry(const std::string& key) const;
    // Every key as one line of JSON, keys sorted, values in their types.
    std::string dumpJson() const;

  private:
    explicit PrefsStore(std::unique_ptr<SqliteBackend> backend);
    void write(const std::string& key, StoredValue value);

    std::unordered_map<std::string, StoredValue> values_;
    std::unordered_set<std::string> dirty_; // written since the last successful flush
    bool eraseAllPending_ = false;
    std::unique_ptr<SqliteBackend> backend_; // null: memory only
    std::string lastFlushError_;
    bool clockStarted_ = false;
    bool flushedSinceTick_ = false;
    double lastFlushAt_ = 0.0;
};

} // namespace hb
