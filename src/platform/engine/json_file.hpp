#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace hb {

// Limits on data files: the JSON library recurses when it copies or prints, so depth
// is checked on the raw text before parsing, and size before reading.
constexpr size_t kMaxJsonBytes = 8u << 20;
constexpr int kMaxJsonDepth = 64;

// Reads and parses a JSON file; on failure returns false and sets `error` to
// "file: /: what is wrong".
bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);
// Starts reading and parsing `file` on a worker thread. The next readJsonFile of that same
// path takes the parsed document if the file has not changed since (same size and time),
// and otherwise reads it again; a file that could not be read is read again too, so that
// its error is reported as always. A launch starts its first scene this way.
void prefetchJsonFile(const std::filesystem::path& file);
// The same for text in memory; `label` names the source in messages.
bool parseJsonText(const std::string& text, const std::string& label, nlohmann::json& out,
                   std::string& error);

// Deepest nesting of arrays and objects in the text (strings are skipped).
int jsonNestingDepth(const std::string& text);

std::string jsonTypeName(const nlohmann::json& j);

} // namespace hb
