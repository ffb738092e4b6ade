/*
 * Reads the advert settings from the "adverts" object of a JSON file, starting from the defaults
 * and replacing what is present and of the right type. Numbers are then clamped, so callers get
 * usable values even after an error.
 */
#include "platform/services/adverts/advert_settings.hpp"

#include <algorithm>

#include "platform/engine/json_file.hpp"

namespace hb {

namespace {

// A missing key is silent; a wrong type keeps the default and sets the error, and with several bad
// keys the last one is reported. Whole numbers fit the float fields, so a delay of 2 is accepted.
template <class T>
void take(const nlohmann::json& section, const char* key, T& into, std::string& error) {
    auto it = section.find(key);
    if (it == section.end())
        return;
    const bool fits = std::is_same_v<T, std::string> ? it->is_string() : it->is_number();
    if (!fits) {
        error = std::string("settings.json: /adverts/") + key + ": wrong type, default kept";
        return;
    }
    into = it->template get<T>();
}

} // namespace

AdvertSettings readAdvertSettings(const std::filesystem::path& file, std::string& error) {
    AdvertSettings s;
    error.clear();
    std::error_code ec;
    // The error_code form does not throw on file system errors; an absent file just means
    // defaults.
    if (!std::filesystem::exists(file, ec))
        return s;
    nlohmann::json doc;
    if (!readJsonFile(file, doc, error))
        return s;
    auto section = doc.find("adverts");
    if (section == doc.end())
        return s;
    if (!section->is_object()) {
        error = "settings.json: /adverts: not an object, defaults kept";
        return s;
    }
    take(*section, "applicationId", s.applicationId, error);
    take(*section, "rewardedUnit", s.rewardedUnit, error);
    take(*section, "testRewardedUnit", s.testRewardedUnit, error);
    take(*section, "bannerUnit", s.bannerUnit, error);
    take(*section, "interstitialUnit", s.interstitialUnit, error);
    take(*section, "loadDelay", s.loadDelay, error);
    take(*section, "fillRate", s.fillRate, error);
    take(*section, "videoLength", s.videoLength, error);
    take(*section, "interstitialCloseDelay", s.interstitialCloseDelay, error);
    // Out-of-range values are pulled in, not rejected: a fill rate of 1.5 becomes 1, and a video
    // length of 0 becomes 1 second.
    s.loadDelay = std::clamp(s.loadDelay, 0.0f, 60.0f);
    s.fillRate = std::clamp(s.fillRate, 0.0f, 1.0f);
    s.videoLength = std::clamp(s.videoLength, 1.0f, 120.0f);
    s.interstitialCloseDelay = std::clamp(s.interstitialCloseDelay, 0.0f, 30.0f);
    return s;
}

} // namespace hb
