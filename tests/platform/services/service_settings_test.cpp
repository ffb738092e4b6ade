// The store settings file: what a damaged or partial one gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/service_settings.hpp"

namespace hb::test {
namespace {

// Every call overwrites the same file, so a case must be loaded before the next one is written.
// The stream is a temporary that closes at the end of its statement, which puts the text on disk
// before the path is returned.
std::filesystem::path writeSettings(const std::string& text) {
    const auto file = std::filesystem::temp_directory_path() / "haulbay_services_settings.json";
    std::ofstream(file) << text;
    return file;
}

TEST(StoreSettingsTest, DamagedOrPartialFilesKeepTheBuiltInValuesForWhatTheySpoil) {
    // The table keeps raw pointers into these strings, so defaults has to outlive it.
    const StoreSettings defaults;
    struct Case {
        const char* text;
        const char* prefix;
        const char* package;
        bool problem;
    } cases[] = {
        {R"({"store": {"addressPrefix": "https://a.example", "packageIdentifier": "x.y"}})",
         "https://a.example", "x.y", false},
        {R"({"ads": {}})", defaults.addressPrefix.c_str(), defaults.packageIdentifier.c_str(), false},
        {R"({"store": {"addressPrefix": 7, "packageIdentifier": "x.y"}})", defaults.addressPrefix.c_str(),
         "x.y", true},
        {R"({"store": {"packageIdentifier": ""}})", defaults.addressPrefix.c_str(),
         defaults.packageIdentifier.c_str(), true},
        {R"({"store": [1, 2]})", defaults.addressPrefix.c_str(), defaults.packageIdentifier.c_str(), true},
        {"{\"store\": {", defaults.addressPrefix.c_str(), defaults.packageIdentifier.c_str(), true},
        {"", defaults.addressPrefix.c_str(), defaults.packageIdentifier.c_str(), true},
    };
    // Fields are judged one by one: with addressPrefix 7 and packageIdentifier "x.y" the prefix
    // falls back, the package is kept and a problem is reported. A file without a store section is
    // no problem, while an empty file is one.
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from one case cannot pass for a problem in
        // the next.
        std::string problem;
        const StoreSettings s = loadStoreSettings(writeSettings(c.text), &problem);
        EXPECT_EQ(s.addressPrefix, c.prefix) << c.text;
        EXPECT_EQ(s.packageIdentifier, c.package) << c.text;
        EXPECT_EQ(!problem.empty(), c.problem) << c.text << ": " << problem;
    }
}

// A missing file differs from an empty one: it gives the defaults silently.
TEST(StoreSettingsTest, NoFileIsNoProblem) {
    std::string problem;
    const StoreSettings s = loadStoreSettings("/nonexistent/haulbay/settings.json", &problem);
    EXPECT_EQ(s.developerName, StoreSettings{}.developerName);
    EXPECT_TRUE(problem.empty());
}

TEST(StoreSettingsTest, TheShippedFileNamesNoRealStore) {
    std::string problem;
    const StoreSettings s = loadStoreSettings(std::string(HB_ASSET_DIR) + "/settings.json", &problem);
    EXPECT_TRUE(problem.empty()) << problem;
    // rfind with position 0 tests for a prefix. The .example ending is reserved and cannot belong
    // to a real shop.
    EXPECT_EQ(s.addressPrefix.rfind("https://", 0), 0u);
    EXPECT_NE(s.addressPrefix.find(".example"), std::string::npos) << s.addressPrefix;
}

} // namespace
} // namespace hb::test
