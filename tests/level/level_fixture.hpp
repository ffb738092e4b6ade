/*
 * Runs small scenes without a window for the level tests. The constructor registers the component
 * types and points the engine at the fixture directory, load() builds a scene, and frames() or
 * seconds() moves it on in fixed steps. Lookups go by path through the scene that is loaded now,
 * so load() has to come first. The type registry and the preferences store are reached through
 * static accessors and outlive a test, which is why the store is reset at both ends.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/kit_catalogue_fill.hpp"
#include "level/register_level_types.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/kit/sensors/register_kit_sensor_types.hpp"
#include "platform/physics/register_physics_types.hpp"
#include "platform/render/render_system.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {

// An engine on the level fixtures (tests/fixtures/level), a fresh in-memory player data
// store for every test, headless frames of 1/60 s.
class LevelTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    LevelTest() {
        TypeRegistry& r = TypeRegistry::instance();
        registerUiTypes(r);
        registerAudioTypes(r);
        registerPhysicsTypes(r);
        registerRenderTypes(r);
        fillKitCatalogue();
        registerKitSensorTypes(r);
        registerLevelTypes(r);
        PrefsStore::Install(nullptr);
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/level";
    }
    ~LevelTest() override { PrefsStore::Install(nullptr); }

    // ASSERT_TRUE leaves by a plain return, so this must be void, and a failed load ends only
    // load(), not the calling test body.
    void load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine.loadSceneNow(name, &error)) << error;
    }
    void frames(int n) { engine.runFrames(n, kFrame); }
    // The added half rounds to the nearest frame before the cast truncates: seconds(4.1) gives
    // 246.5, cut to 246 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    GameObject* object(const std::string& path) {
        GameObject* g = engine.scene()->findByPath(path);
        EXPECT_NE(g, nullptr) << "no object " << path;
        return g;
    }
    template <class T> T* at(const std::string& path) {
        GameObject* g = object(path);
        return g ? g->getComponent<T>() : nullptr;
    }
    bool shown(const std::string& path) { return object(path)->activeInHierarchy(); }
    std::string text(const std::string& path) { return at<Label>(path)->text; }
    // Compares whole lines over the complete log, so a line that merely contains the text does not
    // count.
    bool logged(const std::string& line) {
        for (const std::string& l : engine.log().lines())
            if (l == line)
                return true;
        return false;
    }
    // Presses a button as a player would; the handlers run during the next frame.
    void press(const std::string& path) {
        ASSERT_TRUE(at<Button>(path)->click()) << path << " cannot be pressed";
        frames(1);
    }

    PrefsStore& prefs() { return PrefsStore::Get(); }
    int readInt(const std::string& key) { return prefs().ReadInt(key); }

    Engine engine;
};

} // namespace hb::test
