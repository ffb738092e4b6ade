/*
 * Turns a JSON file or text into a document, or into an error line that names the source, and can
 * do that work ahead of time on a worker thread. A prefetch leaves a future in one process-wide
 * map under the path's text; the next read of that path takes it out, waits for it and uses it
 * only if the file still has the size and time seen before reading. Otherwise the file is read on
 * the caller's thread. Both routes go through the same size, depth and syntax checks.
 */
#include "platform/engine/json_file.hpp"

#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/engine/text_clip.hpp"

namespace hb {

// Counts in one pass without parsing: {"a":[1]} gives 2 and a bare number gives 0. Brackets need
// not match here, since the parser rejects such text afterwards.
int jsonNestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            // The character after a backslash is consumed unseen, so an escaped quote does not end
            // the string.
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == '"') inString = true;
        else if (ch == '[' || ch == '{') deepest = std::max(deepest, ++depth);
        else if (ch == ']' || ch == '}') --depth;
    }
    return deepest;
}

std::string jsonTypeName(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unknown value";
    }
}

bool parseJsonText(const std::string& text, const std::string& label, nlohmann::json& out,
                   std::string& error) {
    if (text.size() > kMaxJsonBytes) {
        error = label + ": /: too large (" + std::to_string(text.size()) + " bytes; at most " +
                std::to_string(kMaxJsonBytes) + ")";
        return false;
    }
    if (jsonNestingDepth(text) > kMaxJsonDepth) {
        error = label + ": /: nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
        return false;
    }
    try {
        // Assigned only when the parse succeeds, so a failure leaves the caller's document as it
        // was.
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = label + ": /: not valid JSON (" + clipEcho(e.what(), 2 * kEchoLimit) + ")";
        return false;
    } catch (const nlohmann::json::exception& e) {
        // Well-formed but not representable, such as a number beyond a double's range.
        error = label + ": /: cannot be read (" + clipEcho(e.what(), 2 * kEchoLimit) + ")";
        return false;
    }
    return true;
}

namespace {
struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> stampOf(const std::filesystem::path& file) {
    // Two error codes, because a successful second call would clear the first one's error.
    std::error_code a, b;
    Stamp s{std::filesystem::file_size(file, a), std::filesystem::last_write_time(file, b)};
    if (a || b)
        return std::nullopt;
    return s;
}

struct Parsed {
    bool ok = false;
    std::optional<Stamp> stamp; // taken before reading: a change while reading shows
    nlohmann::json doc;
};

bool readAndParse(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

struct Prefetched {
    std::mutex mutex;
    std::map<std::string, std::future<Parsed>> files;
};

Prefetched& prefetched() {
    static Prefetched p;
    return p;
}

std::optional<nlohmann::json> takePrefetched(const std::filesystem::path& file) {
    std::future<Parsed> made;
    {
        Prefetched& p = prefetched();
        std::lock_guard lock(p.mutex);
        auto it = p.files.find(file.string());
        if (it == p.files.end())
            return std::nullopt;
        // Taken out under the lock, so one prefetch serves one read. The wait in get() comes after
        // the lock is released, so that other paths are not held up.
        made = std::move(it->second);
        p.files.erase(it);
    }
    Parsed parsed;
    try {
        parsed = made.get();
    } catch (const std::exception&) {
        return std::nullopt; // read again here, where a failure is reported as always
    }
    // A file that has gone since gives an empty stamp, which never equals the one taken, so it too
    // is read again.
    if (!parsed.ok || !parsed.stamp || parsed.stamp != stampOf(file))
        return std::nullopt;
    return std::move(parsed.doc);
}
} // namespace

void prefetchJsonFile(const std::filesystem::path& file) {
    Prefetched& p = prefetched();
    std::lock_guard lock(p.mutex);
    // A prefetch still waiting to be taken is kept, not doubled. The key is the path as spelled,
    // so another spelling of the same file is a separate entry.
    if (p.files.count(file.string()))
        return;
    try {
        // The path is captured by copy because the worker may outlive the caller's argument.
        p.files.emplace(file.string(), std::async(std::launch::async, [file] {
                            Parsed parsed;
                            parsed.stamp = stampOf(file);
                            std::string ignored; // a failure is read and reported again
                            parsed.ok = readAndParse(file, parsed.doc, ignored);
                            return parsed;
                        }));
    } catch (const std::system_error&) {
        // No thread to be had: the file is read when it is asked for, as without this.
    }
}

bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    if (auto doc = takePrefetched(file)) {
        out = std::move(*doc);
        return true;
    }
    return readAndParse(file, out, error);
}

namespace {
bool readAndParse(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    const std::string label = file.string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = label + ": /: cannot read the file (" + ec.message() + ")";
        return false;
    }
    // Checked before opening, so that an oversized file is not loaded; parseJsonText checks the
    // bytes actually read once more, in case the file grew in between.
    if (size > kMaxJsonBytes) {
        error = label + ": /: too large (" + std::to_string(size) + " bytes; at most " +
                std::to_string(kMaxJsonBytes) + ")";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = label + ": /: cannot read the file";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parseJsonText(ss.str(), label, out, error);
}
} // namespace

} // namespace hb
