/*
 * Gives the tests an engine set on the garage fixtures, a store of their own and short helpers to
 * load scenes, run frames and find objects. The usual order is to write preferences, load, run a
 * frame and then check. The lookups go through the engine's current scene, so a scene has to be
 * loaded before them.
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/store/prefs_store.hpp"
#include "core/first_run_defaults.hpp"
#include "core/kit_catalogue_fill.hpp"
#include "garage/register_garage_types.hpp"
#include "level/register_level_types.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/register_physics_types.hpp"
#include "platform/render/render_system.hpp"
#include "platform/vehicle/register_vehicle_types.hpp"

namespace hb::test {

// An engine on the scenes of tests/fixtures/garage, with a fresh in-memory store.
class GarageTest : public ::testing::Test {
  protected:
    // The store is replaced first, so nothing from an earlier test is left in it, and the types
    // are registered before a scene file can name them.
    GarageTest() {
        PrefsStore::Install(nullptr);
        fillKitCatalogue();
        TypeRegistry& r = TypeRegistry::instance();
        registerAudioTypes(r);
        registerRenderTypes(r);
        registerPhysicsTypes(r);
        registerVehicleTypes(r);
        registerLevelTypes(r);
        registerGarageTypes(r);
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/garage";
    }
    // This body runs before the engine member is destroyed, so the engine's teardown already meets
    // the replaced store.
    ~GarageTest() override { PrefsStore::Install(nullptr); }

    // ASSERT_TRUE leaves only this helper; the failure is recorded and the calling test carries
    // on.
    void load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine.loadSceneNow(name, &error)) << error;
    }
    // Loads a fixture under another scene name (the name is what some components test).
    void loadAs(const std::string& file, const std::string& sceneName) {
        std::string error;
        ASSERT_TRUE(engine.loadSceneFile(std::string(HB_FIXTURE_DIR) + "/garage/scenes/" + file + ".json",
                                         sceneName, &error))
            << error;
    }
    // Tests that depend on physics pass 0.02 instead of the default step.
    void frames(int n, double dt = 1.0 / 60.0) { engine.runFrames(n, dt); }
    GameObject* path(const std::string& p) { return engine.scene()->findByPath(p); }
    // The path has to exist in the loaded scene, since the object is used without the null check
    // that at makes.
    bool shown(const std::string& p) { return path(p)->activeInHierarchy(); }
    template <class T> T* at(const std::string& p) {
        GameObject* g = path(p);
        return g ? g->getComponent<T>() : nullptr;
    }
    template <class T> T* find() { return engine.scene()->findObjectOfType<T>(); }
    PrefsStore& prefs() { return PrefsStore::Get(); }
    // Takes the lines logged since the last call, so calling it and dropping the result clears
    // what the setup logged.
    std::vector<std::string> newLog() { return engine.log().takeNew(); }

    Engine engine;
};

} // namespace hb::test
