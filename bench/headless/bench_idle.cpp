// What resting bodies cost: yard 1 headless with 800 extra cones laid beside the spawn and
// left to fall asleep, against the bare yard. Both engines run the same scripted drive in
// turns, several rounds, so that the shared machine's load falls on both alike; the medians
// are printed, for the whole headless frame and for the physics world stepped raw. A third
// yard holds the same cones with their bodies and colliders switched off once they rest:
// the floor that no physics work for them at all would reach; a fourth keeps every resting
// cone in Bullet's steps (parking off), as the world did before it parked them. Each yard is
// also timed for a minute with the truck standing at its spawn before the drive: what the
// cones cost when nothing comes near them.
//
//   bench_idle [ROUNDS [CONES]]     (5 rounds and 800 cones when not given)
//   bench_idle profile [CONES [LEGS]]  (only that yard's drive, 60 legs of ten seconds unless
//       LEGS is given: for perf; under callgrind the counts start with the drive)
//   bench_idle profile-physics   (only the coned world stepped raw, again and again)
//   bench_idle profile-standing [CONES [FRAMES]]  (only that yard, the truck standing, ten
//       minutes unless FRAMES is given; 0 cones is the bare yard; under callgrind the counts
//       start when the standing begins)
#include "yard_bench.hpp"

#include "app/register_all.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/dynamics_world.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/store/prefs_store.hpp"

#include <btBulletDynamicsCommon.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

int gCones = 800; // laid beside the spawn; the second argument when given
int gStandingFrames = 36000; // of the profile with the truck standing
int gProfileLegs = 60;        // of the profiled drive

// The thread's own CPU time: on a shared machine wall time also counts the waits for a core.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

using hb::bench::awakeBodies;
using hb::bench::run;

// The cones, all of them, or false.
bool layCones(hb::Engine& engine, std::vector<hb::GameObject*>* laid = nullptr) {
    return hb::bench::layCones(engine, gCones, laid) == gCones;
}

// One leg of the drive: ten seconds of game time.
double drive(hb::Engine& engine, int leg) {
    static const char* legs[] = {"drive 1 0 0",      "drive 0.6 0.4 0", "drive 0.6 -0.4 0",
                                 "drive -0.8 0.2 0", "drive 0 0 1",     "drive 0.8 -0.1 0"};
    run(engine, std::string(legs[leg % 6]) + "\n");
    const double t0 = cpuSeconds();
    engine.runFrames(600, 1.0 / 60.0);
    return cpuSeconds() - t0;
}

