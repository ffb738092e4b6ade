#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/store/prefs_store.hpp"
#include "core/kit_catalogue_fill.hpp"
#include "driving/driving_types.hpp"
#include "menus/SettingsLoader.hpp"
#include "menus/register_menu_types.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/kit/core/kit_types.hpp"
#include "platform/physics/register_physics_types.hpp"
#include "platform/render/render_system.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/register_vehicle_types.hpp"

namespace hb::test {

// An engine on tests/fixtures/menus (its own settings.json with odd store values), a fresh
// in-memory store per test, or a real player data file for tests that restart the game.
class MenuTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    MenuTest() {
        TypeRegistry& r = TypeRegistry::instance();
        registerUiTypes(r);
        registerAudioTypes(r);
        registerRenderTypes(r);
        registerPhysicsTypes(r);
        registerVehicleTypes(r);
        registerKitTypes(r);
        registerDrivingTypes(r);
        registerMenuTypes(r);
        fillKitCatalogue();
        PrefsStore::Install(nullptr);
        g_startupSettingsApplied = false;
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/menus";
    }
    ~MenuTest() override {
        PrefsStore::Install(nullptr);
        if (!dataDir_.empty())
            std::filesystem::remove_all(dataDir_);
    }

    // A player data file of this test's own; restart() closes and opens it again, as
    // quitting and starting the game would (with the game's flush on exit left out).
    void useDataFile() {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("haulbay_menus_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        reopen();
    }
    void reopen() {
        PrefsStore::Install(nullptr); // lets go of the file first, as a quitting game does
        std::string notice;
        auto store = PrefsStore::Open(dataDir_ / "prefs.db", &notice);
        ASSERT_TRUE(store) << notice;
        PrefsStore::Install(std::move(store));
    }

    void load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine.loadSceneNow(name, &error)) << error;
        frames(1);
    }
    void frames(int n) { engine.runFrames(n, kFrame); }

    GameObject* object(const std::string& path) {
        GameObject* g = engine.scene()->findByPath(path);
        EXPECT_NE(g, nullptr) << "no object " << path;
        return g;
    }
    template <class T> T* at(const std::string& path) {
        GameObject* g = object(path);
        return g ? g->getComponent<T>() : nullptr;
    }
    bool shown(const std::string& path) {
        GameObject* g = engine.scene()->findByPath(path);
        return g && g->activeInHierarchy();
    }
    std::string text(const std::string& path) { return at<Label>(path)->text; }
    bool logged(const std::string& line) {
        for (const std::string& l : engine.log().lines())
            if (l == line)
                return true;
        return false;
    }
    int loggedCount(const std::string& prefix) {
        int n = 0;
        for (const std::string& l : engine.log().lines())
            n += l.rfind(prefix, 0) == 0;
        return n;
    }
    void press(const std::string& path) {
        ASSERT_TRUE(at<Button>(path)->click()) << path << " cannot be pressed";
        frames(1);
    }

    PrefsStore& prefs() { return PrefsStore::Get(); }
    int readInt(const std::string& key) { return prefs().ReadInt(key); }

    Engine engine;

  private:
    std::filesystem::path dataDir_;
};

} // namespace hb::test
