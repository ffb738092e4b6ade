/*
 * Gives a test an engine with the kit, physics, vehicle, render and driving types registered, plus
 * short helpers over it. The constructor does the registering, so it is done before a scene loads.
 * A test then loads a scene, steps time with frames() and looks objects up by their scene path.
 * loadAs() builds its path from the fixture folder itself, so it still finds the scene after a
 * derived fixture has pointed assetDir elsewhere.
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driving/driving_types.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input_service.hpp"
#include "platform/kit/core/kit_types.hpp"
#include "platform/physics/register_physics_types.hpp"
#include "platform/render/render_system.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/vehicle/register_vehicle_types.hpp"

namespace hb::test {

// An engine on the scenes of tests/fixtures/driving, with a fresh in-memory store.
class DrivingTest : public ::testing::Test {
  protected:
    DrivingTest() {
        PrefsStore::Install(nullptr);
        TypeRegistry& r = TypeRegistry::instance();
        registerKitTypes(r);
        registerPhysicsTypes(r);
        registerVehicleTypes(r);
        registerRenderTypes(r);
        registerDrivingTypes(r);
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/driving";
    }
    ~DrivingTest() override { PrefsStore::Install(nullptr); }

    // A failed ASSERT returns from this helper only; the calling test carries on with the failure
    // recorded.
    void load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine.loadSceneNow(name, &error)) << error;
    }
    void loadAs(const std::string& file, const std::string& sceneName) {
        std::string error;
        ASSERT_TRUE(engine.loadSceneFile(
            std::string(HB_FIXTURE_DIR) + "/driving/scenes/" + file + ".json", sceneName, &error))
            << error;
    }
    // Frames of 0.02 s: one physics step each.
    void frames(int n, double dt = 0.02) { engine.runFrames(n, dt); }
    GameObject* path(const std::string& p) { return engine.scene()->findByPath(p); }
    // The path must name an existing object; at() instead returns null for a missing one.
    bool shown(const std::string& p) { return path(p)->activeInHierarchy(); }
    template <class T> T* at(const std::string& p) {
        GameObject* g = path(p);
        return g ? g->getComponent<T>() : nullptr;
    }
    PrefsStore& prefs() { return PrefsStore::Get(); }
    Input& in() { return engine.service<InputService>().input(); }
    std::vector<std::string> newLog() { return engine.log().takeNew(); }

    Engine engine;
};

} // namespace hb::test
