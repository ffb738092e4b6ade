/*
 * Gives each engine test its own Engine and an emptied call record, with short helpers to load a
 * scene, step frames and find objects by path.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "probe_components.hpp"

namespace hb::test {

// An engine reading scenes and prefabs from tests/fixtures/engine.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() {
        registerProbes();
        calls().clear();
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/engine";
    }
    void load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine.loadSceneNow(name, &error)) << error;
    }
    void frames(int n, double dt = 1.0 / 60.0) { engine.runFrames(n, dt); }
    GameObject* path(const std::string& p) { return engine.scene()->findByPath(p); }
    // The path must name an existing object, as its result is used directly.
    template <class T> T* at(const std::string& p) { return path(p)->getComponent<T>(); }

    Engine engine;
};

} // namespace hb::test
