// Props that have lain still a while are parked by the world and passed by in the
// system's syncs; what the game does to them must still reach the world.
#include <gtest/gtest.h>

#include <functional>

#include "physics_probes.hpp"
#include "platform/physics/dynamics_world.hpp"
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

// Game moves of parked props (their own, an ancestor's, new parents, a new parent's) made
// between steps, again and again as the props park anew: the same bits as a world that
// parks nothing.
class ParkedMovesRun : public test::PhysicsSceneTest {
  public:
    void TestBody() override {}
    // A hash of every pose after every step and of the pad's calls; `parkedMoves` counts
    // the parked props at the moves.
    uint64_t hash(int& parkedMoves) {
        load("parked_props");
        PhysicsWorld& world = engine.service<PhysicsSystem>().world();
        GameObject* cones[] = {path("/Cone"), path("/Other"), path("/Yard/Row/RowCone")};
        Transform& rowCone = cones[2]->transform();
        auto move = [&] {
            for (GameObject* g : cones)
                parkedMoves += world.bodyParked(g->getComponent<Rigidbody>()->physicsId());
        };
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](const void* p, size_t n) {
            for (size_t i = 0; i < n; ++i)
                h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
        };
        for (int step = 0; step < 1500; ++step) {
            const float x = float(step % 7) - 3.0f;
            if (step > 300 && step % 97 == 0) {
                move();
                cones[0]->transform().setPosition({x, 0.0f, 1.0f});
            }
            if (step > 300 && step % 131 == 0) {
                move();
                path("/Yard")->transform().setPosition({x, 0.0f, 5.0f});
            }
            if (step > 300 && step % 173 == 0) {
                move();
                Transform& holder = path("/Holder")->transform();
                rowCone.setParent(rowCone.parent() == &holder ? &path("/Yard/Row")->transform()
                                                              : &holder,
                                  step % 2 == 0);
            }
            if (step > 300 && step % 211 == 0) {
                move();
                path("/Holder")->transform().setPosition({6.0f - x, 0.0f, 0.0f});
            }
            engine.runFrame(0.02);
            for (GameObject* g : cones) {
                const glm::vec3 p = g->transform().position();
                const glm::quat q = g->transform().rotation();
                mix(&p, sizeof p);
                mix(&q, sizeof q);
            }
        }
        const std::string calls = testing::PrintToString(callsOf("pad"));
        mix(calls.data(), calls.size());
        return h;
    }
};

uint64_t parkedMovesHash(bool parking, int& parkedMoves) {
    const bool before = detail::DynamicsWorld::parkByDefault;
    detail::DynamicsWorld::parkByDefault = parking;
    uint64_t h = ParkedMovesRun().hash(parkedMoves);
    detail::DynamicsWorld::parkByDefault = before;
    return h;
}

TEST(PhysicsParkedMoves, GameMovesThroughAnyParentGiveTheBitsOfAWorldThatParksNothing) {
    int parkedMoves = 0, none = 0;
    const uint64_t parked = parkedMovesHash(true, parkedMoves);
    EXPECT_EQ(parked, parkedMovesHash(false, none));
    EXPECT_EQ(none, 0);
    EXPECT_GT(parkedMoves, 10) << "the moves must find the props parked";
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
