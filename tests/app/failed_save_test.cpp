/*
 * Makes saving the player's data fail and checks that the failure is reported and that saving
 * works again once the cause is gone. Two tests stay inside this process: FailingDisk makes writes
 * fail as on a full disk, and the result is read from the console's output or from the notice
 * text. The last one runs the real game in a child process under a file size limit, because exit
 * codes and the save at exit can only be seen from outside. Every file lives in a temporary
 * directory made for each test.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "app/player_data_notice.hpp"
#include "app/prefs_commands.hpp"
#include "failing_disk.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;
using Mode = testing::FailingDisk::Mode;

class FailedSaveTest : public ::testing::Test {
  protected:
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer, and the
    // directory name is read from it afterwards.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hb-failed-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "prefs.db";
        registerPrefsCommands(engine.console());
    }
    // The store is taken out before its directory is deleted, so no installed store is left
    // pointing at a removed file. The error code overload keeps a failed clean-up from throwing.
    void TearDown() override {
        PrefsStore::Install(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Clears both streams first, so each check sees only the output of its own script. The result
    // is 0 when the script ran through and 2 when a command failed.
    int run(const std::string& script) {
        std::istringstream in(script);
        out.str("");
        err.str("");
        return engine.console().runScript(in, out, err);
    }

    fs::path dir;
    fs::path file;
    Engine engine;
    std::ostringstream out, err;
};

TEST_F(FailedSaveTest, PrefsFlushFailsWithTheReasonWhileTheDiskIsFull) {
    testing::FailingDisk disk;
    ASSERT_EQ(run("data " + file.string() + "\n"), 0) << err.str();
    disk.setMode(Mode::Full);
    EXPECT_EQ(run("prefs set int Coins 250\nprefs flush\nprefs get Coins\n"), 2);
    EXPECT_NE(err.str().find("line 2: could not save player data to " + file.string()),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("database or disk is full"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), ""); // the script stopped at the failed flush

    disk.setMode(Mode::Working);
    EXPECT_EQ(run("prefs flush\n"), 0) << err.str();
}

TEST_F(FailedSaveTest, TheWindowSaysSavingFailsUntilASaveWorksAgain) {
    testing::FailingDisk disk;
    std::string openNotice;
    auto store = PrefsStore::Open(file, &openNotice);
    ASSERT_TRUE(store) << openNotice;
    PlayerDataNotice notice;
    // The notice is stamped with time 0.0, so at 1.0 it still shows and one second past
    // kOpenNoticeSeconds it is gone. The times are plain arguments; nothing here waits.
    notice.opened("player data at x was damaged (not a database file); kept it as y", 0.0);
    EXPECT_NE(notice.text(*store, 1.0).find("was damaged"), std::string::npos);
    EXPECT_EQ(notice.text(*store, PlayerDataNotice::kOpenNoticeSeconds + 1.0), "");

    disk.setMode(Mode::Full);
    store->WriteInt("Coins", 250);
    store->Flush();
    const std::string shown = notice.text(*store, 30.0);
    EXPECT_EQ(shown.rfind("Saving failed and is being retried: ", 0), 0u) << shown;
    EXPECT_NE(shown.find("database or disk is full"), std::string::npos) << shown;
    // Over a damage notice too: this one is about progress being lost now.
    EXPECT_EQ(notice.text(*store, 1.0), shown);

    disk.setMode(Mode::Working);
    store->Flush();
    EXPECT_EQ(notice.text(*store, 30.0), "");
}

// The exit code stays -1 when the child could not be started or waited for, which matches none of
// the codes the test expects.
struct GameRun {
    int exitCode = -1;
    std::string err;
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game itself, on a script, with the files it writes limited to `fileLimit` bytes: a
// small full file system without mounting one.
GameRun runGameWithFileLimit(const fs::path& dir, const std::string& script, rlim_t fileLimit) {
    const fs::path scriptFile = dir / "run.hbs";
    std::ofstream(scriptFile) << script;
    const fs::path errFile = dir / "stderr.txt";
    const pid_t child = fork();
    if (child == 0) {
        const int errFd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int nullFd = ::open("/dev/null", O_WRONLY);
        dup2(errFd, 2);
        dup2(nullFd, 1);
        const rlimit limit{fileLimit, fileLimit};
        // Set in the child only, so the test process keeps its own limit. A write past the limit
        // raises SIGXFSZ, which by default kills the process; that would show up here as 128 plus
        // the signal number instead of the 2 or 3 expected.
        setrlimit(RLIMIT_FSIZE, &limit);
        execl(HB_GAME_BINARY, HB_GAME_BINARY, "--script", scriptFile.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves without running the exit handlers or flushing
        // the buffers copied from the test process, and 127 is the shell's code for a command that
        // could not be run.
        _exit(127);
    }
    GameRun run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child) {
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    run.err = readAll(errFile);
    return run;
}

TEST_F(FailedSaveTest, ARunWhoseLastSaveFailsExitsWithAnError) {
    const std::string big(200000, 'x'); // far more than the 64 KiB the files may grow to
    const std::string setUp =
        "data " + file.string() + "\nprefs set int Coins 250\nprefs set string Big " + big + "\n";

    const GameRun ended = runGameWithFileLimit(dir / "", setUp, 64 * 1024);
    // No flush is in this script, so the save that fails is the one at exit, and that gives 3. The
    // run below fails at a script command instead and gives 2.
    EXPECT_EQ(ended.exitCode, 3) << ended.err;
    EXPECT_NE(ended.err.find("haulbay: could not save player data to " + file.string()),
              std::string::npos)
        << ended.err;

    // The -wal file holds changes not yet merged into the database, so both must go for the next
    // run to start from nothing.
    fs::remove(file);
    fs::remove(file.string() + "-wal");
    const GameRun flushed = runGameWithFileLimit(dir, setUp + "prefs flush\n", 64 * 1024);
    EXPECT_EQ(flushed.exitCode, 2) << flushed.err;
    EXPECT_NE(flushed.err.find("line 4: could not save player data"), std::string::npos)
        << flushed.err;

    // Without the limit the same run saves and exits cleanly.
    fs::remove(file);
    fs::remove(file.string() + "-wal");
    const GameRun free = runGameWithFileLimit(dir, setUp + "prefs flush\n", RLIM_INFINITY);
    EXPECT_EQ(free.exitCode, 0) << free.err;
}

} // namespace
} // namespace hb
