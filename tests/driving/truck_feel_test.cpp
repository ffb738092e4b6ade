// How the shipped trucks answer the keys' all-or-nothing throttle: in a yard a short press
// creeps and the truck stops close to where the key was let go; on the road the same truck
// still reaches its top speed.
#include <gtest/gtest.h>

#include "app/register_all.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/vehicle/trailer.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {
namespace {

struct Truck {
    const char* prefab;
    float halfLength; // m
};

class TruckFeel : public ::testing::TestWithParam<Truck> {
  protected:
    TruckFeel() {
        static const bool registered = (registerAllTypes(), true);
        (void)registered;
        PrefsStore::Install(nullptr);
        engine.assetDir = HB_ASSET_DIR;
    }
    ~TruckFeel() override { PrefsStore::Install(nullptr); }

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine.loadSceneFile(HB_TRUCK_FEEL_SCENE, "truck_feel", &error)) << error;
        GameObject* g = SceneLoader(engine.assetDir)
                            .instantiate(*engine.scene(), GetParam().prefab, nullptr, error);
        ASSERT_NE(g, nullptr) << error;
        truck = g->getComponent<VehicleController>();
        ASSERT_NE(truck, nullptr);
        truck->moveToPose({0, 0, -400}, glm::quat(1, 0, 0, 0));
        drive(1.5, 0.0f); // on its springs
    }
    void drive(double s, float throttle) {
        for (int i = 0, n = static_cast<int>(s * 60.0 + 0.5); i < n; ++i) {
            truck->setInput(throttle, 0.0f, false);
            engine.runFrame(1.0 / 60.0);
        }
    }
    float z() const { return truck->transform().position().z; }
    // Lets go of the throttle (or brakes with it, as the backward key does) until the truck
    // stands; returns how far it rolled meanwhile.
    float rollOut(float throttle) {
        const float from = z();
        for (int i = 0; i < 60 * 20 && truck->forwardSpeed() > 0.05f; ++i)
            drive(1.0 / 60.0, truck->forwardSpeed() > 0.5f ? throttle : 0.0f);
        return z() - from;
    }
    GameObject* yard() { return engine.scene()->findByPath("/YardPace"); }

    Engine engine;
    VehicleController* truck = nullptr;
};

TEST_P(TruckFeel, InTheYardAPressCreepsAndTheTruckStopsWhereTheKeyIsLetGo) {
    const float start = z();
    drive(1.0, 1.0f);
    EXPECT_LT(z() - start, 1.0f) << "the first second";
    EXPECT_LT(rollOut(0.0f), GetParam().halfLength) << "coasting after a one-second press";

    drive(4.0, 1.0f);
    const float yardTop = 0.45f * truck->maxSpeed;
    EXPECT_LT(truck->forwardSpeed() * 3.6f, yardTop + 1.0f) << "four seconds held";
    // Engine braking alone, from the fastest a yard allows: about a box truck's length.
    EXPECT_LT(rollOut(0.0f), 12.0f) << "coasting from yard pace";
    drive(4.0, 1.0f);
    EXPECT_LT(rollOut(-1.0f), 3.0f) << "braking from yard pace";
}

TEST_P(TruckFeel, OnTheRoadTheTruckStillReachesItsTopSpeed) {
    yard()->setActive(false);
    drive(14.0, 1.0f);
    EXPECT_GT(truck->forwardSpeed() * 3.6f, 0.9f * truck->maxSpeed);
}

// Backing the tractor with the yard trailer, the keys ask for half the lock. When the player
// turns the other way, the trailer's swing has to turn round before it has swung much
// further: the wheels' own turning speed is most of that delay.
TEST(TrailerFeel, BackingACorrectionTurnsTheTrailersSwingRoundQuickly) {
    static const bool registered = (registerAllTypes(), true);
    (void)registered;
    PrefsStore::Install(nullptr);
    Engine engine;
    engine.assetDir = HB_ASSET_DIR;
    std::string error;
    ASSERT_TRUE(engine.loadSceneFile(HB_TRUCK_FEEL_SCENE, "truck_feel", &error)) << error;
    SceneLoader loader(engine.assetDir);
    GameObject* tractor = loader.instantiate(*engine.scene(), "truck1", nullptr, error);
    GameObject* trailer = loader.instantiate(*engine.scene(), "trailer0", nullptr, error);
    ASSERT_TRUE(tractor && trailer) << error;
    auto* truck = tractor->getComponent<VehicleController>();
    truck->moveToPose({0, 0, 300}, glm::quat(1, 0, 0, 0));
    // The kingpin (4.8 m ahead of the trailer's origin) on the fifth wheel (1.4 m behind the
    // tractor's).
    trailer->getComponent<Trailer>()->body()->placeAtRest({0, 0, 300 - 1.4f - 4.8f},
                                                          glm::quat(1, 0, 0, 0));
    engine.runFrames(30, 1.0 / 60.0);
    ASSERT_TRUE(trailer->getComponent<Trailer>()->attachTo(*truck));

    auto hitchAngle = [&] {
        glm::vec3 a = tractor->transform().forward(), b = trailer->transform().forward();
        return glm::degrees(std::atan2(a.z * b.x - a.x * b.z, glm::dot(a, b)));
    };
    auto drive = [&](double s, float steer) {
        for (int i = 0, n = static_cast<int>(s * 60.0 + 0.5); i < n; ++i) {
            truck->setInput(-1.0f, steer, false);
            engine.runFrame(1.0 / 60.0);
        }
    };
    // Looked at every 0.05 s: a frame need not hold a physics step.
    const double look = 3.0 / 60.0;
    drive(2.0, 0.0f);
    drive(0.8, 0.5f);
    float last = hitchAngle();
    drive(look, 0.5f);
    const float swing = hitchAngle() - last; // while the wheels are still turned
    ASSERT_GT(std::abs(swing), 0.05f);
    last = hitchAngle();
    double turnedAfter = -1.0;
    for (int k = 1; k <= 20 && turnedAfter < 0.0; ++k) {
        drive(look, -0.5f);
        if ((hitchAngle() - last) * swing < 0.0f)
            turnedAfter = k * look;
        last = hitchAngle();
    }
    EXPECT_GT(turnedAfter, 0.0) << "the swing never turned round";
    EXPECT_LT(turnedAfter, 0.35);
    PrefsStore::Install(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shipped, TruckFeel,
                         ::testing::Values(Truck{"truck0", 4.0f}, Truck{"truck1", 3.1f},
                                           Truck{"truck2", 4.0f}, Truck{"truck3", 3.1f}),
                         [](const auto& info) { return std::string(info.param.prefab); });

} // namespace
} // namespace hb
