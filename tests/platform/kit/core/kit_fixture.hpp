/*
 * Gives the kit tests a common base that registers types, points an engine at the fixture scenes
 * and offers short helpers to load, step and look things up.
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/kit_catalogue_fill.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input_service.hpp"
#include "platform/kit/core/kit_types.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb::test {

// An engine on the scenes of tests/fixtures/kit_core, with a fresh in-memory store.
class KitTest : public ::testing::Test {
  protected:
    KitTest() {
        PrefsStore::Install(nullptr);
        fillKitCatalogue();
        registerKitTypes(TypeRegistry::instance());
        registerAudioTypes(TypeRegistry::instance());
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/kit_core";
    }
    // The store is shared by the whole process, so it is replaced again here to keep one test's
    // values from reaching the next.
    ~KitTest() override { PrefsStore::Install(nullptr); }

    void load(const std::string& name) {
        std::string error;
        // A failed ASSERT returns from load() only; the calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(engine.loadSceneNow(name, &error)) << error;
    }
    void frames(int n, double dt = 1.0 / 60.0) { engine.runFrames(n, dt); }
    GameObject* path(const std::string& p) { return engine.scene()->findByPath(p); }
    // Gives null if no object has this path, so a test that dereferences the result relies on the
    // scene holding it.
    template <class T> T* at(const std::string& p) {
        GameObject* g = path(p);
        return g ? g->getComponent<T>() : nullptr;
    }
    PrefsStore& prefs() { return PrefsStore::Get(); }
    Input& in() { return engine.service<InputService>().input(); }
    // Takes the new lines out of the log, so a call whose result is ignored discards them.
    std::vector<std::string> newLog() { return engine.log().takeNew(); }

    Engine engine;
};

} // namespace hb::test
