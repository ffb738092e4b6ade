/*
 * Runs the drive and place console commands against a tractor with an attached trailer and checks
 * the effect on the scene, or the error text for bad lines. Each test starts with the commands
 * registered, the scene loaded and one second of settling. Commands go through the console's own
 * parser, either one line at a time or as a whole script whose printed poses are read back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/console.hpp"
#include "platform/vehicle/vehicle_commands.hpp"
#include "vehicle_fixture.hpp"

namespace hb {
namespace {

class VehicleCommands : public test::VehicleTest {
  protected:
    void SetUp() override {
        registerVehicleCommands(engine.console());
        load("yard_trailer");
        seconds(1.0);
    }
    // Returns what the command printed. A CommandError is not caught here, which the error tests
    // rely on.
    std::string run(const std::string& line) {
        std::ostringstream out;
        engine.console().execute(line, out);
        return out.str();
    }
};

TEST_F(VehicleCommands, DriveHoldsItsInputOverTheControls) {
    // The values are throttle, steering and hand brake. The command must outlast the zero input
    // given in each of the 180 frames, or the tractor would not move.
    run("drive 1 0 0");
    auto* tractor = at<VehicleController>("/Tractor");
    for (int i = 0; i < 180; ++i) {
        tractor->setInput(0.0f, 0.0f, false); // the on-screen controls, ignored meanwhile
        frames(1);
    }
    EXPECT_GT(tractor->transform().position().z, 3.0f);
    run("drive 0 0 1");
    seconds(4.0);
    EXPECT_LT(glm::length(tractor->body()->velocity()), 0.05f);
    EXPECT_TRUE(tractor->handbrake());
}

TEST_F(VehicleCommands, PlaceMovesTheTruckAndItsTrailer) {
    auto* trailer = at<Trailer>("/Trailer");
    ASSERT_TRUE(trailer->attached());
    // The numbers are x, y, z and a yaw in degrees; the second call below leaves the yaw out.
    run("place /Tractor 20 0 30 90");
    seconds(1.0);
    auto* tractor = at<VehicleController>("/Tractor");
    EXPECT_NEAR(tractor->transform().position().x, 20.0f, 0.05f);
    EXPECT_NEAR(yawDegrees(tractor->transform()), 90.0f, 0.5f);
    EXPECT_TRUE(trailer->attached());
    EXPECT_LT(glm::length(trailer->kingpinWorld() - tractor->hitchWorld()), 0.03f);
    // Naming the trailer moves the pair so that the trailer ends there.
    run("place /Trailer -30 0 0");
    seconds(1.0);
    EXPECT_NEAR(path("/Trailer")->transform().position().x, -30.0f, 0.05f);
    EXPECT_NEAR(path("/Trailer")->transform().position().z, 0.0f, 0.05f);
    EXPECT_TRUE(trailer->attached());
}

// The headless scenario, run here through the console as the game's runner would.
TEST_F(VehicleCommands, ForwardAndReverseScenarioPrintsItsPoses) {
    // Must be set before the script runs, as the scenario has its own assets.
    engine.assetDir = HB_SCENARIO_ASSETS;
    std::ifstream script(HB_SCENARIO_SCRIPT);
    ASSERT_TRUE(script);
    std::ostringstream out, err;
    ASSERT_EQ(engine.console().runScript(script, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    glm::vec3 a, b;
    float yawA, yawB;
    // Two poses of x, y, z and yaw are expected. A missing or non-numeric value fails the whole
    // chain, and the output is then shown.
    ASSERT_TRUE(lines >> a.x >> a.y >> a.z >> yawA >> b.x >> b.y >> b.z >> yawB) << out.str();
    EXPECT_GT(a.z, 10.0f);        // went forward
    EXPECT_LT(b.z, a.z - 5.0f);   // and came back a good way
    EXPECT_NEAR(a.x, 0.0f, 0.1f); // in a straight line
    EXPECT_NEAR(yawB, 0.0f, 0.5f);
}

struct BadLine {
    const char* line;
    // Text that must appear somewhere in the error message, not the whole message.
    const char* says;
};

class VehicleCommandErrors : public VehicleCommands,
                             public ::testing::WithParamInterface<BadLine> {};

TEST_P(VehicleCommandErrors, RefusesWithAClearMessage) {
    try {
        run(GetParam().line);
        // Reached only if the command threw nothing. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "accepted: " << GetParam().line;
    } catch (const CommandError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
}

// Tests are named by position, so line1 is "drive 2 0 0" and inserting a case renumbers those
// after it. The nan case matters because common number parsers accept that word.
INSTANTIATE_TEST_SUITE_P(Vehicle, VehicleCommandErrors,
                         ::testing::Values(BadLine{"drive 1 0", "usage"},
                                           BadLine{"drive 2 0 0", "outside -1..1"},
                                           BadLine{"drive fast 0 0", "not a number"},
                                           BadLine{"drive 1 0 maybe", "hand brake"},
                                           BadLine{"place /Tractor 1 2", "usage"},
                                           BadLine{"place /Nowhere 1 2 3", "Nowhere"},
                                           BadLine{"place /Tractor 1 nan 3", "not a number"}),
                         [](const auto& info) { return "line" + std::to_string(info.index); });

} // namespace
} // namespace hb
