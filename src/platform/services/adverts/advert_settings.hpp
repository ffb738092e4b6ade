#pragma once
#include <filesystem>
#include <string>

namespace hb {

// How our own advertising network behaves, from the "adverts" section of settings.json.
// Every identifier the game hands to the network lives here, never in code.
struct AdvertSettings {
    std::string applicationId = "haulbay-house-app";
    std::string rewardedUnit = "house-rewarded";
    std::string testRewardedUnit = "house-rewarded-test";
    std::string bannerUnit = "house-banner";
    std::string interstitialUnit = "house-interstitial";
    float loadDelay = 1.0f;                // seconds from a load to its answer
    float fillRate = 1.0f;                 // 0..1: the share of loads that get an advert
    float videoLength = 15.0f;             // seconds a rewarded video plays
    float interstitialCloseDelay = 3.0f;   // seconds before an interstitial can be closed
};

// Reads the "adverts" section of `file`. A missing file or section keeps the defaults;
// a damaged one keeps them too and says why in `error` (empty when all was well).
// Values out of range are brought into it.
AdvertSettings readAdvertSettings(const std::filesystem::path& file, std::string& error);

} // namespace hb
