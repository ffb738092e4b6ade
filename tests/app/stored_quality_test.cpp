// The quality the player chose last time is the one the game starts in, whichever way it is
// started: into the menu, straight into a yard, a yard picked in the menu's selector, or a
// replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "app/register_all.hpp"
#include "app/replay.hpp"
#include "menus/SettingsLoader.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kit/core/level_selector.hpp"
#include "platform/render/render_system.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The process id keeps test programs running side by side apart. Within one process the same word
// gives the same path, which is how aReplay finds the data file the test prepared.
std::filesystem::path tempFile(const std::string& what) {
    return std::filesystem::temp_directory_path() /
           ("hb_quality_" + what + "_" + std::to_string(::getpid()));
}

// Returns the outcome besides reporting it, so that a caller can stop with ASSERT_TRUE.
bool runScript(Engine& engine, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    const int code = engine.console().runScript(in, out, err);
    EXPECT_EQ(code, 0) << err.str();
    return code == 0;
}

void frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i)
        engine.runFrame(kFrame);
}

void intoTheMenu(Engine& e) {
    ASSERT_TRUE(e.loadSceneNow("giris"));
    frames(e, 2);
}

void straightIntoAYard(Engine& e) {
    ASSERT_TRUE(e.loadSceneNow("levels"));
    frames(e, 2);
}

// Goes through the menu's own selector instead of loading the yard directly. The extra frames give
// the scene change time to happen, and the last check makes sure it did; otherwise the quality
// would be read in the menu.
void aYardFromTheSelector(Engine& e) {
    intoTheMenu(e);
    GameObject* panel = e.scene()->findByPath("/Canvas/Levels");
    ASSERT_NE(panel, nullptr);
    auto* selector = panel->getComponent<LevelSelector>();
    ASSERT_NE(selector, nullptr);
    selector->selectLevel(0);
    frames(e, 3);
    ASSERT_EQ(e.activeSceneName(), "levels");
}

void aReplay(Engine& e) {
    const auto file = tempFile("replay");
    const auto data = tempFile("replay_data");
    // The data line names the file in which the test stored the quality, and it comes before the
    // scene line so that the choice is known when the yard loads.
    std::ofstream(file) << "data " << data.string() << "\nscene levels\nframes 2\n";
    std::ostringstream out, err;
    EXPECT_EQ(playReplay(e, file.string(), out, err), 0) << err.str();
    std::filesystem::remove(file);
    std::filesystem::remove(data);
}

struct Launch {
    const char* name;
    std::function<void(Engine&)> start;
};

// GoogleTest finds this by argument lookup and prints the start's name for a parameter; without it
// the struct would appear as raw bytes.
void PrintTo(const Launch& launch, std::ostream* out) {
    *out << launch.name;
}

class StoredQuality : public ::testing::TestWithParam<Launch> {};

TEST_P(StoredQuality, IsTheQualityTheGameStartsIn) {
    registerAllTypes();
    // Two different values, because a start that ignored the stored choice and used one fixed
    // quality could match at most one of them.
    for (int stored : {0, 2}) {
        SCOPED_TRACE("stored quality " + std::to_string(stored));
        // This flag is global and outlives the engine, so the second pass would otherwise begin
        // with the settings marked as applied.
        g_startupSettingsApplied = false; // a new run of the program
        Engine engine;
        engine.assetDir = HB_ASSET_DIR;
        registerAllCommands(engine.console());
        // The replay's data file is opened by the replay itself; the other starts open theirs
        // before the first scene. Either way the choice was stored by an earlier run.
        const auto data =
            GetParam().name == std::string("a replay") ? tempFile("replay_data") : tempFile("data");
        std::filesystem::remove(data);
        {
            // The earlier run has its own engine in its own scope, gone before the start under
            // test. Its flush puts the choice on disk, where the later run has to find it.
            Engine earlier;
            registerAllCommands(earlier.console());
            ASSERT_TRUE(runScript(earlier, "data " + data.string() + "\nprefs set int Quality " +
                                               std::to_string(stored) + "\nprefs flush\n"));
        }
        if (GetParam().name != std::string("a replay")) {
            ASSERT_TRUE(runScript(engine, "data " + data.string() + "\n"));
        }
        GetParam().start(engine);
        EXPECT_EQ(engine.service<RenderSystem>().qualityLevel(), stored);
        // Takes the store out before its file is deleted, and keeps this pass's quality from
        // reaching the next.
        PrefsStore::Install(nullptr);
        std::filesystem::remove(data);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStart, StoredQuality,
                         ::testing::Values(Launch{"into the menu", intoTheMenu},
                                           Launch{"straight into a yard", straightIntoAYard},
                                           Launch{"a yard from the selector", aYardFromTheSelector},
                                           Launch{"a replay", aReplay}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "a replay" becomes "a_replay".
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ')
                                     c = '_';
                             return n;
                         });

} // namespace
} // namespace hb
