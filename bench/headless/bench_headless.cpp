// How many times faster than real time the game runs headless: 60 s of game time in each
// level of the levels scene with a scripted drive, against the same world's physics alone
// (3,000 Bullet steps of the loaded level: no contact tracking, no frame loop, no game
// code). Then yard 0 with 800 extra cones resting off the truck's path against the bare yard.
//
//   bench_headless [LEVEL...]  (TruckLevelID, 0-based; every level when none is given)
//   bench_headless cones       (the idle objects part alone)
//
// Times are this thread's CPU time: on a shared machine the wall clock also counts the time
// the bench waited for a core, which says more about the neighbours than about the game.
// The frame/physics column is the steadier figure still: both sides of it are measured in
// the same run, so what slows one slows the other.
#include "yard_bench.hpp"

#include "app/register_all.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/render_system.hpp"
#include "platform/store/prefs_store.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double secondsSince(double t0) {
    return cpuSeconds() - t0;
}

using hb::bench::awakeBodies;
using hb::bench::run;

constexpr int levelCount = 19;

// Levels 9 to 12 are road drives between yards; the rest are yards.
const char* levelKind(int level) {
    return level >= 9 && level <= 12 ? "road" : "yard";
}

// Cones on the ground in a grid beside the truck's spawn, left to settle.
bool addRestingCones(hb::Engine& engine, int count) {
    const int placed = hb::bench::layCones(engine, count);
    std::printf("  (%d cones placed)\n", placed);
    engine.runFrames(240, 1.0 / 60.0); // let them come to rest
    return placed == count;
}

// The scripted drive: 60 s of game time, in six legs of ten seconds.
double headlessSeconds(hb::Engine& engine, int* mostAwake = nullptr) {
    static const char* legs[] = {"drive 1 0 0",      "drive 0.6 0.4 0", "drive 0.6 -0.4 0",
                                 "drive -0.8 0.2 0", "drive 0 0 1",     "drive 0.8 -0.1 0"};
    double total = 0.0;
    for (const char* leg : legs) {
        if (!run(engine, std::string(leg) + "\n"))
            return -1.0;
        const double gameStart = engine.time();
        const double t0 = cpuSeconds();
        engine.runFrames(600, 1.0 / 60.0);
        total += secondsSince(t0);
        // Frames under a stopped clock (an advert, a menu) skip physics and game logic and
        // would pass for speed.
        if (engine.time() - gameStart < 9.99) {
            std::fprintf(stderr, "the game clock stood still during '%s'\n", leg);
            return -1.0;
        }
        if (mostAwake)
            *mostAwake = std::max(*mostAwake, awakeBodies(engine));
    }
    return total;
}

// The same world stepped raw for 60 s of game time (3,000 steps of 0.02 s).
double physicsAloneSeconds(hb::Engine& engine) {
    run(engine, "drive 1 0 0\n");
    hb::PhysicsWorld& world = engine.service<hb::PhysicsSystem>().world();
    const double t0 = cpuSeconds();
    for (int i = 0; i < 3000; ++i)
        world.step(0.02f, false);
    return secondsSince(t0);
}

} // namespace

int main(int argc, char** argv) {
    hb::registerAllTypes();
    std::vector<int> levels;
    const bool conesOnly = argc > 1 && std::string(argv[1]) == "cones";
    for (int i = 1; i < argc && !conesOnly; ++i)
        levels.push_back(std::atoi(argv[i]));
    if (levels.empty() && !conesOnly)
        for (int i = 0; i < levelCount; ++i)
            levels.push_back(i);

    std::printf("%-6s %-5s %12s %14s %12s %10s\n", "level", "kind", "headless", "physics alone",
                "frame/phys", "drawables");
    double slowest = 1e300;
    for (int level : levels) {
        // One engine at a time: game code acts on the current engine, the one made last.
        double game = 0.0, physics = 0.0;
        int drawables = 0;
        {
            auto a = hb::bench::openLevel(level);
            if (!a)
                return 1;
            game = headlessSeconds(*a);
            drawables = a->service<hb::RenderSystem>().lastFrameWork().drawablesVisited;
        }
        {
            auto b = hb::bench::openLevel(level);
            if (!b)
                return 1;
            physics = physicsAloneSeconds(*b);
        }
        if (game <= 0.0)
            return 1;
        std::printf("%-6d %-5s %11.0fx %13.0fx %11.2fx %10d\n", level, levelKind(level),
                    60.0 / game, 60.0 / physics, game / physics, drawables);
        std::fflush(stdout);
        slowest = std::min(slowest, 60.0 / game);
    }
    if (!levels.empty())
        std::printf("slowest: %.0fx real time\n", slowest);
    if (argc > 1 && !conesOnly)
        return 0;

    // One engine at a time: game code acts on the current engine, the one made last.
    std::printf("\nidle objects, yard 0, headless:\n");
    double b = 0.0, pb = 0.0, c = 0.0, pc = 0.0;
    int awakeBare = 0, awakeConed = 0, awakeDuring = 0;
    {
        auto bare = hb::bench::openLevel(0);
        if (!bare)
            return 1;
        bare->runFrames(240, 1.0 / 60.0);
        b = headlessSeconds(*bare);
        awakeBare = awakeBodies(*bare);
        pb = physicsAloneSeconds(*bare);
    }
    {
        auto coned = hb::bench::openLevel(0);
        if (!coned || !addRestingCones(*coned, 800))
            return 1;
        c = headlessSeconds(*coned, &awakeDuring);
        awakeConed = awakeBodies(*coned);
        pc = physicsAloneSeconds(*coned);
    }
    std::printf("  most dynamic bodies awake at the end of a leg of the drive: %d\n", awakeDuring);
    std::printf("  awake dynamic bodies: bare %d, with cones %d\n", awakeBare, awakeConed);
    std::printf("  bare %.0fx, +800 resting cones %.0fx: %.2fx the cost of the bare yard\n",
                60.0 / b, 60.0 / c, c / b);
    std::printf("  physics alone: bare %.0fx, with the cones %.0fx: %.2fx\n", 60.0 / pb, 60.0 / pc,
                pc / pb);
    return 0;
}
