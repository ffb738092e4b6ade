/*
 * Shared base for the vehicle tests: it owns an engine, loads scenes by name, advances time in
 * fixed 1/60 s frames and offers lookups and measurements. A test loads a scene first, since the
 * lookups search the engine's current scene.
 */
#pragma once
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/physics/register_physics_types.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/register_vehicle_types.hpp"
#include "platform/vehicle/trailer.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb::test {

// An engine with the real truck and trailer prefabs and the yard scenes of
// tests/fixtures/physics.
class VehicleTest : public ::testing::Test {
  protected:
    VehicleTest() {
        // Types must be registered before a scene that names them is loaded.
        registerPhysicsTypes(TypeRegistry::instance());
        registerVehicleTypes(TypeRegistry::instance());
        engine.assetDir = HB_ASSET_DIR;
    }
    void load(const std::string& name) {
        std::string error;
        std::string file = std::string(HB_FIXTURE_DIR) + "/physics/scenes/" + name + ".json";
        ASSERT_TRUE(engine.loadSceneFile(file, name, &error)) << error;
    }
    void frames(int n) { engine.runFrames(n, 1.0 / 60.0); }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Drives with these inputs, given every frame as the driving controls would.
    void drive(VehicleController& v, double s, float throttle, float steer,
               bool handbrake = false) {
        int n = static_cast<int>(s * 60.0 + 0.5);
        for (int i = 0; i < n; ++i) {
            v.setInput(throttle, steer, handbrake);
            engine.runFrame(1.0 / 60.0);
        }
    }
    GameObject* path(const std::string& p) { return engine.scene()->findByPath(p); }
    // A missing object is reported as a failure, but a missing component just gives null, so
    // callers check the result.
    template <class T> T* at(const std::string& p) {
        GameObject* g = path(p);
        EXPECT_TRUE(g) << p;
        return g ? g->getComponent<T>() : nullptr;
    }
    static float yawDegrees(const Transform& t) {
        // Facing +z gives 0 and +x gives 90; results lie within -180 to 180.
        glm::vec3 f = t.forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    static float speed(VehicleController& v) { return glm::length(v.body()->velocity()); }

    Engine engine;
};

} // namespace hb::test
