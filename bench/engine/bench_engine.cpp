// Scene loading against parsing the same JSON alone, and the cost of one frame of idle
// components. Prints the loading ratio at the end (target: within 4x).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"

namespace {

class Idle : public hb::Component {
  public:
    float speed = 1.0f;
    std::string label;
    hb::Ref<hb::GameObject> target;
    static void describe(hb::Schema<Idle>& s) {
        s.field("speed", &Idle::speed).field("label", &Idle::label).field("target", &Idle::target);
    }
    // Does nothing, but is called every frame: the cost measured is the dispatch.
    void update() override { benchmark::ClobberMemory(); }
};

// Each pass adds one root and three children, so 2000 gives 500 roots and 2000 objects; a count
// that is not a multiple of four is rounded down.
std::string sceneText(int objects) {
    nlohmann::json objs = nlohmann::json::array();
    for (int i = 0; i < objects / 4; ++i) {
        nlohmann::json kids = nlohmann::json::array();
        for (int k = 0; k < 3; ++k)
            kids.push_back({{"name", "Part" + std::to_string(k)},
                            {"position", {k, 0.5, 0}},
                            {"components", {{{"type", "Idle"}, {"speed", 2.5}, {"label", "wheel"}}}}});
        // nlohmann reads a brace list made up entirely of string-led pairs as an object, so the
        // extra braces around the component keep "components" an array of one. Every root's target
        // names the first root's id, "o0". Root 4 sits at (6, 0, -4).
        objs.push_back({{"id", "o" + std::to_string(i)},
                        {"name", "Obstacle" + std::to_string(i)},
                        {"tag", "Untagged"},
                        {"position", {i * 1.5, 0, -i}},
                        {"rotation", {0, i % 360, 0}},
                        {"components", {{{"type", "Idle"}, {"target", "o0"}, {"label", "box"}}}},
                        {"children", kids}});
    }
    return nlohmann::json{{"objects", objs}}.dump();
}

const std::string& text2000() {
    static const std::string t = sceneText(2000);
    return t;
}

// CPU time per iteration by full benchmark name, filled by Collect and read in main. The values
// are in each benchmark's registered unit, milliseconds for the ones main divides, so compare only
// runs that share a unit.
std::map<std::string, double> g_ns;

void BM_ParseJsonOnly(benchmark::State& state) {
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text2000());
        benchmark::DoNotOptimize(j);
    }
}

void BM_LoadScene2000(benchmark::State& state) {
    // The name must match the "type" string in sceneText. Each benchmark that needs Idle registers
    // it itself, so one picked by a filter can run alone.
    hb::TypeRegistry::instance().add<Idle>("Idle");
    hb::Engine engine;
    for (auto _ : state) {
        hb::SceneLoader loader(engine.assetDir);
        std::string error;
        // Parsed inside the loop on purpose: the printed ratio counts the parse on both sides, so
        // a load that cost nothing extra would show as 1x.
        auto j = nlohmann::json::parse(text2000());
        auto scene = loader.loadJson(j, "bench", "bench", error);
        if (!scene) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(scene);
    }
}

void BM_FrameOf1000IdleComponents(benchmark::State& state) {
    hb::TypeRegistry::instance().add<Idle>("Idle");
    hb::Engine engine;
    std::string error;
    // 250 roots with 3 children each and one component per object: 1000 components.
    const auto tmp = std::filesystem::temp_directory_path() / "hb_bench_scene.json";
    { std::FILE* f = std::fopen(tmp.c_str(), "w"); std::fputs(sceneText(1000).c_str(), f); std::fclose(f); }
    if (!engine.loadSceneFile(tmp, "bench", &error)) state.SkipWithError(error.c_str());
    // One frame outside the timing, so that work done only on the first frame does not count
    // towards the steady cost.
    engine.runFrame(1.0 / 60.0);
    for (auto _ : state) engine.runFrame(1.0 / 60.0);
    std::filesystem::remove(tmp);
}

// Tearing a scene down: objects of one component each, as a quarter roots with three
// children (a yard of props) or all under one parent (a generated field). Only the
// teardown is timed; doubling the objects should double the time.
std::unique_ptr<hb::Scene> buildScene(int objects, bool wide) {
    auto scene = std::make_unique<hb::Scene>("bench");
    const hb::TypeInfo& idle = hb::TypeRegistry::instance().of<Idle>();
    hb::GameObject* field = wide ? scene->createObject("Field") : nullptr;
    // Wide: Field takes one of the count and carries no component, so 80000 means Field and 79999
    // props. Otherwise 20000 roots bring three parts each, again 80000 objects.
    for (int i = 0; i < (wide ? objects - 1 : objects / 4); ++i) {
        hb::GameObject* g = scene->createObject("Prop", field);
        g->addComponent(idle);
        if (!wide)
            for (int k = 0; k < 3; ++k) scene->createObject("Part", g)->addComponent(idle);
    }
    return scene;
}

void unload(benchmark::State& state, bool wide) {
    hb::TypeRegistry::instance().add<Idle>("Idle");
    hb::Engine engine;
    for (auto _ : state) {
        // Building and goLive stay off the clock, as does the final release of the scene; only
        // shutDown is timed. The clock must be running again when the pass ends.
        state.PauseTiming();
        auto scene = buildScene(static_cast<int>(state.range(0)), wide);
        scene->goLive();
        state.ResumeTiming();
        scene->shutDown();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
void BM_UnloadRoots(benchmark::State& state) { unload(state, false); }
void BM_UnloadWide(benchmark::State& state) { unload(state, true); }

class Collect : public benchmark::ConsoleReporter {
  public:
    // Stores the times before passing the runs on; without the call to the base class the usual
    // console table would not appear.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) g_ns[r.benchmark_name()] = r.GetAdjustedCPUTime(); // CPU time: other work on the machine stays out
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOf1000IdleComponents)->Unit(benchmark::kMicrosecond);
// Arg and Iterations both become part of the run's name, as in
// "BM_UnloadRoots/80000/iterations:3". Main looks the times up by that text, so change them
// together.
BENCHMARK(BM_UnloadRoots)->Arg(80000)->Arg(160000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnloadWide)->Arg(80000)->Arg(160000)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a filter reads as 0 here, and the check below then skips the ratio.
    const double parse = g_ns["BM_ParseJsonOnly"], load = g_ns["BM_LoadScene2000"];
    if (parse > 0 && load > 0)
        std::printf("scene load / JSON parse (2000 objects, load includes the parse): %.2fx (target: within 4x)\n",
                    load / parse);
    for (const char* kind : {"BM_UnloadRoots", "BM_UnloadWide"}) {
        const double a = g_ns[std::string(kind) + "/80000/iterations:3"];
        const double b = g_ns[std::string(kind) + "/160000/iterations:3"];
        // Times of 12 and 24 ms would print 2.00x; kind + 3 drops the "BM_" prefix.
        if (a > 0 && b > 0)
            std::printf("%s: 160000 / 80000 objects: %.2fx (linear: 2x)\n", kind + 3, b / a);
    }
    return 0;
}
