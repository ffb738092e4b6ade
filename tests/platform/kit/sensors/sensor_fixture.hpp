/*
 * Gives the sensor tests an engine with physics and two components that record what the kit's
 * sensors tell them. Hits, corner contacts and time failures end up in the judge's fields, and
 * fines in the wallet's counter. Tests load a scene, move bodies with place(), let frames run so
 * that physics can respond, and then read those fields. The judge's answer to a hit can be changed
 * from the scene or from a test.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/store/prefs_store.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/kit/sensors/kit_wallet.hpp"
#include "platform/kit/sensors/parking_judge.hpp"
#include "platform/kit/sensors/register_kit_sensor_types.hpp"
#include "platform/physics/register_physics_types.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/render_system.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {

// A judge that writes down what the kit reports to it. `counts` is its answer to a hit;
// `failAt` removes it at that many counted hits, as a judge ending the level would.
class ProbeJudge : public ParkingJudge {
  public:
    bool counts = true;
    int failAt = 0;
    int reported = 0;
    int counted = 0;
    // Indexed directly by sensor number; the corner tests read slots 1 to 4.
    bool corner[5] = {};
    int timeFailures = 0;

    static void describe(Schema<ProbeJudge>& s) {
        s.field("counts", &ProbeJudge::counts).field("failAt", &ProbeJudge::failAt);
    }
    void setCornerContact(int sensor, bool inside) override {
        // Numbers outside 0 to 4 are dropped, so a sensor numbered 5 changes no flag.
        if (sensor >= 0 && sensor < 5)
            corner[sensor] = inside;
    }
    bool reportHit() override {
        ++reported;
        if (!counts)
            return false;
        // The count is raised before the comparison, so failAt 1 removes the judge on its first
        // counted hit and 0 never matches. The hit is still answered with true, which lets the
        // caller charge for it.
        if (++counted == failAt)
            destroy();
        return true;
    }
    void timeFailed() override { ++timeFailures; }
};

// A wallet that counts the fines it is asked for.
class ProbeWallet : public KitWallet {
  public:
    int fines = 0;
    static void describe(Schema<ProbeWallet>&) {}
    void chargeAccidentFine() override { ++fines; }
    int balance() const override { return 0; }
    void changeBalance(int) override {}
    void redraw() override {}
    void playSound(int) override {}
    GameObject* offerWindow() const override { return nullptr; }
};

// An engine on the scenes of tests/fixtures/kit_sensors, headless frames of 1/60 s.
class SensorTest : public ::testing::Test {
  protected:
    SensorTest() {
        TypeRegistry& r = TypeRegistry::instance();
        registerUiTypes(r);
        registerAudioTypes(r);
        registerPhysicsTypes(r);
        registerRenderTypes(r);
        registerKitSensorTypes(r);
        r.add<ProbeJudge>("ProbeJudge");
        r.add<ProbeWallet>("ProbeWallet");
        PrefsStore::Install(nullptr);
        engine.assetDir = std::string(HB_FIXTURE_DIR) + "/kit_sensors";
    }
    ~SensorTest() override { PrefsStore::Install(nullptr); }

    void load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine.loadSceneNow(name, &error)) << error;
    }
    void frames(int n) { engine.runFrames(n, 1.0 / 60.0); }
    // Adding one half rounds to the nearest frame, so a product just below a whole number does not
    // lose one: 3.1 s gives 186 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    GameObject* object(const std::string& path) {
        GameObject* g = engine.scene()->findByPath(path);
        // A missing object fails the test here but does not stop it, and null is passed on to the
        // caller.
        EXPECT_NE(g, nullptr) << "no object " << path;
        return g;
    }
    template <class T> T* at(const std::string& path) {
        GameObject* g = object(path);
        return g ? g->getComponent<T>() : nullptr;
    }
    // Null once the judge has removed itself, so tests that set failAt must not read its fields
    // afterwards.
    ProbeJudge* judge() { return at<ProbeJudge>("/Manager"); }
    // The body is put down without speed or rotation, so nothing carries over from an earlier
    // placement.
    void place(const std::string& body, glm::vec3 where) {
        at<Rigidbody>(body)->placeAtRest(where, glm::quat(1, 0, 0, 0));
    }

    Engine engine;
};

} // namespace hb::test
