#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "physics_probes.hpp"
#include "platform/engine/console.hpp"
#include "platform/physics/physics_system.hpp"

namespace hb {
namespace {

class PhysicsFaults : public test::PhysicsSceneTest {};

// The bodies' colliders go with their scene: the next scene's steps must not touch them.
// The sanitizer build names the stale read; a release build may crash or read garbage.
TEST_F(PhysicsFaults, ASceneWithoutCollidersAfterOneWithBodiesStepsCleanly) {
    load("bodies");
    frames(2);
    load("no_colliders");
    frames(2);
    PhysicsSystem& physics = PhysicsSystem::get();
    EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}, 50.0f).has_value());
    load("bodies");
    frames(2);
    EXPECT_TRUE(physics.raycast({0, 10, -10}, {0, -1, 0}, 50.0f).has_value());
}

struct MassCase {
    const char* name;
    const char* mass;
    std::string expected; // after "file: /objects/0/components/0/mass: "
};

class BadMass : public PhysicsFaults, public ::testing::WithParamInterface<MassCase> {};

// A body of no mass (or a negative one) would be flung by the first contact: refused.
TEST_P(BadMass, IsRefusedAtLoad) {
    load("bodies");
    const MassCase& c = GetParam();
    const auto file = std::filesystem::temp_directory_path() / (std::string("hb_mass_") + c.name + ".json");
    std::ofstream(file) << R"({"objects":[{"components":[{"type":"Rigidbody","mass":)" << c.mass
                        << R"(},{"type":"BoxCollider"}]}]})";
    std::string error;
    EXPECT_FALSE(engine.loadSceneFile(file, "bad", &error));
    EXPECT_EQ(error, file.string() + ": /objects/0/components/0/mass: " + c.expected);
    std::filesystem::remove(file);
    EXPECT_EQ(engine.activeSceneName(), "bodies");
}

INSTANTIATE_TEST_SUITE_P(Loader, BadMass,
                         ::testing::Values(MassCase{"zero", "0", "must be more than 0, got 0"},
                                           MassCase{"negative", "-2.5", "must be more than 0, got -2.5"},
                                           MassCase{"tiny_negative", "-1e-30", "must be more than 0, got -1e-30"},
                                           MassCase{"huge", "1e39", "the number 1e+39 is too large for a float"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFaults, TheConsoleCannotSetANonPositiveMassEither) {
    load("bodies");
    std::ostringstream out, err;
    for (const char* v : {"0", "-1", "1e39"}) {
        std::istringstream in(std::string("set /Sled Rigidbody.mass ") + v + "\n");
        EXPECT_EQ(engine.console().runScript(in, out, err), 2) << v;
    }
    EXPECT_EQ(at<Rigidbody>("/Sled")->mass, 500.0f);
    std::istringstream ok("set /Sled Rigidbody.mass 0.5\n");
    EXPECT_EQ(engine.console().runScript(ok, out, err), 0) << err.str();
    EXPECT_EQ(at<Rigidbody>("/Sled")->mass, 0.5f);
}

// Throws from its trigger and collision calls; its neighbours must still hear theirs.
class BrokenSensor : public Component {
  public:
    static void describe(Schema<BrokenSensor>&) {}
    void onTriggerEnter(Collider&) override { throw std::runtime_error("sensor wiring cut"); }
    void onCollisionEnter(Collision&) override { throw std::runtime_error("should not be called"); }
};

TEST_F(PhysicsFaults, AThrowingTriggerCallDisablesOnlyThatComponent) {
    TypeRegistry::instance().add<BrokenSensor>("BrokenSensor");
    load("triggers");
    GameObject* volume = path("/Volume");
    auto* broken = volume->addComponent<BrokenSensor>();
    engine.log().takeNew();
    seconds(3.0); // the crate falls through the volume, the drone flies past
    EXPECT_FALSE(broken->enabled());
    EXPECT_TRUE(broken->faulted());
    EXPECT_EQ(engine.log().takeNew(), (std::vector<std::string>{"BrokenSensor on Volume: sensor wiring cut"}));
    // The probe beside it heard everything, in order.
    EXPECT_EQ(callsOf("volume"), (std::vector<std::string>{"volume:enter:Crate", "volume:exit:Crate",
                                                           "volume:enter:Drone", "volume:exit:Drone"}));
}

} // namespace
} // namespace hb
