// The UI's bookkeeping per frame on a yard's HUD (the shipped level scene, headless): the
// draw order that painting walks, and the hit tests of one tap (pointer down and up).
// Painting itself (ImGui) is not measured: it is the same work either way. The counters
// are per frame: how often the order was rebuilt and how much of the scene that looked at,
// and how many widgets were looked at without a rebuild (layer checks, hit areas).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/register_all.hpp"
#include "app/replay.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/ui_draw_order.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widgets.hpp"

namespace {

constexpr glm::vec2 kWindow{1280, 720};

struct Yard {
    std::unique_ptr<hb::Engine> engine;
    glm::vec2 onButton{0.0f}; // the middle of a shown HUD button
    size_t widgets = 0;
    size_t objects = 0;
    std::string error;
};

Yard& yard() {
    static Yard y;
    static bool ready = false;
    if (ready)
        return y;
    ready = true;
    hb::registerAllTypes();
    y.engine = std::make_unique<hb::Engine>();
    hb::registerAllCommands(y.engine->console());
    y.engine->assetDir = HB_ASSET_DIR;
    if (!y.engine->loadSceneNow("levels", &y.error)) {
        y.engine.reset();
        return y;
    }
    y.engine->runFrames(10, 1.0 / 60.0);
    hb::Scene& scene = *y.engine->scene();
    y.engine->service<hb::UiSystem>().interaction().setWindowSize(kWindow);
    const std::vector<hb::Widget*> order = hb::widgetsInDrawOrder(scene);
    y.widgets = order.size();
    y.objects = scene.objectsInOrder().size();
    for (hb::Widget* w : order)
        if (dynamic_cast<hb::Button*>(w)) {
            const hb::ScreenRect r = w->screenRect(kWindow);
            y.onButton = (r.min + r.max) * 0.5f;
        }
    return y;
}

void report(benchmark::State& state, const hb::UiWork& before) {
    const hb::UiWork& now = yard().engine->service<hb::UiSystem>().widgets().work();
    const double frames = static_cast<double>(state.iterations());
    auto per = [&](uint64_t a, uint64_t b) { return static_cast<double>(a - b) / frames; };
    state.counters["sorts"] = per(now.sorts, before.sorts);
    state.counters["objects"] = per(now.objectsVisited, before.objectsVisited);
    state.counters["components"] = per(now.componentsVisited, before.componentsVisited);
    state.counters["parentSteps"] = per(now.parentSteps, before.parentSteps);
    state.counters["widgets"] = per(now.widgetsChecked, before.widgetsChecked);
    state.counters["orderCalls"] = per(now.orderRequests, before.orderRequests);
    state.counters["hitTests"] = per(now.hitTests, before.hitTests);
}

// What painting asks for every frame: the shown widgets in draw order.
void drawOrder(benchmark::State& state) {
    Yard& y = yard();
    if (!y.engine) {
        state.SkipWithError(("the yard did not load: " + y.error).c_str());
        return;
    }
    hb::Scene& scene = *y.engine->scene();
    hb::WidgetList& widgets = y.engine->service<hb::UiSystem>().widgets();
    const hb::UiWork before = widgets.work();
    for (auto _ : state)
        benchmark::DoNotOptimize(widgets.inOrder(scene).size());
    report(state, before);
}

// One frame with a tap on a HUD button: painting's draw order, then the hit tests of the
// press and of the release.
void frameWithTap(benchmark::State& state) {
    Yard& y = yard();
    if (!y.engine) {
        state.SkipWithError(("the yard did not load: " + y.error).c_str());
        return;
    }
    hb::Scene& scene = *y.engine->scene();
    hb::UiInteraction& ui = y.engine->service<hb::UiSystem>().interaction();
    hb::WidgetList& widgets = y.engine->service<hb::UiSystem>().widgets();
    const hb::UiWork before = widgets.work();
    for (auto _ : state) {
        benchmark::DoNotOptimize(widgets.inOrder(scene).size());
        benchmark::DoNotOptimize(ui.hitTest(scene, y.onButton).control);
        benchmark::DoNotOptimize(ui.hitTest(scene, y.onButton).control);
    }
    report(state, before);
}

// Whole game frames of the yard (the truck standing, the HUD counting down), each followed
// by the draw order as painting asks for it: how often play itself makes the order
// rebuild. The time is mostly the game's frame.
void yardFrames(benchmark::State& state) {
    Yard& y = yard();
    if (!y.engine) {
        state.SkipWithError(("the yard did not load: " + y.error).c_str());
        return;
    }
    hb::WidgetList& widgets = y.engine->service<hb::UiSystem>().widgets();
    const hb::UiWork before = widgets.work();
    for (auto _ : state) {
        y.engine->runFrame(1.0 / 60.0);
        benchmark::DoNotOptimize(widgets.inOrder(*y.engine->scene()).size());
    }
    report(state, before);
}

// The shipped replay of the first level, played once, with the draw order asked for at
// the end of every frame as painting would: how often a real drive (hits, the result
// panel) rebuilds it. Counters are per frame of the replay.
void playedLevel(benchmark::State& state) {
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "bench_ui";
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch); // the replay's data file goes here
    for (auto _ : state) {
        hb::Engine engine;
        hb::registerAllCommands(engine.console());
        engine.assetDir = HB_ASSET_DIR;
        hb::WidgetList& widgets = engine.service<hb::UiSystem>().widgets();
        engine.addFrameHook([&] {
            if (engine.scene())
                widgets.inOrder(*engine.scene());
        });
        std::ostringstream out, err;
        if (hb::playReplay(engine, std::string(HB_ASSET_DIR) + "/replays/level0.hbs", out, err)) {
            state.SkipWithError(("the replay failed: " + err.str()).c_str());
            break;
        }
        const hb::UiWork& w = widgets.work();
        const double frames = static_cast<double>(engine.frameCount());
        state.counters["frames"] = frames;
        state.counters["sorts"] = static_cast<double>(w.sorts) / frames;
        state.counters["objects"] = static_cast<double>(w.objectsVisited) / frames;
        state.counters["widgets"] = static_cast<double>(w.widgetsChecked) / frames;
        state.counters["orderCalls"] = static_cast<double>(w.orderRequests) / frames;
    }
    std::filesystem::current_path(home);
}

BENCHMARK(drawOrder);
BENCHMARK(frameWithTap);
BENCHMARK(yardFrames);
BENCHMARK(playedLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Yard& y = yard();
    if (y.engine)
        std::printf("yard: %zu objects, %zu shown widgets\n", y.objects, y.widgets);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    y.engine.reset(); // before the engine's own statics (the object table) go at exit
    return 0;
}
