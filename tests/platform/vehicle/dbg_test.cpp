/*
 * Measures how much real time one simulated second of a truck and trailer costs in a yard crowded
 * with obstacles and trigger volumes. The scene is built as JSON, written to a temporary file and
 * loaded through the engine, so the Sensor type must be registered before the load. One test
 * compares full frames with bare physics steps, the other times one long drive. The timings are
 * only printed; the assertions check that the scene loads.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <chrono>
#include <nlohmann/json.hpp>
#include <btBulletDynamicsCommon.h>
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/raycast_wheels.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "vehicle_fixture.hpp"
using namespace hb;
class Sensor : public hb::Component {
  public:
    int seen = 0;
    static void describe(hb::Schema<Sensor>&) {}
    // Adding the bool counts one for a collider tagged Player and nothing for others.
    void onTriggerEnter(hb::Collider& c) override { seen += c.gameObject().compareTag("Player"); }
    void onTriggerStay(hb::Collider& c) override { seen += c.gameObject().compareTag("Player"); }
    void onTriggerExit(hb::Collider&) override { --seen; }
};
std::string yardScene() {
    using nlohmann::json;
    json objs = json::array();
    objs.push_back({{"name", "Ground"}, {"position", {0, -0.5, 60}},
                    {"components", {{{"type", "BoxCollider"}, {"size", {160, 1, 240}}}}}});
    // Barrier rows and bollards either side of the lanes.
    for (int i = 0; i < 200; ++i) {
        // Ten obstacles share each z, five a side: i = 7 gives x = 7 + 3 * 4 = 19 at z = -20, and
        // i = 199 ends the rows at z = 132.
        double x = (i % 2 ? 1 : -1) * (7.0 + (i / 2 % 5) * 4.0);
        double z = -20.0 + (i / 10) * 8.0;
        json c = i % 3 ? json{{"type", "BoxCollider"}, {"size", {0.3, 1.0, 3.0}}}
                       : json{{"type", "CylinderCollider"}, {"radius", 0.15}, {"height", 1.0}};
        objs.push_back({{"name", "Obstacle" + std::to_string(i)}, {"position", {x, 0.5, z}},
                        {"components", {c}}});
    }
    // Bay corners, checkpoints and the like, many along the route.
    for (int i = 0; i < 30; ++i) {
        double x = (i % 3 - 1) * 3.0;
        double z = 5.0 + i * 4.0;
        objs.push_back({{"name", "Volume" + std::to_string(i)}, {"position", {x, 1.0, z}},
                        {"components",
                         {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2.0, 2.0, 2.0}}},
                          {{"type", "Sensor"}}}}});
    }
    objs.push_back({{"prefab", "truck_tractor"}, {"name", "Tractor"}});
    objs.push_back({{"prefab", "trailer_yard"}, {"name", "Trailer"}, {"position", {0, 0, -6.2}}});
    return json{{"objects", objs}}.dump();
}
class Dbg : public test::VehicleTest {};
TEST_F(Dbg, Prof) {
    TypeRegistry::instance().add<Sensor>("Sensor");
    auto file = std::filesystem::temp_directory_path() / "hb_dbg_yard.json";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(file) << yardScene();
    std::string error;
    auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    double tf = 0, tw = 0, tr = 0;
    int n = 30;
    for (int rep = 0; rep < 3 * n; ++rep) {
        // A fresh load per repetition starts all three modes from the same scene. The truck is
        // looked up again after it, and the warm-up frames stay outside the timing.
        ASSERT_TRUE(engine.loadSceneFile(file, "yard", &error)) << error;
        auto* truck = VehicleController::current();
        frames(30);
        truck->setInput(1.0f, 0.15f, false);
        frames(1);
        PhysicsWorld& world = PhysicsSystem::get().world();
        std::vector<WheelSet*> wheels;
        for (auto* b : engine.scene()->findObjectsOfType<Rigidbody>()) if (auto* w = world.wheels(b->physicsId())) wheels.push_back(w);
        auto t0 = std::chrono::steady_clock::now();
        // Each branch covers one simulated second: 60 frames of 1/60 s, or 50 steps of 0.02 s.
        if (rep % 3 == 0) for (int i = 0; i < 60; ++i) { truck->setInput(1.0f, 0.15f, false); frames(1); }
        else if (rep % 3 == 1) for (int i = 0; i < 50; ++i) world.step(0.02f);
        else for (int k = 0; k < 50; ++k) world.step(0.02f, false);
        auto t1 = std::chrono::steady_clock::now();
        (rep % 3 == 0 ? tf : rep % 3 == 1 ? tw : tr) += ms(t0, t1);
    }
    // Each mode gets 30 of the 90 repetitions, so dividing by n gives its average.
    printf("frames %.3f  world.step %.3f  raw %.3f (ms per second)\n", tf / n, tw / n, tr / n);
}

TEST_F(Dbg, Loop) {
    TypeRegistry::instance().add<Sensor>("Sensor");
    auto file = std::filesystem::temp_directory_path() / "hb_dbg_yard.json";
    std::ofstream(file) << yardScene();
    std::string error;
    ASSERT_TRUE(engine.loadSceneFile(file, "yard", &error)) << error;
    auto* truck = VehicleController::current();
    frames(30);
    auto t0 = std::chrono::steady_clock::now();
    // 12000 frames make 200 simulated seconds, hence the division by 200 below.
    for (int i = 0; i < 60 * 200; ++i) { truck->setInput(0.5f, 0.6f, false); frames(1); }
    auto t1 = std::chrono::steady_clock::now();
    printf("loop per second %.3f ms\n", std::chrono::duration<double, std::milli>(t1 - t0).count() / 200);
}
