#include "platform/engine/json_file.hpp"

#include <fstream>
#include <sstream>

#include "platform/engine/text_clip.hpp"

namespace hb {

int jsonNestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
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

bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    const std::string label = file.string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = label + ": /: cannot read the file (" + ec.message() + ")";
        return false;
    }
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

} // namespace hb
