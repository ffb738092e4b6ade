/*
 * Checks how stored upgrade levels reach the truck, and where the Teleporter puts it. The yard is
 * a single file loaded under a scene name that the test picks, because the name decides whether
 * the levels are applied at all. Levels have to be stored before drive, which loads the yard and
 * runs the frame after which the tuning is read. Driving goes in steps of 0.02 seconds with the
 * input given again before each step.
 */
#include <cmath>

#include "driving/Teleporter.hpp"
#include "driving/UpgradeLoader.hpp"
#include "garage_fixture.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb::test {
namespace {

class UpgradesTest : public GarageTest {
  protected:
    void drive(const std::string& sceneName) {
        loadAs("drive_upgrades", sceneName);
        frames(1, 0.02);
    }
    VehicleController& truck() { return *at<VehicleController>("/Truck"); }
    // Top speed reached from rest in eight seconds at full throttle, km/h.
    float topSpeed() {
        float best = 0.0f;
        // 400 steps of 0.02 seconds make the eight seconds, and 3.6 turns metres per second into
        // km/h. The best speed is kept, so a dip at the end does not count.
        for (int i = 0; i < 400; ++i) {
            truck().setInput(1.0f, 0.0f, false);
            frames(1, 0.02);
            best = std::max(best, truck().forwardSpeed() * 3.6f);
        }
        return best;
    }
    // Metres from 15 km/h to a stop on the foot brake.
    float brakingDistance() {
        // This loop has no step limit, so the truck must be able to reach 15 km/h; speed entry 0
        // allows 20.
        while (truck().forwardSpeed() * 3.6f < 15.0f) {
            truck().setInput(1.0f, 0.0f, false);
            frames(1, 0.02);
        }
        const glm::vec3 from = truck().transform().position();
        // The run ends at 0.05 m/s, as a simulated body may never reach exactly zero, and after
        // 600 steps, or 12 seconds, at the latest.
        for (int i = 0; i < 600 && truck().forwardSpeed() > 0.05f; ++i) {
            truck().setInput(-1.0f, 0.0f, false);
            frames(1, 0.02);
        }
        return glm::length(truck().transform().position() - from);
    }
};

TEST_F(UpgradesTest, AFreshPlayerDrivesOnEntryZero) {
    // With nothing stored, entry 0 of each table applies; its top speed of 20 replaces the
    // prefab's own 50.
    drive("levels");
    EXPECT_FLOAT_EQ(truck().enginePower, 160.0f);
    EXPECT_FLOAT_EQ(truck().maxSpeed, 20.0f);
    EXPECT_FLOAT_EQ(truck().brakePower, 20000.0f);
}

TEST_F(UpgradesTest, TheLevelsOfTheCurrentTruckAreApplied) {
    // Keys end in the truck's number. Engine2 at 3 gives 280 and Speed2 at 1 gives 40, while the
    // brake has no entry and stays on level 0.
    prefs().WriteInt("TruckID", 2);
    prefs().WriteInt("Engine2", 3);
    prefs().WriteInt("Speed2", 1);
    prefs().WriteInt("Engine3", 1); // another truck's
    drive("levels");
    EXPECT_FLOAT_EQ(truck().enginePower, 280.0f);
    EXPECT_FLOAT_EQ(truck().maxSpeed, 40.0f);
    EXPECT_FLOAT_EQ(truck().brakePower, 20000.0f);
}

TEST_F(UpgradesTest, MenuAndGarageScenesKeepTheTrucksOwnTuning) {
    prefs().WriteInt("Engine0", 2);
    for (const char* name : {"MainMenu", "TheGarage", "Menu"}) {
        SCOPED_TRACE(name);
        drive(name);
        EXPECT_FLOAT_EQ(truck().enginePower, 160.0f); // the prefab's own
        // This check is the one that also rules out level 0: an engine power of 160 is both the
        // prefab's and entry 0's, but entry 0 would set the top speed to 20.
        EXPECT_FLOAT_EQ(truck().maxSpeed, 50.0f);
    }
}

TEST_F(UpgradesTest, ALevelBeyondItsTableUsesTheNearestEntry) {
    prefs().WriteInt("Speed0", 12);
    prefs().WriteInt("Brake0", -1);
    drive("levels");
    EXPECT_FLOAT_EQ(truck().maxSpeed, 60.0f);
    EXPECT_FLOAT_EQ(truck().brakePower, 20000.0f);
    // drive does not clear the log, so the messages of the load are still there, and these two
    // must be the only ones.
    EXPECT_EQ(newLog(), (std::vector<std::string>{
                            "UpgradeLoader: Speed0 12 is beyond its table (0 to 3); level 3 is used",
                            "UpgradeLoader: Brake0 -1 is beyond its table (0 to 3); level 0 is used"}));
}

TEST_F(UpgradesTest, ABoughtUpgradeIsFeltOnTheRoad) {
    // Each measurement from a fresh start of the yard.
    auto measure = [this](float& top, float& stop) {
        drive("levels");
        top = topSpeed();
        drive("levels");
        stop = brakingDistance();
    };
    float before = 0, stopBefore = 0, after = 0, stopAfter = 0;
    measure(before, stopBefore);
    // The levels are stored between the measurements; the next drive loads the yard again and
    // picks them up.
    prefs().WriteInt("Speed0", 1);
    prefs().WriteInt("Brake0", 1);
    measure(after, stopAfter);
    EXPECT_NEAR(before, 20.0f, 2.0f);
    // Speed level 1 allows 40 km/h against 20, so a gain of 10 leaves room for a truck still short
    // of its limit after eight seconds.
    EXPECT_GT(after, before + 10.0f);
    EXPECT_LT(stopAfter, stopBefore * 0.6f);
}

TEST_F(UpgradesTest, TeleportPutsTheMovingTruckAtTheSpawnAtRest) {
    drive("levels");
    // Steering for 2.4 seconds gives the truck both speed and turn, so the zero velocities checked
    // below really come from the teleport.
    for (int i = 0; i < 120; ++i) {
        truck().setInput(1.0f, 0.4f, false);
        frames(1, 0.02);
    }
    ASSERT_GT(truck().forwardSpeed(), 2.0f);
    at<Teleporter>("/Rig")->deneme();
    // No frame runs after deneme, so the place, the heading and the rest must all be set by the
    // call itself.
    const glm::vec3 p = truck().transform().position();
    EXPECT_NEAR(p.x, 5.0f, 1e-3f);
    EXPECT_NEAR(p.z, -10.0f, 1e-3f);
    EXPECT_NEAR(truck().transform().eulerAngles().y, 90.0f, 0.1f);
    EXPECT_FLOAT_EQ(glm::length(truck().body()->velocity()), 0.0f);
    EXPECT_FLOAT_EQ(glm::length(truck().body()->angularVelocity()), 0.0f);
}

TEST_F(UpgradesTest, WithoutASpawnPointTheTruckGoesBackWhereTheLevelSpawnedIt) {
    load("drive_spawner");
    frames(1, 0.02);
    // This truck is created by the level, so it is fetched through current after the first frame
    // and not by a path.
    auto* spawned = VehicleController::current();
    ASSERT_NE(spawned, nullptr);
    // Two seconds of driving take the truck away from its start, so that going back can be told
    // from never having moved.
    for (int i = 0; i < 100; ++i) {
        spawned->setInput(1.0f, 0.0f, false);
        frames(1, 0.02);
    }
    at<Teleporter>("/Rig")->deneme();
    const glm::vec3 p = spawned->transform().position();
    EXPECT_NEAR(p.x, -8.0f, 1e-3f);
    EXPECT_NEAR(p.z, 6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(glm::length(spawned->body()->velocity()), 0.0f);
}

} // namespace
} // namespace hb::test
