/*
 * Loads route scenes and steps them at the physics rate, so that one frame is enough for a moved
 * body to be noticed. The constructor empties the store and registers the types before a test can
 * load a scene. Tests then place bodies with moveTo(), let time pass with frames() or seconds(),
 * and read the result from the scene, the store or the log.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/kit_catalogue_fill.hpp"
#include "level/register_level_types.hpp"
#include "level/routes/register_route_types.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kit/sensors/register_kit_sensor_types.hpp"
#include "platform/physics/register_physics_types.hpp"
#include "platform/render/render_system.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {

// An engine on the scenes of tests/fixtures/routes, with a fresh in-memory store and
// frames of 0.02 s (one physics step each).
class RoutesTest : public ::testing::Test {
  protected:
    RoutesTest() {
        PrefsStore::Install(nullptr);
        TypeRegistry& r = TypeRegistry::instance();
        registerUiTypes(r);
        registerAudioTypes(r);
        registerPhysicsTypes(r);
        registerRenderTypes(r);
        fillKitCatalogue();
        registerKitSensorTypes(r);
        registerLevelTypes(r);
        registerRouteTypes(r);
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/routes";
    }
    ~RoutesTest() override { PrefsStore::Install(nullptr); }

    void load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine.loadSceneNow(name, &error)) << error;
    }
    void frames(int n) { engine.runFrames(n, 0.02); }
    // The added half guards against a quotient just under a whole number: 3.9 / 0.02 has to give
    // 195 frames, not 194.
    void seconds(double s) { frames(static_cast<int>(s / 0.02 + 0.5)); }
    // Returns null for a missing object without failing the test, so a test can also check that an
    // object has been removed.
    GameObject* path(const std::string& p) { return engine.scene()->findByPath(p); }
    bool shown(const std::string& p) { return path(p)->activeInHierarchy(); }
    template <class T> T* at(const std::string& p) {
        GameObject* g = path(p);
        return g ? g->getComponent<T>() : nullptr;
    }
    // Moves a kinematic body and lets one physics step see it there.
    void moveTo(const std::string& body, glm::vec3 where) {
        path(body)->transform().setPosition(where);
        frames(1);
    }
    // Hands over only the lines added since the previous call, so calling it also discards earlier
    // output before a check.
    std::vector<std::string> newLog() { return engine.log().takeNew(); }
    long count(const std::vector<std::string>& lines, const std::string& line) {
        return std::count(lines.begin(), lines.end(), line);
    }
    PrefsStore& prefs() { return PrefsStore::Get(); }

    Engine engine;
};

} // namespace hb::test
