// The game moves static colliders now and then; the world must have them where the scene
// says at the very next step, however they were moved.
#include <gtest/gtest.h>

#include "physics_probes.hpp"
#include "platform/physics/physics_system.hpp"

namespace hb {
namespace {

using Strings = std::vector<std::string>;

class PhysicsStaticMoves : public test::PhysicsSceneTest {
  protected:
    void SetUp() override {
        load("static_moves");
        seconds(2.0); // the sleeper settles and sleeps
        test::physicsCalls().clear();
    }
    void step() { engine.runFrame(0.02); } // exactly one physics step
    Transform& at(const char* p) { return path(p)->transform(); }
};

TEST_F(PhysicsStaticMoves, AMovedTriggerIsSeenAtTheNextStepEveryTime) {
    // Every step of a round, so that no step of it gets to skip the move.
    for (int i = 0; i < 10; ++i) {
        at("/Volume").setPosition({0, 0.5f, 0});
        step();
        EXPECT_EQ(callsOf("volume").size(), 2u * i + 1) << "round " << i;
        at("/Volume").setPosition({10, 0.5f, -6});
        step();
        EXPECT_EQ(callsOf("volume").size(), 2u * i + 2) << "round " << i;
    }
    ASSERT_GE(callsOf("volume").size(), 2u);
    EXPECT_EQ(callsOf("volume")[0], "volume:enter:Sleeper");
    EXPECT_EQ(callsOf("volume")[1], "volume:exit:Sleeper");
}

TEST_F(PhysicsStaticMoves, AChildMovedThroughItsParentFollowsAtTheNextStep) {
    at("/Rack").setPosition({-3, 0, 0}); // the hook, 3 m out, over the sleeper
    step();
    EXPECT_EQ(callsOf("hook"), (Strings{"hook:enter:Sleeper"}));
    at("/Rack").setLocalEulerAngles({0, 90, 0}); // turned about its foot: the hook swings off
    step();
    EXPECT_EQ(callsOf("hook"), (Strings{"hook:enter:Sleeper", "hook:exit:Sleeper"}));
}

TEST_F(PhysicsStaticMoves, AReparentedTriggerIsWhereItsNewParentPutsIt) {
    // Its local pose kept: under the rack at x -10 it lands on the sleeper at the origin.
    ASSERT_TRUE(at("/Loose").setParent(&at("/Rack"), false));
    at("/Rack/Loose").setLocalPosition({10, 0.5f, 0});
    step();
    EXPECT_EQ(callsOf("loose"), (Strings{"loose:enter:Sleeper"}));
    ASSERT_TRUE(at("/Rack/Loose").setParent(nullptr, false)); // back at x 10, off it
    step();
    EXPECT_EQ(callsOf("loose"), (Strings{"loose:enter:Sleeper", "loose:exit:Sleeper"}));
}

TEST_F(PhysicsStaticMoves, WhatNobodyMovesStaysPut) {
    const glm::vec3 before = at("/Sleeper").position();
    for (int i = 0; i < 20; ++i)
        step();
    EXPECT_LT(glm::distance(at("/Sleeper").position(), before), 1e-4f);
    EXPECT_EQ(at("/Volume").position(), glm::vec3(10, 0.5f, -6));
    EXPECT_TRUE(test::physicsCalls().empty());
}

} // namespace
} // namespace hb
