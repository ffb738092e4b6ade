/*
 * Drives input through console scripts and checks what game code reads from it. The fixture
 * registers its types, then loads a one-object scene from a temporary JSON file; that order
 * matters because the scene names KeyProbe by its type string. A script's "frames N" lines step
 * the engine, and the probe adds one record per update. Tests compare the latest records, or the
 * state of the engine's Input, with expected values.
 */
#include <unistd.h>
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input_service.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hb {
namespace {

// Records what its update() sees of one key, frame by frame.
class KeyProbe : public Component {
  public:
    static void describe(Schema<KeyProbe>&) {}
    void update() override {
        // One letter per query that answers yes: "dh-" is a key pressed in this frame and held,
        // "-h-" one still held, "--u" one released in this frame.
        Input& in = input();
        std::string f;
        f += in.getKeyDown("W") ? "d" : "-";
        f += in.getKey("W") ? "h" : "-";
        f += in.getKeyUp("W") ? "u" : "-";
        seen.push_back(f);
        horizontal.push_back(in.getAxis("Horizontal"));
    }
    std::vector<std::string> seen;
    std::vector<float> horizontal;
};

class InputServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TypeRegistry::instance().add<KeyProbe>("KeyProbe");
        registerInputTypes(TypeRegistry::instance());
        registerInputCommands(engine.console());
        // The process id in the name keeps test processes that run side by side from writing the
        // same file.
        auto file = std::filesystem::path(testing::TempDir()) /
                    ("hb_input_probe_" + std::to_string(::getpid()) + ".json");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before loadSceneFile() reads it.
        std::ofstream(file)
            << R"({"objects": [{"name": "P", "components": [{"type": "KeyProbe"}]}]})";
        std::string error;
        ASSERT_TRUE(engine.loadSceneFile(file, "probe", &error)) << error;
        probe = engine.scene()->findByName("P")->getComponent<KeyProbe>();
        ASSERT_TRUE(probe);
    }
    int run(const std::string& script) {
        std::istringstream in(script);
        // Empties the error text so that a test sees only the messages of its latest script; out
        // keeps growing.
        err.str("");
        return engine.console().runScript(in, out, err);
    }
    Engine engine;
    KeyProbe* probe = nullptr;
    std::ostringstream out, err;
};

TEST_F(InputServiceTest, ConsoleKeysReachComponentsOnTheNextFrame) {
    ASSERT_EQ(run("key W tap\n"
                  "frames 3\n"
                  "key W down\n"
                  "frames 2\n"
                  "key W up\n"
                  "frames 2\n"),
              0)
        << err.str();
    // One record for each of the 3 + 2 + 2 frames. A tap is down and held in its first frame and
    // up in the second, so a component polling once per frame sees both edges.
    std::vector<std::string> want = {"dh-", "--u", "---", "dh-", "-h-", "--u", "---"};
    // Counted back from the end, so that updates recorded before the script do not shift the
    // comparison.
    std::vector<std::string> got(probe->seen.end() - static_cast<long>(want.size()),
                                 probe->seen.end());
    EXPECT_EQ(got, want);
}

TEST_F(InputServiceTest, AxesEaseWithTheEnginesFrameTime) {
    ASSERT_EQ(run("dt 0.1\nkey D down\nframes 2\nkey D up\nframes 1\n"), 0) << err.str();
    ASSERT_GE(probe->horizontal.size(), 3u);
    auto n = probe->horizontal.size();
    // Each frame lasts 0.1 s and moves the axis by 0.3, a rate of 3 per second: 0.3 and 0.6 while
    // D is held, then back down to 0.3 after its release.
    EXPECT_NEAR(probe->horizontal[n - 3], 0.3f, 1e-5f);
    EXPECT_NEAR(probe->horizontal[n - 2], 0.6f, 1e-5f);
    EXPECT_NEAR(probe->horizontal[n - 1], 0.3f, 1e-5f);
}

TEST_F(InputServiceTest, TouchMouseAndTiltCommands) {
    ASSERT_EQ(run("touch 0 down 100 100\nframes 1\ntouch 0 move 110 100\nmouse 5 0\nscroll 2\n"
                  "accel 0.05 0 -1\nframes 1\n"),
              0)
        << err.str();
    Input& in = engine.service<InputService>().input();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
    // The finger went down in an earlier frame, so the move counts as movement: 110 - 100 = 10.
    EXPECT_EQ(in.getTouch(0).deltaPosition, glm::vec2(10.0f, 0.0f));
    // Both mouse axes scale the raw amount by 0.1: a move of 5 reads 0.5 and a scroll of 2 reads
    // 0.2.
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0.5f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_FLOAT_EQ(in.acceleration().x, 0.05f);
    ASSERT_EQ(run("accel off\ntouch 0 up\nframes 1\n"), 0) << err.str();
    EXPECT_EQ(in.acceleration().x, 0.0f);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputServiceTest, BadCommandsAreRefusedClearly) {
    struct Case {
        const char* line;
        const char* message;
    };
    for (Case c : {Case{"key W", "usage: key NAME down|up|tap"},
                   Case{"key W sideways", "key: expected down, up or tap, got 'sideways'"},
                   Case{"key Warp down", "unknown key 'Warp'"},
                   Case{"touch x down 1 2", "not an integer: 'x'"},
                   Case{"touch 0 down 1", "usage: touch ID down|move X Y | touch ID up"},
                   Case{"accel 1 2", "usage: accel X Y Z | accel off"}}) {
        // Each line runs as a script of its own, so the result 2 and the text in err belong to
        // that line alone.
        EXPECT_EQ(run(std::string(c.line) + "\n"), 2) << c.line;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    // A quoted name with a blank is one word.
    EXPECT_EQ(run("key \"Left Shift\" tap\n"), 0) << err.str();
}

} // namespace
} // namespace hb