// Ten seconds of game time of the world alone: Bullet and the wheels, no tracking.
double physicsAlone(hb::Engine& engine) {
    hb::PhysicsWorld& world = engine.service<hb::PhysicsSystem>().world();
    const double t0 = cpuSeconds();
    for (int i = 0; i < 500; ++i)
        world.step(0.02f, false);
    return cpuSeconds() - t0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

enum class Yard { Bare, Coned, Still, Kept };
constexpr int kYards = 4;

struct Timing {
    double frame = 0.0;    // one minute of game time, whole headless frames
    double physics = 0.0;  // one minute of game time, the world stepped raw
    double standing = 0.0; // one minute of whole frames, the truck standing at its spawn
    int awake = 0;         // dynamic bodies awake at the end of the drive
    int parked = 0;        // cones the world had parked then
    int resting = 0;       // cones at rest when the timing began
};

int parkedCones(hb::Engine& engine, const std::vector<hb::GameObject*>& cones) {
    hb::PhysicsWorld& world = engine.service<hb::PhysicsSystem>().world();
    int n = 0;
    for (hb::GameObject* cone : cones)
        for (hb::Rigidbody* b : cone->getComponents<hb::Rigidbody>())
            n += world.bodyParked(b->physicsId());
    return n;
}

// One yard from scratch, timed, and gone again before the next: game code finds its engine
// as the current one, so only one may live at a time.
enum class Profile { None, Frames, Physics, Standing };

Timing measure(Yard kind, Profile profile = Profile::None) {
    Timing t;
    hb::detail::DynamicsWorld::parkByDefault = kind != Yard::Kept;
    auto engine = hb::bench::openLevel(0);
    std::vector<hb::GameObject*> cones;
    if (!engine || (kind != Yard::Bare && !layCones(*engine, &cones))) {
        std::fprintf(stderr, "could not set up the yard\n");
        std::exit(1);
    }
    engine->runFrames(360, 1.0 / 60.0); // the cones come to rest and fall asleep
    // A few land on an edge and roll away for good: what they cost is motion, not rest.
    std::erase_if(cones, [&](hb::GameObject* cone) {
        for (hb::Rigidbody* b : cone->getComponents<hb::Rigidbody>())
            if (!engine->service<hb::PhysicsSystem>().world().bodyAsleep(b->physicsId())) {
                cone->destroy();
                return true;
            }
        return false;
    });
    t.resting = static_cast<int>(cones.size());
    engine->runFrames(1, 1.0 / 60.0);
    if (kind == Yard::Still)
        for (hb::GameObject* cone : cones) {
            for (hb::Collider* c : cone->getComponents<hb::Collider>())
                c->setEnabled(false);
            for (hb::Rigidbody* b : cone->getComponents<hb::Rigidbody>())
                b->setEnabled(false);
        }
    if (profile == Profile::Physics) {
        drive(*engine, 0);
        for (int i = 0; i < 60; ++i)
            t.physics += physicsAlone(*engine);
        return t;
    }
    if (profile == Profile::None || profile == Profile::Standing) {
        engine->runFrames(120, 1.0 / 60.0); // the cones are parked by now
        run(*engine, "drive 0 0 0\n");
        if (profile == Profile::Standing)
            CALLGRIND_ZERO_STATS;
        const double t0 = cpuSeconds();
        engine->runFrames(profile == Profile::Standing ? gStandingFrames : 3600, 1.0 / 60.0);

        t.standing = cpuSeconds() - t0;
        if (profile == Profile::Standing) {
            CALLGRIND_DUMP_STATS;
            return t;
        }
    }
    if (profile == Profile::Frames)
        CALLGRIND_ZERO_STATS;
    for (int leg = 0; leg < (profile == Profile::Frames ? gProfileLegs : 6); ++leg)
        t.frame += drive(*engine, leg);
    if (profile == Profile::Frames) {
        CALLGRIND_DUMP_STATS;
        std::printf("cones parked at the end: %d, trigger stays in the last step: %zu\n",
                    parkedCones(*engine, cones),
                    engine->service<hb::PhysicsSystem>().world().events().triggerStay.size());
        return t;
    }
    t.awake = awakeBodies(*engine);
    t.parked = parkedCones(*engine, cones);
    std::vector<double> physics;
    for (int i = 0; i < 6; ++i)
        physics.push_back(physicsAlone(*engine));
    t.physics = median(physics) * 6.0;
    return t;
}

} // namespace

int main(int argc, char** argv) {
    hb::registerAllTypes();
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "profile" || first == "profile-physics" || first == "profile-standing") {
        if (argc > 2)
            gCones = std::max(0, std::atoi(argv[2]));
        if (argc > 3)
            gStandingFrames = gProfileLegs = std::max(1, std::atoi(argv[3]));
        measure(gCones == 0 ? Yard::Bare : Yard::Coned, first == "profile"           ? Profile::Frames
                             : first == "profile-physics" ? Profile::Physics
                                                          : Profile::Standing);
        return 0;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (argc > 2)
        gCones = std::max(1, std::atoi(argv[2]));
    // The yards in turns, so that the shared machine's load falls on all alike.
    std::vector<double> frame[kYards], physics[kYards], standing[kYards];
    int mostAwake = 0, fewestParked = gCones, resting = 0;
    for (int r = 0; r < rounds; ++r)
        for (Yard y : {Yard::Bare, Yard::Coned, Yard::Still, Yard::Kept}) {
            const Timing t = measure(y);
            frame[int(y)].push_back(t.frame);
            physics[int(y)].push_back(t.physics);
            standing[int(y)].push_back(t.standing);
            if (y == Yard::Coned) {
                resting = t.resting;
                mostAwake = std::max(mostAwake, t.awake);
                fewestParked = std::min(fewestParked, t.parked);
            }
        }
    auto line = [&](const char* what, std::vector<double>* v) {
        const double bare = median(v[0]);
        std::printf("  %s: bare %.0fx real time\n", what, 60.0 / bare);
        const char* names[] = {"", "+ the resting cones", "  the same, no physics at all",
                               "  the same, parking off"};
        for (int y = 1; y < kYards; ++y)
            std::printf("    %-30s %6.0fx real time: %.2fx the cost\n", names[y],
                        60.0 / median(v[y]), median(v[y]) / bare);
    };
    std::printf("yard 1, %d rounds of one minute of game time each, medians of thread CPU time\n",
                rounds);
    std::printf("  cones laid %d, at rest after six seconds (the others taken away) %d\n", gCones,
                resting);
    std::printf("  dynamic bodies awake after the drive, with the cones: %d\n", mostAwake);
    std::printf("  cones parked out of Bullet's steps then: %d\n", fewestParked);
    line("headless frame, truck standing", standing);
    line("headless frame, scripted drive", frame);
    line("physics alone after the drive", physics);
    return 0;
}
