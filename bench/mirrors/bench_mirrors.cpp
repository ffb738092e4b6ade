// What the cab's side mirrors and the rear view cost a drawn frame: the first yard at quality
// 0, 1280x720, offscreen, seen from the chase camera (the mirrors face it), with both mirrors
// and the rear-view display on, beside the same yard with the mirror glass hidden and the
// rear view off. Each frame ends with glFinish, so the rasteriser's threads are inside the
// measurement. Run it with EGL_PLATFORM=surfaceless; the ratio is printed at the end.
#include "app/register_all.hpp"
#include "driving/MirrorReflection.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/renderer.hpp"
#include "platform/store/prefs_store.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Yard {
    std::unique_ptr<hb::Engine> engine;
    std::string error;
};

// Yard 1 with truck 0, a second into a gentle drive, on the chase camera, drawn every frame.
Yard& yard() {
    static Yard y;
    static bool ready = false;
    if (ready)
        return y;
    ready = true;
    hb::registerAllTypes();
    hb::PrefsStore::Install(nullptr);
    y.engine = std::make_unique<hb::Engine>();
    hb::registerAllCommands(y.engine->console());
    auto& rs = y.engine->service<hb::RenderSystem>();
    if (!rs.startOffscreen(kWidth, kHeight, &y.error)) {
        y.engine.reset();
        return y;
    }
    std::istringstream script("seed 1\n"
                              "prefs set int TruckLevelID 0\n"
                              "prefs set int TruckLevelNum 1\n"
                              "prefs set int TruckID 0\n"
                              "scene levels\n"
                              "frames 30\n"
                              "key C tap\n"
                              "frames 2\n"
                              "drive 1 0.1 0\n"
                              "frames 30\n"
                              "drive 0 0 0\n");
    std::ostringstream out, err;
    if (y.engine->console().runScript(script, out, err) != 0) {
        y.error = err.str();
        y.engine.reset();
        return y;
    }
    rs.setQualityLevel(0);
    rs.setDrawEveryFrame(true);
    return y;
}

// The mirror glass shown or hidden, and the rear-view display on or off as its buttons do.
void fit(hb::Engine& engine, bool mirrors, bool rearView) {
    for (hb::GameObject* g : engine.scene()->objectsInOrder())
        if (g->getComponent<hb::MirrorReflection>())
            g->setActive(mirrors);
    std::istringstream script(rearView ? "call #dikiz dikiz.ac\nframes 5\n"
                                       : "call #dikiz dikiz.kapat\nframes 5\n");
    std::ostringstream out, err;
    engine.console().runScript(script, out, err);
}

std::map<std::string, double>& fps() {
    static std::map<std::string, double> m;
    return m;
}

void drawFrames(benchmark::State& state, bool mirrors, bool rearView, int textureSize = 0) {
    Yard& y = yard();
    if (!y.engine) {
        state.SkipWithError(("no offscreen yard: " + y.error).c_str());
        return;
    }
    fit(*y.engine, mirrors, rearView);
    for (hb::GameObject* g : y.engine->scene()->objectsInOrder())
        if (auto* m = g->getComponent<hb::MirrorReflection>()) {
            static const int shipped = m->m_TextureSize;
            m->m_TextureSize = textureSize > 0 ? textureSize : shipped;
        }
    auto& rs = y.engine->service<hb::RenderSystem>();
    for (auto _ : state) {
        rs.render();
        rs.renderer()->finish();
    }
    state.counters["cameras"] = rs.lastFrameStats().cameras;
    state.counters["draw_calls"] = rs.lastFrameStats().drawCalls;
    int mirrorCameras = 0;
    for (hb::GameObject* g : y.engine->scene()->objectsInOrder())
        if (auto* m = g->getComponent<hb::MirrorReflection>())
            mirrorCameras += static_cast<int>(m->reflectionCameraCount());
    state.counters["mirror_cameras"] = mirrorCameras;
}

void BM_YardWithoutMirrors(benchmark::State& state) {
    drawFrames(state, false, false);
}
void BM_YardWithSideMirrors(benchmark::State& state) {
    drawFrames(state, true, false);
}
// The same with twice the mirror's texture size, to see what the size costs.
void BM_YardWithSideMirrors256(benchmark::State& state) {
    drawFrames(state, true, false, 256);
}
void BM_YardWithMirrorsAndRearView(benchmark::State& state) {
    drawFrames(state, true, true);
}
BENCHMARK(BM_YardWithoutMirrors)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_YardWithSideMirrors)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_YardWithSideMirrors256)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_YardWithMirrorsAndRearView)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

std::string nameOf(const std::string& run) {
    if (run.find("Without") != std::string::npos)
        return "off";
    if (run.find("256") != std::string::npos)
        return "mirrors256";
    return run.find("RearView") != std::string::npos ? "all" : "mirrors";
}

// The three set-ups in turns of 30 frames, ten rounds, so that a change in the machine's
// load (it is shared) falls on all of them alike; fps of each and the ratios as counters.
void BM_YardInTurns(benchmark::State& state) {
    Yard& y = yard();
    if (!y.engine) {
        state.SkipWithError(("no offscreen yard: " + y.error).c_str());
        return;
    }
    auto& rs = y.engine->service<hb::RenderSystem>();
    struct Setup {
        bool mirrors, rearView;
        double seconds = 0.0;
        int frames = 0;
    };
    Setup setups[] = {{false, false}, {true, false}, {true, true}};
    for (auto _ : state)
        for (int round = 0; round < 10; ++round)
            for (Setup& s : setups) {
                fit(*y.engine, s.mirrors, s.rearView);
                const auto began = std::chrono::steady_clock::now();
                for (int f = 0; f < 30; ++f) {
                    rs.render();
                    rs.renderer()->finish();
                }
                s.seconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
                s.frames += 30;
            }
    const double off = setups[0].frames / setups[0].seconds;
    const double mirrors = setups[1].frames / setups[1].seconds;
    const double all = setups[2].frames / setups[2].seconds;
    state.counters["fps_off"] = off;
    state.counters["fps_mirrors"] = mirrors;
    state.counters["fps_all"] = all;
    state.counters["ratio_mirrors"] = mirrors / off;
    state.counters["ratio_all"] = all / off;
    std::printf(
        "in turns: %.1f fps without mirrors; %.1f fps with the two side mirrors (ratio %.2f); "
        "%.1f fps with the mirrors and the rear view (ratio %.2f)\n",
        off, mirrors, mirrors / off, all, all / off);
}
BENCHMARK(BM_YardInTurns)->Unit(benchmark::kMillisecond)->Iterations(1);

// Prints frames per second of the runs and their ratios to the yard without mirrors.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0 &&
                r.benchmark_name().find("InTurns") == std::string::npos)
                fps()[nameOf(r.benchmark_name())] = 1e3 / r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto& f = fps();
        if (!f.count("off") || !f.count("mirrors") || !f.count("all"))
            return;
        std::printf("yard at quality 0, %dx%d: %.1f fps without mirrors; %.1f fps with the two "
                    "side mirrors (ratio %.2f); %.1f fps with the mirrors and the rear view "
                    "(ratio %.2f)\n",
                    kWidth, kHeight, f["off"], f["mirrors"], f["mirrors"] / f["off"], f["all"],
                    f["all"] / f["off"]);
        if (f.count("mirrors256"))
            std::printf("the side mirrors at 256 px: %.1f fps (ratio %.2f)\n", f["mirrors256"],
                        f["mirrors256"] / f["off"]);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    yard().engine.reset(); // while the type registry and GL statics still stand
    return 0;
}
