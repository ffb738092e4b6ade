/*
 * Lays the "store" section of the settings file over the built-in values, key by key.
 * loadStoreSettings starts from the defaults and replaces only what readText accepts, so one bad
 * key does not cost the others; settingsFile picks the file.
 */
#include "platform/services/service_settings.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.hpp"

namespace hb {

namespace {
void readText(const nlohmann::json& section, const char* key, std::string& into,
              std::string& problem) {
    auto it = section.find(key);
    if (it == section.end())
        return;
    // An empty text counts as wrong and keeps the default. Only the first problem is reported: if
    // developerName and appName are both numbers, the message names developerName, which is read
    // first.
    if (it->is_string() && !it->get<std::string>().empty())
        into = it->get<std::string>();
    else if (problem.empty())
        problem = std::string("store.") + key + " should be a non-empty text";
}
} // namespace

StoreSettings loadStoreSettings(const std::filesystem::path& file, std::string* problem) {
    StoreSettings s;
    std::string why;
    // With an error code the check does not throw; a failing one counts as a missing file.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return s;
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    // A file that exists but cannot be opened ends here too, since parsing no input gives a
    // discarded value.
    if (doc.is_discarded() || !doc.is_object()) {
        why = "it is not a JSON object";
    } else if (auto it = doc.find("store"); it != doc.end()) {
        if (!it->is_object())
            why = "store should be an object";
        else {
            readText(*it, "addressPrefix", s.addressPrefix, why);
            readText(*it, "developerName", s.developerName, why);
            readText(*it, "packageIdentifier", s.packageIdentifier, why);
            readText(*it, "appName", s.appName, why);
        }
    }
    if (!why.empty() && problem)
        *problem = file.string() + ": " + why + "; using the built-in store settings";
    return s;
}

std::filesystem::path settingsFile() {
    std::filesystem::path file = engine().assetDir / "settings.json";
    std::error_code ec;
    // An empty assetDir would leave a bare "settings.json" in the working directory, so that case
    // goes straight to the shipped file.
    if (engine().assetDir.empty() || !std::filesystem::exists(file, ec))
        file = std::filesystem::path(HB_ASSET_DIR) / "settings.json";
    return file;
}

} // namespace hb
