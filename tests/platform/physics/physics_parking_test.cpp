// Props that have lain still a while are parked by the world and passed by in the
// system's syncs; what the game does to them must still reach the world.
#include <gtest/gtest.h>

#include <functional>

#include "physics_probes.hpp"
#include "platform/physics/physics_system.hpp"

namespace hb {
namespace {

using Strings = std::vector<std::string>;

class PhysicsParkedProps : public test::PhysicsSceneTest {
  protected:
    void SetUp() override {
        load("parked_props");
        seconds(6.0); // the cones settle, sleep and park
        test::physicsCalls().clear();
    }
    PhysicsWorld& world() { return engine.service<PhysicsSystem>().world(); }
    Rigidbody& body(const char* p) { return *at<Rigidbody>(p); }
    bool parked(const char* p) { return world().bodyParked(body(p).physicsId()); }
    void step() { engine.runFrame(0.02); } // exactly one physics step
    Transform& transformOf(const char* p) { return path(p)->transform(); }
    std::optional<PhysicsHit> down(glm::vec3 x, uint32_t mask = ~0u) {
        return engine.service<PhysicsSystem>().raycast(x + glm::vec3(0, 3, 0), {0, -1, 0}, 5.0f,
                                                       mask);
    }
};

TEST_F(PhysicsParkedProps, AParkedConeMovedByItsObjectIsThereAtTheNextStep) {
    ASSERT_TRUE(parked("/Cone"));
    transformOf("/Cone").setPosition({6, 0, 0}); // onto the pad
    step();
    EXPECT_EQ(callsOf("pad"), (Strings{"pad:enter:Cone"}));
    auto hit = down({6, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, &body("/Cone"));
    seconds(6.0);
    ASSERT_TRUE(parked("/Cone"));
    EXPECT_LT(glm::distance(transformOf("/Cone").position(), glm::vec3(6, 0, 0)), 0.02f);
    // On and off the pad step after step, so that most moves fall between its field checks.
    for (int i = 0; i < 10; ++i) {
        transformOf("/Cone").setPosition({i % 2 ? 6.0f : 0.0f, 0, 0});
        step();
        EXPECT_EQ(callsOf("pad").size(), 2u + i) << "move " << i;
    }
}

// The same through what carries it: its parent, an ancestor, a new parent.
TEST_F(PhysicsParkedProps, AParkedConeMovedThroughItsParentsIsThereAtTheNextStep) {
    struct Case {
        const char* what;
        std::function<void()> move;
    };
    const Case cases[] = {
        {"its parent moved", [this] { transformOf("/Yard/Row").setPosition({6, 0, 0}); }},
        {"its grandparent moved", [this] { transformOf("/Yard").setPosition({6, 0, 0}); }},
        {"put under the holder at its local pose",
         [this] {
             ASSERT_TRUE(transformOf("/Yard/Row/RowCone").setParent(&transformOf("/Holder"), false));
         }},
        {"put under the holder where it stands, then the holder moved",
         [this] {
             Transform& cone = transformOf("/Yard/Row/RowCone");
             ASSERT_TRUE(cone.setParent(&transformOf("/Holder")));
             step();
             EXPECT_TRUE(parked("/Holder/RowCone")) << "a new parent alone moves nothing";
             transformOf("/Holder").setPosition(glm::vec3(6, 0, 0) + (glm::vec3(6, 0, 0) - cone.position()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("parked_props");
        seconds(6.0);
        test::physicsCalls().clear();
        GameObject* cone = path("/Yard/Row/RowCone");
        ASSERT_TRUE(world().bodyParked(cone->getComponent<Rigidbody>()->physicsId()));
        c.move();
        ASSERT_LT(glm::distance(cone->transform().position(), glm::vec3(6, 0, 0)), 1e-4f);
        step();
        EXPECT_EQ(callsOf("pad"), (Strings{"pad:enter:RowCone"}));
        auto hit = down({6, 0, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->rigidbody, cone->getComponent<Rigidbody>());
    }
}

// Fields the game changes on a parked prop reach the world within a second, or at once
// when the object also moves.
TEST_F(PhysicsParkedProps, AParkedConesFieldsReachTheWorld) {
    ASSERT_TRUE(parked("/Cone"));
    ASSERT_TRUE(parked("/Other"));
    body("/Cone").mass = 40.0f;
    path("/Cone")->setLayer(5);
    body("/Other").isKinematic = true;
    transformOf("/Other").setPosition({-3, 0, 2});
    step();
    EXPECT_EQ(world().bodyKind(body("/Other").physicsId()), BodyKind::Kinematic) << "moved: now";
    seconds(1.1);
    EXPECT_FLOAT_EQ(world().mass(body("/Cone").physicsId()), 40.0f);
    EXPECT_FALSE(down({0, 0, 0}, ~(1u << 5)) &&
                 down({0, 0, 0}, ~(1u << 5))->rigidbody == &body("/Cone"))
        << "rays that leave out its new layer pass it by";
    EXPECT_EQ(world().bodyKind(body("/Other").physicsId()), BodyKind::Kinematic);
}

TEST_F(PhysicsParkedProps, WhatNobodyTouchesIsNotWrittenAgain) {
    ASSERT_TRUE(parked("/Cone"));
    const uint64_t stamp = transformOf("/Cone").worldChangeStamp();
    const glm::vec3 before = transformOf("/Cone").position();
    seconds(2.0);
    EXPECT_EQ(transformOf("/Cone").worldChangeStamp(), stamp);
    EXPECT_EQ(transformOf("/Cone").position(), before);
    EXPECT_TRUE(parked("/Cone"));
}

} // namespace
} // namespace hb
