#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/setup/level_setup_types.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb::test {

// An engine on the scenes of tests/fixtures/level_setup, with a fresh in-memory store.
class SetupTest : public ::testing::Test {
  protected:
    SetupTest() {
        PrefsStore::Install(nullptr);
        registerLevelSetupTypes(TypeRegistry::instance());
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/level_setup";
    }
    ~SetupTest() override {
        PrefsStore::Install(nullptr);
        if (!dataDir_.empty())
            std::filesystem::remove_all(dataDir_);
    }

    // Puts the store on a real player data file, for what must reach the disk (Flush).
    void useDataFile() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() /
                   (std::string("hb_setup_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        std::string notice;
        auto store = PrefsStore::Open(dataDir_ / "prefs.db", &notice);
        ASSERT_TRUE(store) << notice;
        PrefsStore::Install(std::move(store));
    }

    void load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine.loadSceneNow(name, &error)) << error;
    }
    // Frames of 0.02 s, so that seconds of game time are whole numbers of frames.
    void frames(int n, double dt = 0.02) { engine.runFrames(n, dt); }
    void seconds(double s, double dt = 0.02) { frames(static_cast<int>(s / dt + 0.5), dt); }
    GameObject* path(const std::string& p) { return engine.scene()->findByPath(p); }
    bool shown(const std::string& p) { return path(p)->activeInHierarchy(); }
    template <class T> T* at(const std::string& p) {
        GameObject* g = path(p);
        return g ? g->getComponent<T>() : nullptr;
    }
    PrefsStore& prefs() { return PrefsStore::Get(); }
    std::vector<std::string> newLog() { return engine.log().takeNew(); }

    Engine engine;

  private:
    std::filesystem::path dataDir_;
};

} // namespace hb::test
