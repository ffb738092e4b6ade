/*
 * Loads the "triggers" scene, runs it for a set time and compares the lines its probes logged with
 * the exact sequence of enters and exits expected. Further tests take the sleeper out of the
 * world, bring it back, or move a static volume between two runs of frames. The log is shared by
 * all probes, so callsOf filters it by label, and its order is the order in which the calls
 * arrived.
 */
#include <gtest/gtest.h>

#include "physics_probes.hpp"
#include "platform/physics/box_collider.hpp"

namespace hb {
namespace {

using test::physicsCalls;
using Strings = std::vector<std::string>;

class PhysicsTriggerScene : public test::PhysicsSceneTest {};

TEST_F(PhysicsTriggerScene, FallingBodyAndPassingTriggerEachEnterAndExitOnce) {
    load("triggers");
    seconds(3.0);
    // The volume meets the crate falling through it and the drone's trigger flying past,
    // each once; both sides hear of it.
    EXPECT_EQ(callsOf("volume"), (Strings{"volume:enter:Crate", "volume:exit:Crate",
                                          "volume:enter:Drone", "volume:exit:Drone"}));
    EXPECT_EQ(callsOf("drone"), (Strings{"drone:enter:Volume", "drone:exit:Volume"}));
    Strings crate = callsOf("crate");
    // Guards the indexing below; only the first three calls are pinned, so later contacts may add
    // more.
    ASSERT_GE(crate.size(), 3u);
    EXPECT_EQ(crate[0], "crate:enter:Volume");
    EXPECT_EQ(crate[1], "crate:exit:Volume");
    EXPECT_EQ(crate[2], "crate:hit:Untagged:Ground:static");
    EXPECT_GT(at<test::ContactProbe>("/Volume")->stays, 5);
}

TEST_F(PhysicsTriggerScene, StaysComeEveryStepAndReachDisabledComponents) {
    load("triggers");
    seconds(1.0);
    auto* pad = at<test::ContactProbe>("/Pad");
    // The scene has this probe switched off, so every call it logs shows that a disabled component
    // is still told.
    ASSERT_FALSE(pad->enabled());
    EXPECT_EQ(callsOf("pad"), (Strings{"pad:enter:Sleeper"}));
    int before = pad->stays;
    seconds(3.0); // the sleeper falls asleep on the way
    // Three seconds at 0.02 s a step are 150 steps, with one stay in each, asleep or awake.
    EXPECT_EQ(pad->stays - before, 150);
}

struct LeaveCase {
    const char* name;
    // A plain function pointer, so the lambdas given below cannot capture anything.
    void (*act)(GameObject& sleeper);
};

class PhysicsTriggerLeave : public test::PhysicsSceneTest,
                            public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PhysicsTriggerLeave, ColliderLeavingTheWorldExitsTheVolume) {
    load("triggers");
    seconds(0.5);
    GameObject* sleeper = path("/Sleeper");
    // Some cases destroy the object, so the pointer is not used after this.
    GetParam().act(*sleeper);
    seconds(0.5);
    EXPECT_EQ(callsOf("pad"), (Strings{"pad:enter:Sleeper", "pad:exit:Sleeper"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsTriggerLeave,
    ::testing::Values(
        LeaveCase{"disableCollider",
                  [](GameObject& g) { g.getComponent<BoxCollider>()->setEnabled(false); }},
        LeaveCase{"destroyObject", [](GameObject& g) { g.destroy(); }},
        LeaveCase{"hideObject", [](GameObject& g) { g.setActive(false); }},
        LeaveCase{"destroyBody", [](GameObject& g) { g.getComponent<Rigidbody>()->destroy(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggerScene, DestroyedColliderExitsBeforeItsMemoryGoes) {
    load("triggers");
    seconds(0.5);
    // Destroyed in a frame with no physics step after it: the exit comes at frame end.
    path("/Sleeper")->destroy();
    engine.runFrame(0.001);
    EXPECT_EQ(callsOf("pad"), (Strings{"pad:enter:Sleeper", "pad:exit:Sleeper"}));
}

TEST_F(PhysicsTriggerScene, ShowingAgainEntersAgain) {
    load("triggers");
    seconds(0.5);
    path("/Sleeper")->setActive(false);
    seconds(0.2);
    path("/Sleeper")->setActive(true);
    seconds(0.2);
    EXPECT_EQ(callsOf("pad"),
              (Strings{"pad:enter:Sleeper", "pad:exit:Sleeper", "pad:enter:Sleeper"}));
}

TEST_F(PhysicsTriggerScene, StaticVolumeMovedByTheGameFindsWhatItReaches) {
    load("triggers");
    seconds(2.5); // the crate and the drone are through
    // Drops the calls of the crate and the drone, so the checks below see only what the moves
    // cause.
    physicsCalls().clear();
    path("/Volume")->transform().setPosition({8, 0.5f, 3}); // beside the sleeper
    seconds(0.2);
    EXPECT_TRUE(callsOf("volume").empty());
    path("/Volume")->transform().setPosition({8, 0.5f, 0}); // onto it
    seconds(0.2);
    EXPECT_EQ(callsOf("volume"), (Strings{"volume:enter:Sleeper"}));
}

} // namespace
} // namespace hb
