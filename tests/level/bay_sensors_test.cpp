// The bay's sensors with real bodies: the front and back sensors with their parking
// hint, and a whole parking through the corners and both ends.
#include "core/prefs_keys.hpp"
#include "judge_fixture.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace hb::test {
namespace {

// Puts real bodies into the bay scene's sensors and reads the outcome from the judge's flags, the
// hint objects, the bay's colour and the player data. Bodies are moved at once rather than driven,
// so a test decides exactly what each sensor holds. After a move the tests run frames before they
// check, so that the scene has stepped with the body in its new place.
class BaySensorTest : public JudgeTest {
  protected:
    void SetUp() override {
        load("bay");
        frames(1);
    }
    void place(const std::string& body, glm::vec3 at) {
        object(body)->getComponent<Rigidbody>()->placeAtRest(at, glm::quat(1, 0, 0, 0));
    }
    std::vector<bool> corners() {
        ParkingManager* j = judge();
        return {j->t0, j->t1, j->t2, j->t3};
    }
};

// A marker with several colliders is inside until its last collider has left.
TEST_F(BaySensorTest, OneColliderLeavingKeepsTheFlagWhileAnotherIsInside) {
    place("/TwinBack", {0.0f, 0.5f, -6.2f}); // both spheres in the back sensor
    frames(2);
    ASSERT_TRUE(judge()->tBack);
    place("/TwinBack", {0.0f, 0.5f, -6.9f}); // the first leaves, the second stays
    // Checked on every frame, as a flag that dropped for one frame and came back would pass a
    // single check at the end.
    for (int i = 0; i < 6; ++i) {
        frames(1);
        EXPECT_TRUE(judge()->tBack) << "frame " << i;
    }
    place("/TwinBack", {0.0f, 0.5f, -40.0f});
    frames(2);
    EXPECT_FALSE(judge()->tBack);
}

// Crosses both markers with both ends: the back sensor lies at negative z, the front at positive
// z, and a marker raises a flag only at the end it belongs to.
TEST_F(BaySensorTest, MarkersSetOnlyTheirOwnEnd) {
    struct Case {
        const char* marker;
        glm::vec3 at;
        bool tFront, tBack;
    };
    const Case cases[] = {
        {"/LooseFront", {0.0f, 0.5f, -6.0f}, false, false}, // the front marker in the back sensor
        {"/LooseBack", {0.0f, 0.5f, -6.0f}, false, true},
        {"/LooseFront", {0.0f, 0.5f, 6.0f}, true, false},
        {"/LooseBack", {0.0f, 0.5f, 6.0f}, false, false},
    };
    for (const Case& c : cases) {
        place(c.marker, c.at);
        frames(2);
        EXPECT_EQ(judge()->tFront, c.tFront) << c.marker << " at z " << c.at.z;
        EXPECT_EQ(judge()->tBack, c.tBack) << c.marker << " at z " << c.at.z;
        // Moved out before the next row, since a marker left behind would still hold its flag and
        // spoil that row's expectation.
        place(c.marker, {0.0f, 0.5f, -40.0f});
        frames(2);
        EXPECT_FALSE(judge()->tFront);
        EXPECT_FALSE(judge()->tBack);
        EXPECT_FALSE(shown("/BackHint")) << "markers are no truck body";
    }
}

TEST_F(BaySensorTest, TheHintTurnsIntoFinishAfterThreeSeconds) {
    place("/Truck", {0.0f, 0.5f, -10.0f}); // its body reaches into the back sensor
    frames(2);
    EXPECT_TRUE(shown("/BackHint"));
    EXPECT_FALSE(shown("/BackDone"));
    EXPECT_FALSE(shown("/FrontHint"));
    seconds(3.0);
    EXPECT_TRUE(shown("/BackDone"));
    EXPECT_FALSE(shown("/BackHint"));
    place("/Truck", {30.0f, 0.5f, 0.0f});
    frames(2);
    EXPECT_TRUE(shown("/BackDone")) << "finish stays once shown";
}

TEST_F(BaySensorTest, AnyBodyLeavingBeforeThreeSecondsCancelsTheHint) {
    place("/Truck", {0.0f, 0.5f, -10.0f});
    place("/Crate", {0.0f, 0.5f, -6.0f});
    frames(2);
    ASSERT_TRUE(shown("/BackHint"));
    // With the two frames before and after, this makes about 2.87 seconds at 60 frames a second,
    // still short of three.
    seconds(2.8);
    place("/Crate", {0.0f, 0.5f, 30.0f}); // not the truck: still cancels
    frames(2);
    EXPECT_FALSE(shown("/BackHint"));
    // Now about 4.8 seconds after the hint appeared: a wait still running from the first entry
    // would have shown the finish.
    seconds(2.0);
    EXPECT_FALSE(shown("/BackDone"));
}

TEST_F(BaySensorTest, ParkingThroughTheSensorsCompletesAndFreezesTheTruck) {
    Material& bay = at<MeshRenderer>("/Level/Bay")->material();
    EXPECT_EQ(bay.color(), glm::vec4(1.0f));
    place("/Truck", {0.0f, 0.5f, 0.0f});
    frames(2);
    EXPECT_EQ(corners(), std::vector<bool>(4, true));
    EXPECT_TRUE(judge()->tFront);
    EXPECT_TRUE(judge()->tBack);
    EXPECT_EQ(bay.color(), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(shown("/Level/TimerPanel"));
    // The judge confirms a parked truck for four seconds; the extra tenth puts the check past the
    // end.
    seconds(4.1);
    EXPECT_TRUE(completed());
    EXPECT_EQ(readInt(keys::Coins), 3);
    EXPECT_TRUE(at<Rigidbody>("/Truck")->isKinematic);

    // Leaving the bay turns it white while the level still runs, as the next test shows, so green
    // here means the judge no longer reacts.
    place("/Truck", {30.0f, 0.5f, 0.0f});
    frames(2);
    EXPECT_EQ(bay.color(), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)) << "frozen after completion";
}

TEST_F(BaySensorTest, TheBayTurnsWhiteAgainWhenTheTruckLeaves) {
    place("/Truck", {0.0f, 0.5f, 0.0f});
    frames(2);
    place("/Truck", {30.0f, 0.5f, 0.0f});
    frames(2);
    EXPECT_EQ(at<MeshRenderer>("/Level/Bay")->material().color(), glm::vec4(1.0f));
    EXPECT_EQ(countdown(), "3");
}

} // namespace
} // namespace hb::test
