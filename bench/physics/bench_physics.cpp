// One second of a level-sized yard (tractor and trailer driving, 200 static obstacles,
// 30 trigger volumes) through the engine, against the same Bullet world stepped raw:
// tyres, the triggers riding on the bodies and the Bullet step, with no contact tracking,
// no events, no transform sync and no frame loop. Prints the ratio (target: within 1.25x).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/register_physics_types.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/register_vehicle_types.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace {

// What a level's sensors do: look at what came in.
class Sensor : public hb::Component {
  public:
    int seen = 0;
    static void describe(hb::Schema<Sensor>&) {}
    void onTriggerEnter(hb::Collider& c) override { seen += c.gameObject().compareTag("Player"); }
    void onTriggerStay(hb::Collider& c) override { seen += c.gameObject().compareTag("Player"); }
    void onTriggerExit(hb::Collider&) override { --seen; }
};

std::string yardScene() {
    using nlohmann::json;
    json objs = json::array();
    objs.push_back({{"name", "Ground"},
                    {"position", {0, -0.5, 60}},
                    {"components", {{{"type", "BoxCollider"}, {"size", {160, 1, 240}}}}}});
    // Barrier rows and bollards either side of the lanes.
    for (int i = 0; i < 200; ++i) {
        double x = (i % 2 ? 1 : -1) * (7.0 + (i / 2 % 5) * 4.0);
        double z = -20.0 + (i / 10) * 8.0;
        json c = i % 3 ? json{{"type", "BoxCollider"}, {"size", {0.3, 1.0, 3.0}}}
                       : json{{"type", "CylinderCollider"}, {"radius", 0.15}, {"height", 1.0}};
        objs.push_back({{"name", "Obstacle" + std::to_string(i)},
                        {"position", {x, 0.5, z}},
                        {"components", {c}}});
    }
    // Bay corners, checkpoints and the like, many along the route.
    for (int i = 0; i < 30; ++i) {
        double x = (i % 3 - 1) * 3.0;
        double z = 5.0 + i * 4.0;
        objs.push_back({{"name", "Volume" + std::to_string(i)},
                        {"position", {x, 1.0, z}},
                        {"components",
                         {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2.0, 2.0, 2.0}}},
                          {{"type", "Sensor"}}}}});
    }
    objs.push_back({{"prefab", "truck_tractor"}, {"name", "Tractor"}});
    objs.push_back({{"prefab", "trailer_yard"}, {"name", "Trailer"}, {"position", {0, 0, -6.2}}});
    return json{{"objects", objs}}.dump();
}

const std::filesystem::path& sceneFile() {
    static const std::filesystem::path p = [] {
        auto file = std::filesystem::temp_directory_path() / "hb_bench_physics_yard.json";
        std::ofstream(file) << yardScene();
        return file;
    }();
    return p;
}

void setUp() {
    hb::registerPhysicsTypes(hb::TypeRegistry::instance());
    hb::registerVehicleTypes(hb::TypeRegistry::instance());
    hb::TypeRegistry::instance().add<Sensor>("Sensor");
}

// A fresh yard, settled for half a second, the trailer hitched, the truck rolling.
void freshYard(hb::Engine& engine, benchmark::State& state) {
    std::string error;
    if (!engine.loadSceneFile(sceneFile(), "yard", &error))
        state.SkipWithError(error.c_str());
    for (int i = 0; i < 30; ++i)
        engine.runFrame(1.0 / 60.0);
}

std::map<std::string, double> g_ns;

void BM_EngineSecond(benchmark::State& state) {
    setUp();
    hb::Engine engine;
    engine.assetDir = HB_ASSET_DIR;
    for (auto _ : state) {
        state.PauseTiming();
        freshYard(engine, state);
        auto* truck = hb::VehicleController::current();
        state.ResumeTiming();
        for (int i = 0; i < 60; ++i) {
            truck->setInput(1.0f, 0.15f, false);
            engine.runFrame(1.0 / 60.0);
        }
    }
}

void BM_RawBulletSecond(benchmark::State& state) {
    setUp();
    hb::Engine engine;
    engine.assetDir = HB_ASSET_DIR;
    for (auto _ : state) {
        state.PauseTiming();
        freshYard(engine, state);
        auto* truck = hb::VehicleController::current();
        truck->setInput(1.0f, 0.15f, false);
        engine.runFrame(1.0 / 60.0); // the controller sets its wheels' inputs once
        hb::PhysicsWorld& world = hb::PhysicsSystem::get().world();
        state.ResumeTiming();
        for (int i = 0; i < 50; ++i)
            world.step(0.02f, false);
    }
}

// The fastest of several runs: the least disturbed by whatever else the machine does.
double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

class Collect : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.aggregate_name == "min")
                g_ns[r.run_name.function_name] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BM_EngineSecond)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RawBulletSecond)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = g_ns["BM_EngineSecond"], raw = g_ns["BM_RawBulletSecond"];
    if (engine > 0 && raw > 0)
        std::printf("one second of the yard, engine / raw Bullet (fastest of 9 each): %.2fx "
                    "(target: within 1.25x)\n",
                    engine / raw);
    std::filesystem::remove(sceneFile());
    return 0;
}
