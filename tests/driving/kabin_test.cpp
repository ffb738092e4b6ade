/*
 * Walks through one full trip out of the truck and back: a key press puts the driver beside the
 * door, walking leaves the truck where it stands, and bin() is refused far away but accepted at
 * the door. The steps form one sequence on shared state, so each check relies on the ones before
 * it. The door position recorded right after getting out serves both as the start of the walk and
 * as the place to get back in.
 */
#include "driving/kabin.hpp"

#include "driving/InputSystem.hpp"
#include "driving_fixture.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb::test {
namespace {

class KabinTest : public DrivingTest {
  protected:
    void SetUp() override {
        engine.assetDir = HB_ASSET_DIR; // the shipped truck
        std::string error;
        ASSERT_TRUE(engine.loadSceneFile(
            std::string(HB_FIXTURE_DIR) + "/routes/scenes/on_foot.json", "on_foot", &error))
            << error;
        // 60 frames of 0.02 s let 1.2 s pass before the components are looked up.
        frames(60);
        cab = at<kabin>("/Rig");
        truck = at<VehicleController>("/Truck");
        ASSERT_TRUE(cab && truck);
    }
    glm::vec3 driverAt() { return path("/Driver")->transform().position(); }
    kabin* cab = nullptr;
    VehicleController* truck = nullptr;
};

TEST_F(KabinTest, OutByTheDoorWithTheTruckParkedAndBackInWhenNearIt) {
    EXPECT_FALSE(shown("/Driver"));
    EXPECT_FALSE(shown("/DriveButton"));
    in().tapKey("F");
    frames(2);
    ASSERT_TRUE(cab->walking());
    EXPECT_TRUE(shown("/Driver"));
    EXPECT_FALSE(at<InputSystem>("/Rig")->enabled());
    EXPECT_FALSE(shown("/WalkButton"));
    EXPECT_TRUE(shown("/DriveButton"));
    EXPECT_TRUE(truck->handbrake());
    EXPECT_TRUE(in().cursorLocked());
    const glm::vec3 door = driverAt();
    EXPECT_NEAR(door.x, -2.3f, 0.3f); // the driver's side

    // Walking forward does not drive the truck.
    const glm::vec3 parked = truck->transform().position();
    in().setKey("W", true);
    frames(150);
    in().setKey("W", false);
    frames(10);
    EXPECT_GT(driverAt().z - door.z, 8.0f);
    EXPECT_LT(glm::length(truck->transform().position() - parked), 0.05f);

    // Drops the lines logged so far, so the comparison below sees only what bin() writes.
    newLog();
    cab->bin(); // too far from the cab
    EXPECT_TRUE(cab->walking());
    EXPECT_EQ(newLog(), std::vector<std::string>{"kabin: walk back to the truck to get in"});

    path("/Driver")->transform().setPosition(door);
    frames(1);
    cab->bin();
    EXPECT_FALSE(cab->walking());
    EXPECT_FALSE(shown("/Driver"));
    EXPECT_FALSE(in().cursorLocked());
    EXPECT_TRUE(at<InputSystem>("/Rig")->enabled());
    EXPECT_FALSE(truck->handbrake());
    EXPECT_TRUE(shown("/WalkButton"));
}

} // namespace
} // namespace hb::test
