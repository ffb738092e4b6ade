// Frames of the real yards drawn offscreen at 1280x720, at each quality level: fps, CPU time,
// draw calls per pass and objects drawn and culled. On a busy machine the CPU time per frame
// is the steadier figure. Each frame is the render phase as the game runs it,
// ended with glFinish so that the software rasteriser's threads are inside the measurement.
//
//   bench_render_yards [frames] [first yard] [last yard] [--per-item] [--no-mirrors]
//                      [--redraw-shadows] [--quality Q] [--shots DIR]
//
// --per-item draws every object on its own (no batching): the cost the batches save, in the
// same run. --no-mirrors hides the trucks' mirror glass, so their passes are left out.
// The bench's view stands still, so the shadow map is drawn once and then kept; while the
// truck drives it is drawn every frame, and --redraw-shadows measures that.
// --quality measures that level alone: with two frame counts under `perf stat -e
// instructions`, the difference is the work per frame whatever else the machine runs. --shots writes each yard at each quality to DIR/yardN_qQ.png. Set LP_NUM_THREADS
// for figures that compare.
#include "../headless/yard_bench.hpp"

#include "app/register_all.hpp"
#include "driving/MirrorReflection.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/render_system.hpp"
#include "platform/store/prefs_store.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace {

// An engine in yard `level` (0-based) with offscreen GL, a second into a gentle drive.
std::unique_ptr<hb::Engine> yard(int level, std::string* error) {
    auto engine = hb::bench::newEngine();
    auto& rs = engine->service<hb::RenderSystem>();
    if (!rs.startOffscreen(1280, 720, error) ||
        !hb::bench::enterLevel(*engine, level, error, "drive 1 0.1 0\nframes 30\n"))
        return nullptr;
    rs.setDrawEveryFrame(true);
    return engine;
}

struct Figures {
    double fps = 0.0;
    double cpuMs = 0.0; // the whole process's CPU time per frame, rasteriser threads included
    hb::RenderStats stats;
    int culled = 0;
};

Figures measure(hb::Engine& engine, int quality, int frames) {
    auto& rs = engine.service<hb::RenderSystem>();
    rs.setQualityLevel(quality);
    // Targets, shadow maps and the rasteriser's compiled shaders for this level, mirrors
    // included: a small mirror draws only every few frames.
    for (int i = 0; i < 12; ++i)
        rs.render();
    rs.renderer()->finish();
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < frames; ++i) {
        rs.render();
        rs.renderer()->finish();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Figures f;
    f.fps = frames / seconds;
    f.cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC / frames;
    f.stats = rs.lastFrameStats();
    f.culled = rs.lastFrameWork().drawablesCulled;
    return f;
}

} // namespace

int main(int argc, char** argv) {
    int frames = 60, first = 0, last = 8;
    bool perItem = false;
    bool mirrors = true;
    bool redrawShadows = false;
    int onlyQuality = -1;
    std::string shots;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--per-item") == 0) {
            perItem = true;
            continue;
        }
        if (std::strcmp(argv[i], "--no-mirrors") == 0) {
            mirrors = false;
            continue;
        }
        if (std::strcmp(argv[i], "--redraw-shadows") == 0) {
            redrawShadows = true;
            continue;
        }
        if (std::strcmp(argv[i], "--quality") == 0 && i + 1 < argc) {
            onlyQuality = std::atoi(argv[++i]);
            continue;
        }
        if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
            shots = argv[++i];
            continue;
        }
        const int value = std::atoi(argv[i]);
        if (positional == 0)
            frames = value > 0 ? value : frames;
        else if (positional == 1)
            first = value;
        else if (positional == 2)
            last = value;
        ++positional;
    }
    hb::registerAllTypes();
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("%d frames per figure at 1280x720, LP_NUM_THREADS=%s%s%s%s\n", frames,
                threads ? threads : "(unset)", perItem ? ", per-item draws" : "",
                mirrors ? "" : ", mirrors hidden",
                redrawShadows ? ", shadow map drawn every frame" : "");
    std::printf("yard quality    fps  cpu ms cameras  scene (most in one) shadow  other  drawn culled\n");
    for (int level = first; level <= last; ++level) {
        std::string error;
        auto engine = yard(level, &error);
        if (!engine) {
            std::printf("yard %d: %s\n", level, error.c_str());
            return 1;
        }
        engine->service<hb::RenderSystem>().renderer()->setBatching(!perItem);
        engine->service<hb::RenderSystem>().renderer()->setShadowMapReuse(!redrawShadows);
        if (!mirrors)
            for (hb::GameObject* g : engine->scene()->objectsInOrder())
                if (g->getComponent<hb::MirrorReflection>())
                    g->setActive(false);
        for (int quality = 0; quality <= 2; ++quality) {
            if (onlyQuality >= 0 && quality != onlyQuality)
                continue;
            const Figures f = measure(*engine, quality, frames);
            const hb::RenderStats& s = f.stats;
            std::printf("%4d %7d %6.1f %7.2f %7d %6d %12d %6d %6d %6d %6d\n", level, quality,
                        f.fps, f.cpuMs, s.cameras, s.sceneDrawCalls, s.mostSceneDrawCalls, s.shadowDrawCalls,
                        s.drawCalls - s.sceneDrawCalls - s.shadowDrawCalls, s.objectsDrawn,
                        f.culled);
            std::fflush(stdout);
            if (!shots.empty()) {
                const std::string file = shots + "/yard" + std::to_string(level) + "_q" +
                                         std::to_string(quality) + ".png";
                if (!engine->service<hb::RenderSystem>().screenshot(file, &error))
                    std::printf("%s: %s\n", file.c_str(), error.c_str());
            }
        }
    }
    return 0;
}
