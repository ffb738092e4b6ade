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
// The same for text in memory; `label` names the source in messages.
bool parseJsonText(const std::string& text, const std::string& label, nlohmann::json& out,
                   std::string& error);

// Deepest nesting of arrays and objects in the text (strings are skipped).
int jsonNestingDepth(const std::string& text);

std::string jsonTypeName(const nlohmann::json& j);

} // namespace hb
