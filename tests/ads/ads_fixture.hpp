/*
 * Gives advert tests a headless engine and short helpers to load a scene, step time, find objects
 * and read the advert service. The constructor registers the component types and points the engine
 * at the fixtures, so a test can begin with load(). Among the helpers, frames(), seconds() and
 * press() move the engine on, in steps of fixed length, so a test decides exactly how many frames
 * pass between two checks.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "ads/register_ads_types.hpp"
#include "core/kit_catalogue_fill.hpp"
#include "level/register_level_types.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/kit/sensors/register_kit_sensor_types.hpp"
#include "platform/physics/register_physics_types.hpp"
#include "platform/render/render_system.hpp"
#include "platform/services/adverts/advert_service.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {

// An engine on the advert fixtures (tests/fixtures/ads: loads answer after 1 s, every
// load fills, a video runs 5 s), a fresh in-memory store, headless 1/60 s frames.
class AdsTest : public ::testing::Test {
  protected:
    AdsTest() {
        TypeRegistry& r = TypeRegistry::instance();
        registerUiTypes(r);
        registerAudioTypes(r);
        registerPhysicsTypes(r);
        registerRenderTypes(r);
        fillKitCatalogue();
        registerKitSensorTypes(r);
        registerLevelTypes(r);
        registerAdsTypes(r);
        PrefsStore::Install(nullptr);
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/ads";
    }
    // Runs before the engine member is destroyed, so the store is swapped while the engine still
    // exists.
    ~AdsTest() override { PrefsStore::Install(nullptr); }

    void load(const std::string& name) {
        std::string error;
        // A failed ASSERT leaves this helper, not the test that called it, which goes on.
        ASSERT_TRUE(engine.loadSceneNow(name, &error)) << error;
    }
    void frames(int n) { engine.runFrames(n, 1.0 / 60.0); }
    // Adding 0.5 rounds to the nearest frame: 1.1 s is 66 frames even if the product falls just
    // short.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    GameObject* object(const std::string& path) { return engine.scene()->findByPath(path); }
    template <class T> T* at(const std::string& path) {
        GameObject* g = object(path);
        // A missing object fails the test here; a missing component just comes back as null.
        EXPECT_NE(g, nullptr) << "no object " << path;
        return g ? g->getComponent<T>() : nullptr;
    }
    bool shown(const std::string& path) {
        GameObject* g = object(path);
        return g && g->activeInHierarchy();
    }
    void press(const std::string& path) {
        Button* b = at<Button>(path);
        ASSERT_TRUE(b && b->click()) << path << " cannot be pressed";
        frames(1);
    }
    bool logged(const std::string& line) {
        for (const std::string& l : engine.log().lines())
            if (l == line)
                return true;
        return false;
    }
    AdvertService& ads() { return engine.service<AdvertService>(); }
    AdvertId video() { return ads().rewardedVideo(); }
    int coins() { return PrefsStore::Get().ReadInt("Coins"); }

    Engine engine;
};

} // namespace hb::test
