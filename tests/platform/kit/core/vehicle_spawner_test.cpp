/*
 * Runs the vehicle spawner in a loaded scene and judges it by what it leaves in the scene and the
 * log. TruckID is written before each load, so the choice is in place when the scene starts. One
 * frame later the truck is found by its Player tag and compared with the spawner's own reference.
 * A second scene covers spawners that cannot build anything.
 */
#include "platform/kit/core/vehicle_spawner.hpp"

#include <glm/gtc/quaternion.hpp>

#include "kit_fixture.hpp"
#include "platform/physics/register_physics_types.hpp"
#include "platform/vehicle/register_vehicle_types.hpp"

namespace hb::test {
namespace {

class VehicleSpawnerTest : public KitTest {
  protected:
    VehicleSpawnerTest() {
        registerPhysicsTypes(TypeRegistry::instance());
        registerVehicleTypes(TypeRegistry::instance());
    }
};

TEST_F(VehicleSpawnerTest, TheChosenTruckStandsAtTheSpawnPoint) {
    struct Case {
        int truckId;
        const char* name;
        bool logged;
    } cases[] = {
        {0, "TruckA", false}, {1, "TruckB", false}, {7, "TruckA", true}, {-1, "TruckA", true}};
    // Ids 0 and 1 name the two trucks. 7 and -1 miss the list on either side, and both fall back
    // to truck 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.truckId);
        prefs().WriteInt("TruckID", c.truckId);
        load("spawner");
        frames(1);
        GameObject* truck = engine.scene()->findWithTag("Player");
        ASSERT_NE(truck, nullptr);
        EXPECT_EQ(truck->name(), c.name);
        EXPECT_EQ(at<VehicleSpawner>("/Spawner")->spawned.get(), truck);
        const glm::vec3 p = truck->transform().position();
        EXPECT_NEAR(p.x, 10.0f, 1e-3f);
        EXPECT_NEAR(p.z, 5.0f, 1e-3f);
        EXPECT_NEAR(truck->transform().eulerAngles().y, 90.0f, 1e-2f);
        std::vector<std::string> expected;
        if (c.logged)
            expected.push_back("VehicleSpawner: TruckID " + std::to_string(c.truckId) +
                               " has no truck (2 trucks); truck 0 is used");
        // The whole list is compared, so a valid id must log nothing at all.
        EXPECT_EQ(newLog(), expected);
    }
}

TEST_F(VehicleSpawnerTest, AMissingPrefabOrListIsLoggedAndSpawnsNothing) {
    load("spawner_bad");
    frames(1);
    EXPECT_EQ(engine.scene()->findWithTag("Player"), nullptr);
    const auto lines = newLog();
    // Fatal on a wrong count, because the checks below index both lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("VehicleSpawner: the truck 'no_truck' cannot be built: "),
              std::string::npos);
    EXPECT_EQ(lines[1], "VehicleSpawner on Empty: no truck prefabs are set");
}

} // namespace
} // namespace hb::test
