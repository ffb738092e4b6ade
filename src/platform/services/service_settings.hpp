#pragma once
#include <filesystem>
#include <string>

namespace hb {

// The store and the maker as this build knows them. They come from the "store" section of
// assets/settings.json; what is missing there keeps these neutral values, which point at
// no real store.
struct StoreSettings {
    std::string addressPrefix = "https://store.haulbay.example";
    std::string developerName = "Haulbay Works";
    std::string packageIdentifier = "com.haulbay.truckparking";
    std::string appName = "Haulbay";
};

// Reads the settings file. A missing file gives the defaults silently; a damaged one, or
// a value of the wrong type, gives the defaults for what it spoils and one line in *problem.
StoreSettings loadStoreSettings(const std::filesystem::path& file, std::string* problem);

// The settings file of the running game: assetDir/settings.json, or the shipped one when
// a test's asset folder has none.
std::filesystem::path settingsFile();

} // namespace hb
