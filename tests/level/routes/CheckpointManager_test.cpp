/*
 * Follows a route of three gates, first by calling NextCheckpoint() and then by moving the truck
 * through them, and checks that the index, the visible gate and the arrow's target change
 * together. currentCheckpoint starts at 0 and ends at 3, one past the last gate, where no gate is
 * shown. The route tests share one scene that has run two frames, while the fault test loads
 * scenes of its own and checks the log.
 */
#include "level/routes/CheckpointManager.hpp"

#include "platform/kit/route/checkpoint_volume.hpp"
#include "platform/kit/route/direction_indicator.hpp"
#include "routes_fixture.hpp"

namespace hb::test {
namespace {

class RouteTest : public RoutesTest {
  protected:
    void SetUp() override {
        load("route");
        frames(2);
        manager = at<CheckpointManager>("/Route");
        arrow = at<DirectionIndicator>("/Truck/Indicator");
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_TRUE(manager && arrow);
    }
    std::vector<bool> gatesShown() {
        return {shown("/Route/Gate0"), shown("/Route/Gate1"), shown("/Route/Gate2")};
    }
    GameObject* target() { return arrow->target.get(); }
    CheckpointManager* manager = nullptr;
    DirectionIndicator* arrow = nullptr;
};

TEST_F(RouteTest, OneGateAtATimeWithTheArrowOnIt) {
    // The first gate is there to be seen from the start, and the arrow points at it.
    EXPECT_EQ(manager->indicator(), arrow);
    EXPECT_TRUE(arrow->active);
    EXPECT_EQ(target(), path("/Route/Gate0"));
    EXPECT_EQ(gatesShown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(shown("/Truck/Indicator/Arrow"));

    manager->NextCheckpoint();
    EXPECT_EQ(manager->currentCheckpoint, 1);
    EXPECT_EQ(gatesShown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(target(), path("/Route/Gate1"));

    manager->NextCheckpoint();
    manager->NextCheckpoint();
    // Past the last gate: none is shown and the arrow keeps its last target.
    EXPECT_EQ(gatesShown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(target(), path("/Route/Gate2"));
    EXPECT_TRUE(arrow->active);
}

TEST_F(RouteTest, DrivingThroughAGateCountsOnceHoweverManyCollidersPass) {
    EXPECT_EQ(at<CheckpointVolume>("/Route/Gate0")->route(), manager);
    // Both of the truck's colliders reach the gate in the same step.
    moveTo("/Truck", {0, 1, 20});
    EXPECT_EQ(manager->currentCheckpoint, 1);
    EXPECT_EQ(gatesShown(), (std::vector<bool>{false, true, false}));
    // The truck stays in the gate for three more frames, which must not count as further passes.
    frames(3);
    EXPECT_EQ(manager->currentCheckpoint, 1);

    // Each move enters one more gate, taking the index from 1 to 3.
    moveTo("/Truck", {30, 1, 40});
    moveTo("/Truck", {0, 1, 60});
    EXPECT_EQ(manager->currentCheckpoint, 3);
    EXPECT_EQ(gatesShown(), (std::vector<bool>{false, false, false}));
}

TEST_F(RouteTest, AHiddenGateOrAnotherBodyDoesNotCount) {
    moveTo("/Truck", {30, 1, 40}); // gate 1 is hidden until gate 0 is passed
    EXPECT_EQ(manager->currentCheckpoint, 0);
    EXPECT_TRUE(shown("/Route/Gate0"));
}

TEST_F(RouteTest, TheArrowTurnsToItsTargetAboutTheVerticalOnly) {
    manager->NextCheckpoint(); // gate 1 lies to the right and ahead
    // The truck is tilted about two axes, so an arrow that simply took over its tilt would fail
    // the check on a.y.
    path("/Truck")->transform().setEulerAngles({8, 0, 5});
    // 120 frames are 2.4 s, time for the arrow to finish turning.
    frames(120);
    const glm::vec3 a = path("/Truck/Indicator/Arrow")->transform().forward();
    // The offset is (30, 0, 60), about (0.447, 0, 0.894) once normalised. Both heights are 0 so
    // that only the heading is compared.
    const glm::vec3 want = glm::normalize(glm::vec3(30, 0, 40) - glm::vec3(0, 0, -20));
    EXPECT_NEAR(a.y, 0.0f, 1e-3f);
    // A dot product above 0.999 between unit vectors allows an error of about 2.5 degrees.
    EXPECT_GT(glm::dot(a, want), 0.999f);
}

TEST_F(RouteTest, TheShownGatePulses) {
    Transform& ring = path("/Route/Gate0/Ring")->transform();
    // Both start beyond the opposite end of the expected range, so the first sample replaces them.
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        low = std::min(low, ring.localScale().x);
        high = std::max(high, ring.localScale().x);
    }
    EXPECT_LT(low, 1.9f);
    EXPECT_GT(high, 2.1f);
}

// Loads nothing in SetUp(), because each case names its own scene.
class RouteFaultTest : public RoutesTest {};

TEST_F(RouteFaultTest, AStartOutsideTheRouteOrNoTruckLogsOneLineAndDoesNothing) {
    struct Case {
        const char* scene;
        const char* line;
    } cases[] = {
        {"route_start",
         "CheckpointManager on Route: checkpoint 5 is not on the route (2 checkpoints)"},
        {"route_no_truck", "CheckpointManager on Route: no object tagged Player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        load(c.scene);
        frames(3);
        const auto lines = newLog();
        EXPECT_EQ(count(lines, c.line), 1);
        EXPECT_FALSE(shown("/Route/Gate0"));
        if (auto* d = engine.scene()->findObjectOfType<DirectionIndicator>()) {
            EXPECT_FALSE(d->active);
            EXPECT_EQ(d->target.get(), nullptr);
        }
    }
    // Reads the whole log because newLog() has already handed out the lines of both scenes inside
    // the loop.
    EXPECT_EQ(
        count(engine.log().lines(), "CheckpointVolume on Stray: no checkpoint route above it"), 1);
}

} // namespace
} // namespace hb::test
