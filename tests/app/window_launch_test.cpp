// The game launched in a window on a virtual X display, as a player starts it: a first scene
// that cannot be loaded ends the run with its reason and the player's data saved, not with an
// abort; a good launch reports where its time went.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace hb {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class WindowLaunchTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        int pipeFds[2];
        if (std::system("command -v Xvfb > /dev/null 2>&1") != 0 || pipe(pipeFds) != 0)
            return;
        xvfb_ = fork();
        if (xvfb_ == 0) {
            close(pipeFds[0]);
            const std::string fd = std::to_string(pipeFds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        char number[16] = {};
        const ssize_t n = read(pipeFds[0], number, sizeof number - 1);
        close(pipeFds[0]);
        if (n > 0) // Xvfb writes the display it took once it is ready for clients
            display_ = ":" + std::to_string(std::strtoul(number, nullptr, 10));
    }
    static void TearDownTestSuite() {
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
    }
    void SetUp() override {
        if (display_.empty())
            GTEST_SKIP() << "no Xvfb to open a window on";
        std::string pattern = (fs::temp_directory_path() / "hb-window-launch-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    struct Run {
        int status = -1; // exit code, or 128 + signal
        std::string out, err;
    };
    Run launch(const std::string& arguments) {
        const fs::path out = dir_ / "out.txt", err = dir_ / "err.txt";
        // A window brings in the system's D-Bus and GL driver libraries, which keep some
        // allocations to the end of the process: leak checking (sanitizer builds) is left to
        // the tests that run the game without a window; memory errors are still caught.
        const std::string command = "DISPLAY=" + display_ + " SDL_AUDIODRIVER=dummy " +
                                    "ASAN_OPTIONS=detect_leaks=0 " +
                                    "MESA_SHADER_CACHE_DIR=" + (dir_ / "mesa").string() + " " +
                                    HB_GAME_BINARY + " --data " + (dir_ / "prefs.db").string() +
                                    " " + arguments + " > " + out.string() + " 2> " + err.string();
        const int raw = std::system(command.c_str());
        Run r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }

    static pid_t xvfb_;
    static std::string display_;
    fs::path dir_;
};

pid_t WindowLaunchTest::xvfb_ = 0;
std::string WindowLaunchTest::display_;

TEST_F(WindowLaunchTest, AFirstSceneThatCannotLoadEndsTheRunWithItsReason) {
    const fs::path assets = dir_ / "assets";
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "broken.json") << R"({"objects": [)";
    struct Case {
        const char* name;
        std::string arguments;
        std::string reason;
    };
    const Case cases[] = {
        {"missing", "--scene nosuchscene", "nosuchscene.json: /: cannot read the file"},
        {"broken", "--assets " + assets.string() + " --scene broken", "broken.json: /: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Run r = launch(c.arguments + " --quit-after 0.1");
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_TRUE(fs::exists(dir_ / "prefs.db")) << "the player's data is saved on the way out";
    }
}

TEST_F(WindowLaunchTest, LaunchTimesShowEachPhaseUpToTheFirstFrame) {
    const Run r = launch("--launch-times --quit-after 0.1");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("first frame of 'giris' at "), std::string::npos) << r.out;
    for (const char* phase : {"window and GL context", ". program lit", "interface: fonts",
                              ". scene json", "first scene", "first frame: swap"})
        EXPECT_NE(r.out.find(phase), std::string::npos) << phase << "\n" << r.out;
    // Programs nobody draws with in the menu are not compiled for it.
    EXPECT_EQ(r.out.find("program unlit cut-out"), std::string::npos) << r.out;
}

} // namespace
} // namespace hb
