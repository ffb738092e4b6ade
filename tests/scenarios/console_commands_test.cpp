// Console commands of the whole game refusing what they cannot carry out, run as the
// headless runner runs a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "app/register_all.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"

namespace hb {
namespace {

// gtest builds a new fixture for each test, so every test starts with its own Engine and with no
// store installed. Scripts run within one test share that engine, so a later run can use the scene
// an earlier one loaded.
class ConsoleCommands : public ::testing::Test {
  protected:
    ConsoleCommands() {
        // The function-local static makes the registration happen once per process, however many
        // fixtures are built.
        static const bool registered = (registerAllTypes(), true);
        (void)registered;
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/scenarios";
        registerAllCommands(engine.console());
        PrefsStore::Install(nullptr);
    }
    ~ConsoleCommands() override { PrefsStore::Install(nullptr); }
    int run(const std::string& script) {
        // Both streams are emptied first, so a check sees the text of the latest run alone.
        out.str("");
        err.str("");
        std::istringstream in(script);
        return engine.console().runScript(in, out, err);
    }
    Engine engine;
    std::ostringstream out, err;
};

TEST_F(ConsoleCommands, NumbersThatDoNotFitAFloatAreRefused) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (Case c : {Case{"scene panel\nplace /Hud 1e300 0 0\n", "error: line 2: out of range for a float: '1e300'\n"},
                   Case{"scene panel\nplace /Hud 0 0 -4e38\n", "error: line 2: out of range for a float: '-4e38'\n"},
                   Case{"scene panel\nplace /Hud 1 2 3 1e39\n", "error: line 2: out of range for a float: '1e39'\n"},
                   Case{"prefs set float k 1e39\n", "error: line 1: out of range for a float: '1e39'\n"},
                   Case{"prefs set float k -1e300\n", "error: line 1: out of range for a float: '-1e300'\n"}}) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(run(c.script), 2);
        EXPECT_EQ(err.str(), c.message);
    }
    // A refused command must also leave no trace: the object has not moved and the key was never
    // written.
    EXPECT_EQ(engine.scene()->findByPath("/Hud")->transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(PrefsStore::Get().formatEntry("k"), "k=<absent>");

    // The field parser's own refusal comes out as an error line too.
    EXPECT_EQ(run("set /Hud Transform.position 1e400 0 0\n"), 2);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the parser's wording open.
    EXPECT_EQ(err.str().rfind("error: line 1: ", 0), 0u) << err.str();

    EXPECT_EQ(run("prefs set float k 3.4e38\nprefs get k\n"), 0) << err.str();
    EXPECT_EQ(out.str(), "k=3.4e+38\n");
}

TEST_F(ConsoleCommands, TheFarthestPoseAFloatHoldsPrintsInFull) {
    EXPECT_EQ(run("scene panel\nplace /Hud -3.4e38 0 3e38 90\npose /Hud\n"), 0) << err.str();
    EXPECT_EQ(out.str(), "-339999995214436424907732413799364296704.00 0.00 "
                         "300000000549775575777803994281145270272.00 90.0\n");
}

TEST_F(ConsoleCommands, PathsAtTheEndOfTheLineLoseTheirQuotes) {
    const auto dir = std::filesystem::temp_directory_path() / ("hb_console_paths_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The space in the name is what makes the quotes necessary.
    const auto file = dir / "player data.db";
    EXPECT_EQ(run("data \"" + file.string() + "\"\nprefs set int Coins 5\nprefs flush\n"), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(file));
    // A quote kept in the path would make it relative, creating folders under the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path("\"" + dir.string())));
    PrefsStore::Install(nullptr);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(run("screenshot \"\"\n"), 2);
    EXPECT_EQ(err.str(), "error: line 1: screenshot: screenshot needs a file name\n");
}

} // namespace
} // namespace hb
