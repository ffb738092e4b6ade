#include <gtest/gtest.h>

#include <cstring>

#include "platform/physics/physics_world.hpp"
#include "test_truck_rig.hpp"
#include "world_test_util.hpp"

namespace hb {
namespace {

uint64_t scriptedRun() {
    PhysicsWorld w;
    test::addGround(w);
    for (int i = 0; i < 12; ++i) { // cones and boxes in the way
        float x = static_cast<float>(i % 4) * 1.5f - 2.0f;
        float z = 12.0f + static_cast<float>(i / 4) * 1.2f;
        test::addDynamicBox(w, {x, 0.35f, z}, {0.4f, 0.7f, 0.4f}, 3.0f);
    }
    test::addStaticBox(w, {6, 1, 0}, {0.3f, 2, 10}, false);
    test::addStaticBox(w, {0, 1, 30}, {4, 2, 2}, true);
    test::TruckRig truck(w, {0, 1.2f, 0});
    test::TrailerRig trailer(w, {0, 1.5f, -1.25f});
    JointId joint = test::hitch(w, truck, trailer);
    test::RunHash hash;
    for (int i = 0; i < 1500; ++i) {
        int phase = i / 250;
        truck.drive(phase == 3 ? -12000.0f : 18000.0f);
        truck.steer(phase == 1 ? 0.35f : phase == 2 ? -0.3f : phase == 4 ? 0.2f : 0.0f);
        truck.brake(phase == 5 ? 40000.0f : 0.0f);
        w.step();
        for (const auto& e : w.events().collisionEnter)
            hash.add(&e.pair, sizeof e.pair);
        for (const auto& p : w.events().triggerEnter)
            hash.add(&p, sizeof p);
    }
    hash.add(w.bodyPose(truck.body));
    hash.add(w.bodyPose(trailer.body));
    float yaw = w.hitchYaw(joint);
    hash.add(&yaw, sizeof yaw);
    return hash.h;
}

TEST(PhysicsDeterminism, SameScriptGivesTheSameBitsTwice) {
    uint64_t a = scriptedRun();
    uint64_t b = scriptedRun();
    EXPECT_EQ(a, b);
}

// Pinned per build: a change that moves these numbers changes how the game drives, so it
// is made on purpose, with the new values in the same commit and the replays rechecked.
// The sanitizer build compiles differently and may land on other bits.
TEST(PhysicsDeterminism, TheScriptedDriveHashesToItsPinnedValue) {
    const std::string build = HB_BUILD_KIND;
    const uint64_t h = scriptedRun();
    if (build == "RelWithDebInfo")
        EXPECT_EQ(h, 0x27e1d1a33421d8faull) << std::hex << h;
    else if (build == "RelWithDebInfo-sanitize")
        EXPECT_EQ(h, 0x27e1d1a33421d8faull) << std::hex << h;
    else
        GTEST_SKIP() << "no pinned value for a " << build << " build; this one gives 0x" << std::hex << h;
}

} // namespace
} // namespace hb
