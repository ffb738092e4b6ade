// Frame cost of a 500-object parking lot at 1280x720: quality 2 with shadows, bloom and light
// shafts against quality 0 (no shadows, no effects). Each frame ends with glFinish so that the
// software rasteriser's threads are inside the measurement; CPU time is the whole process's.
#include "demo_scene.hpp"

#include "platform/render/egl_context.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// Times one shared parking-lot scene at several mixes of quality level and effects, then compares
// the richest with the plainest. Setup holds the GL context, renderer and scene; setup() builds
// them once and renderFrames reuses them, setting its own quality level each time. RatioReporter
// copies the results out while the table prints, and main looks two of them up by name. Members
// are destroyed in reverse order, so the context must stay declared first to outlive the renderer
// and scene.
struct Setup {
    hb::EglContext context;
    std::unique_ptr<hb::Renderer> renderer;
    std::unique_ptr<hb::test::DemoScene> scene;
    std::string error;
};

// Google Benchmark may call a benchmark function several times to find an iteration count, so the
// scene is built on the first call and shared after that. A null renderer marks failure, with the
// reason in error.
Setup& setup() {
    static Setup s;
    static bool ready = false;
    if (ready)
        return s;
    // Set before the attempt, so a failed start is not tried again: later calls return at once
    // with the first error.
    ready = true;
    if (!s.context.create(&s.error))
        return s;
    s.renderer = std::make_unique<hb::Renderer>();
    if (!s.renderer->init(std::string(HB_ASSET_DIR) + "/materials.json", &s.error)) {
        // Dropped so that a non-null renderer still means the scene exists too; renderFrames tests
        // the renderer alone.
        s.renderer.reset();
        return s;
    }
    s.renderer->useOffscreenScreen(1280, 720);
    s.scene = std::make_unique<hb::test::DemoScene>(*s.renderer);
    s.scene->buildParkingLot();
    s.scene->fillTo(500);
    return s;
}

void renderFrames(benchmark::State& state, int quality, bool effects) {
    Setup& s = setup();
    if (!s.renderer) {
        state.SkipWithError(("no offscreen GL: " + s.error).c_str());
        return;
    }
    s.renderer->setQualityLevel(quality);
    hb::CameraEffects fx;
    fx.bloom.enabled = effects;
    fx.shafts.enabled = effects;
    hb::RenderCamera camera = s.scene->camera();
    s.renderer->render(camera, s.scene->items, fx); // warm caches and targets
    s.renderer->finish();
    // Clears the warm-up frame's draws, so the counters cover just the timed frames.
    s.renderer->resetStats();
    for (auto _ : state) {
        s.renderer->render(camera, s.scene->items, fx);
        s.renderer->finish();
    }
    const auto frames = static_cast<double>(state.iterations());
    // The counts add up over the loop: 1200 draws in 10 frames are reported as 120.
    state.counters["draw_calls"] = s.renderer->stats().drawCalls / frames;
    state.counters["shadow_draws"] = s.renderer->stats().shadowDrawCalls / frames;
    state.counters["objects"] = static_cast<double>(s.scene->items.size());
}

void BM_Quality2ShadowsEffects(benchmark::State& state) {
    renderFrames(state, 2, true);
}
void BM_Quality1Shadows(benchmark::State& state) {
    renderFrames(state, 1, false);
}
void BM_Quality1ShadowsEffects(benchmark::State& state) {
    renderFrames(state, 1, true);
}
void BM_Quality0Plain(benchmark::State& state) {
    renderFrames(state, 0, false);
}
BENCHMARK(BM_Quality2ShadowsEffects)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(2.0);
BENCHMARK(BM_Quality1Shadows)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(2.0);
BENCHMARK(BM_Quality1ShadowsEffects)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(2.0);
BENCHMARK(BM_Quality0Plain)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(2.0);

// Keeps each run's figures so that main can print the ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Times are per iteration in each benchmark's registered unit; the ms labels in main hold
    // because all four use kMillisecond.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto& f = figures[r.benchmark_name()];
            f.wall = r.GetAdjustedRealTime();
            f.cpu = r.GetAdjustedCPUTime();
            auto it = r.counters.find("draw_calls");
            f.draws = it != r.counters.end() ? static_cast<double>(it->second) : 0.0;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    struct Figures {
        double wall = 0, cpu = 0, draws = 0;
    };
    std::map<std::string, Figures> figures;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reported name carries suffixes for options such as the minimum time, so an exact lookup
    // would miss. The first match in sorted order wins, so pass a prefix that fits one benchmark:
    // "BM_Quality1Shadows" also fits BM_Quality1ShadowsEffects.
    auto byPrefix = [&](const std::string& prefix) {
        for (auto it = reporter.figures.begin(); it != reporter.figures.end(); ++it)
            if (it->first.rfind(prefix, 0) == 0)
                return it;
        return reporter.figures.end();
    };
    auto rich = byPrefix("BM_Quality2ShadowsEffects");
    auto plain = byPrefix("BM_Quality0Plain");
    if (rich == reporter.figures.end() || plain == reporter.figures.end())
        return 0; // filtered out or skipped: nothing to compare
    const auto& r = rich->second;
    const auto& p = plain->second;
    std::printf(
        "\nquality 2 + shadows + effects: %.2f ms/frame wall, %.2f ms CPU, %.0f draw calls\n",
        r.wall, r.cpu, r.draws);
    std::printf("quality 0, no shadows/effects: %.2f ms/frame wall, %.2f ms CPU, %.0f draw calls\n",
                p.wall, p.cpu, p.draws);
    std::printf("ratio (rich / plain): wall %.2fx, CPU %.2fx, draw calls %.2fx\n", r.wall / p.wall,
                r.cpu / p.cpu, r.draws / p.draws);
    return 0;
}
