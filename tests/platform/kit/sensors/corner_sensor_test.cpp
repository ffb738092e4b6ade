// The bay's corner sensors: which bodies set which flag, and a body with several
// colliders inside until its last one has left.
#include <vector>

#include "platform/physics/collider.hpp"
#include "sensor_fixture.hpp"

namespace hb::test {
namespace {

class CornerSensorTest : public SensorTest {
  protected:
    void SetUp() override {
        load("corners");
        frames(1);
    }
    std::vector<bool> corners() {
        const ProbeJudge* j = judge();
        return {j->corner[1], j->corner[2], j->corner[3], j->corner[4]};
    }
};

TEST_F(CornerSensorTest, CornersSeeTheTruckAndTheTrailerOnly) {
    struct Case {
        const char* body;
        glm::vec3 at;
        std::vector<bool> flags;
    };
    const Case cases[] = {
        {"/Truck", {-1.5f, 0.5f, 4.0f}, {true, false, false, false}},
        {"/Trailer", {1.5f, 0.5f, 3.8f}, {false, true, false, false}},
        {"/Truck", {-1.5f, 0.5f, -4.0f}, {false, false, true, false}},
        {"/Trailer", {1.5f, 0.5f, -4.2f}, {false, false, false, true}},
        {"/Crate", {1.5f, 0.5f, -4.0f}, {false, false, false, false}},
        {"/Marker", {-1.5f, 0.5f, 4.0f}, {false, false, false, false}},
        {"/Truck", {20.0f, 0.5f, 0.0f}, {false, false, false, false}}, // sensor number 5
    };
    for (const Case& c : cases) {
        place(c.body, c.at);
        frames(2);
        EXPECT_EQ(corners(), c.flags) << c.body << " at " << c.at.x << "," << c.at.z;
        place(c.body, {0.0f, 0.5f, 40.0f});
        frames(2);
        EXPECT_EQ(corners(), std::vector<bool>(4, false)) << c.body << " left";
    }
}

TEST_F(CornerSensorTest, StaysKeepTheFlagSet) {
    place("/Trailer", {-1.5f, 0.5f, 3.8f});
    frames(2);
    judge()->corner[1] = false; // whatever clears it, the next step inside sets it again
    frames(1);
    EXPECT_TRUE(judge()->corner[1]);
}

TEST_F(CornerSensorTest, ABodyIsInsideUntilItsLastColliderHasLeft) {
    place("/Trailer", {-1.5f, 0.5f, 3.6f}); // both boxes in corner 1
    frames(2);
    ASSERT_TRUE(judge()->corner[1]);
    place("/Trailer", {-1.5f, 0.5f, 3.1f}); // the first leaves, the second stays
    for (int i = 0; i < 6; ++i) {
        frames(1);
        EXPECT_TRUE(judge()->corner[1]) << "frame " << i;
    }
    place("/Trailer", {-1.5f, 0.5f, 3.6f});
    frames(2);
    // A collider switched off leaves at the end of a frame when no physics step came
    // first; at a high frame rate several frames go by before the next step.
    std::vector<Collider*> boxes = object("/Trailer")->getComponents<Collider>();
    boxes[1]->setEnabled(false);
    for (int i = 0; i < 12; ++i) {
        engine.runFrame(1.0 / 240.0);
        EXPECT_TRUE(judge()->corner[1]) << "frame " << i;
    }
    boxes[0]->setEnabled(false);
    frames(2);
    EXPECT_FALSE(judge()->corner[1]);
}

} // namespace
} // namespace hb::test
