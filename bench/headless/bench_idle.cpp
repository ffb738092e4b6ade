// What resting bodies cost: yard 1 headless with 800 extra cones laid beside the spawn and
// left to fall asleep, against the bare yard. Both engines run the same scripted drive in
// turns, several rounds, so that the shared machine's load falls on both alike; the medians
// are printed, for the whole headless frame and for the physics world stepped raw. A third
// yard holds the same cones with their bodies and colliders switched off once they rest:
// the floor that no physics work for them at all would reach.
//
//   bench_idle [ROUNDS]     (5 when not given)
//   bench_idle profile      (only the coned drive, again and again: for perf)
//   bench_idle profile-physics   (only the coned world stepped raw, again and again)
#include "yard_bench.hpp"

#include "app/register_all.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"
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

constexpr int kCones = 800;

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
    return hb::bench::layCones(engine, kCones, laid) == kCones;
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

enum class Yard { Bare, Coned, Still };

struct Timing {
    double frame = 0.0;   // one minute of game time, whole headless frames
    double physics = 0.0; // one minute of game time, the world stepped raw
    int awake = 0;        // dynamic bodies awake at the end of the drive
    int parked = 0;       // cones the world had parked then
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
enum class Profile { None, Frames, Physics };

Timing measure(Yard kind, Profile profile = Profile::None) {
    Timing t;
    auto engine = hb::bench::openLevel(0);
    std::vector<hb::GameObject*> cones;
    if (!engine || (kind != Yard::Bare && !layCones(*engine, &cones))) {
        std::fprintf(stderr, "could not set up the yard\n");
        std::exit(1);
    }
    engine->runFrames(240, 1.0 / 60.0); // the cones come to rest and fall asleep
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
    for (int leg = 0; leg < (profile == Profile::Frames ? 60 : 6); ++leg)
        t.frame += drive(*engine, leg);
    if (profile == Profile::Frames) {
        std::printf("cones parked at the end: %d\n", parkedCones(*engine, cones));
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
    if (first == "profile" || first == "profile-physics") {
        measure(Yard::Coned, first == "profile" ? Profile::Frames : Profile::Physics);
        return 0;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // The three yards in turns, so that the shared machine's load falls on all alike.
    std::vector<double> frame[3], physics[3];
    int mostAwake = 0, fewestParked = kCones;
    for (int r = 0; r < rounds; ++r)
        for (Yard y : {Yard::Bare, Yard::Coned, Yard::Still}) {
            const Timing t = measure(y);
            frame[int(y)].push_back(t.frame);
            physics[int(y)].push_back(t.physics);
            if (y == Yard::Coned)
                mostAwake = std::max(mostAwake, t.awake);
            if (y == Yard::Coned)
                fewestParked = std::min(fewestParked, t.parked);
        }
    const double fb = median(frame[0]), fc = median(frame[1]), fs = median(frame[2]);
    const double pb = median(physics[0]), pc = median(physics[1]), ps = median(physics[2]);
    std::printf("yard 1, %d rounds of one minute of game time, medians of thread CPU time\n",
                rounds);
    std::printf("  dynamic bodies awake after the drive, with the cones: %d\n", mostAwake);
    std::printf("  cones parked out of Bullet's steps then: %d of %d\n", fewestParked, kCones);
    std::printf("  headless frame: bare %.0fx real time, +%d resting cones %.0fx: %.2fx the cost\n",
                60.0 / fb, kCones, 60.0 / fc, fc / fb);
    std::printf("  the same cones with no physics at all: %.0fx real time: %.2fx the cost\n",
                60.0 / fs, fs / fb);
    std::printf("  physics alone:  bare %.0fx real time, with the cones %.0fx: %.2fx the cost\n",
                60.0 / pb, 60.0 / pc, pc / pb);
    std::printf(
        "  physics alone, the cones' physics switched off: %.0fx real time: %.2fx the cost\n",
        60.0 / ps, ps / pb);
    return 0;
}
