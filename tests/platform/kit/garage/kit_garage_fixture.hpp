/*
 * Gives the garage tests an engine, a preferences store and a wallet whose effects can be read
 * back. Types are registered in the constructor, before a test loads a scene that uses them.
 * Values a component reads at start must be written to the store before load(), and frames() then
 * advances the scene at 60 frames a second.
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/store/prefs_store.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kit/garage/register_kit_garage_types.hpp"
#include "platform/kit/sensors/kit_wallet.hpp"
#include "platform/render/render_system.hpp"

namespace hb::test {

// A wallet that keeps its own copy of the stored balance, like the game's, and records the
// sounds it is asked to play.
class RecordingWallet : public KitWallet {
  public:
    Ref<GameObject> offer;
    int copy = 0;
    std::vector<int> sounds;

    static void describe(Schema<RecordingWallet>& s) { s.field("offer", &RecordingWallet::offer); }
    // Taken once, so a later write to Coins does not show in balance().
    void awake() override { copy = PrefsStore::Get().ReadInt("Coins"); }
    void chargeAccidentFine() override {}
    int balance() const override { return copy; }
    // The store is overwritten with the copy plus the amount, not adjusted by the amount. With a
    // copy of 100 and 600 stored, a change of -250 would store -150.
    void changeBalance(int amount) override {
        copy += amount;
        PrefsStore::Get().WriteInt("Coins", copy);
    }
    void redraw() override {}
    void playSound(int id) override { sounds.push_back(id); }
    GameObject* offerWindow() const override { return offer.get(); }
};

// An engine on the scenes of tests/fixtures/garage, with a fresh in-memory store.
class KitGarageTest : public ::testing::Test {
  protected:
    KitGarageTest() {
        PrefsStore::Install(nullptr);
        TypeRegistry& r = TypeRegistry::instance();
        registerKitGarageTypes(r);
        registerAudioTypes(r);
        registerRenderTypes(r);
        r.add<RecordingWallet>("RecordingWallet");
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/garage";
    }
    ~KitGarageTest() override { PrefsStore::Install(nullptr); }

    void load(const std::string& name) {
        std::string error;
        // A fatal assertion in a helper leaves only the helper, so the calling test runs on after
        // a failed load.
        ASSERT_TRUE(engine.loadSceneNow(name, &error)) << error;
    }
    void frames(int n) { engine.runFrames(n, 1.0 / 60.0); }
    GameObject* path(const std::string& p) { return engine.scene()->findByPath(p); }
    bool shown(const std::string& p) { return path(p)->activeInHierarchy(); }
    template <class T> T* at(const std::string& p) {
        GameObject* g = path(p);
        return g ? g->getComponent<T>() : nullptr;
    }
    RecordingWallet& wallet() { return *at<RecordingWallet>("/Wallet"); }
    PrefsStore& prefs() { return PrefsStore::Get(); }
    // Calling this and dropping the result discards the lines so far, so that a later comparison
    // sees only what followed.
    std::vector<std::string> newLog() { return engine.log().takeNew(); }

    Engine engine;
};

} // namespace hb::test
