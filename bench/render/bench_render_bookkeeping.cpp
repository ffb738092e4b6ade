// The render phase's bookkeeping in a real yard, headless (no GL): what one frame costs the
// render system when nothing is drawn, beside the whole headless frame. The counters are
// per frame: objects and components looked at, renderers asked for a draw item, world
// matrices computed, cameras rendered and onWillRender calls.
#include "../headless/yard_bench.hpp"

#include "app/register_all.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/render_system.hpp"

#include <benchmark/benchmark.h>
#include <memory>
#include <sstream>
#include <string>

namespace {

// An engine in yard `level` (0-based), a second into a gentle drive.
std::unique_ptr<hb::Engine> yard(int level, std::string* error) {
    hb::registerAllTypes();
    auto engine = hb::bench::newEngine();
    if (!hb::bench::enterLevel(*engine, level, error, "drive 1 0.1 0\nframes 30\n"))
        return nullptr;
    return engine;
}

void report(benchmark::State& state, const hb::RenderWork& w) {
    state.counters["objects"] = w.objectsVisited;
    state.counters["components"] = w.componentsVisited;
    state.counters["drawables"] = w.drawablesVisited;
    state.counters["lights"] = w.lightsVisited;
    state.counters["cameras_seen"] = w.camerasVisited;
    state.counters["matrices"] = w.worldMatrices;
    state.counters["cameras"] = w.camerasRendered;
    state.counters["will_render"] = w.willRenderCalls;
}

// The render phase alone, as the frame loop runs it.
void BM_RenderPhase(benchmark::State& state) {
    std::string error;
    auto engine = yard(static_cast<int>(state.range(0)), &error);
    if (!engine) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& rs = engine->service<hb::RenderSystem>();
    for (auto _ : state)
        rs.render();
    report(state, rs.lastFrameWork());
}

// A whole headless frame (input, physics, game logic, render phase) for scale.
void BM_HeadlessFrame(benchmark::State& state) {
    std::string error;
    auto engine = yard(static_cast<int>(state.range(0)), &error);
    if (!engine) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        engine->runFrame(1.0 / 60.0);
    report(state, engine->service<hb::RenderSystem>().lastFrameWork());
}

// Every yard (0-based) for the render phase; yard 1 and yard 3 (eleven parked cars) whole.
BENCHMARK(BM_RenderPhase)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
