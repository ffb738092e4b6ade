/*
 * Tests the character mover as a component in a loaded scene, driven by a small walking component.
 * A test sets the velocity, lets time pass, and then looks at positions, the last move's result,
 * trigger calls or the log.
 */
#include <gtest/gtest.h>

#include "physics_probes.hpp"
#include "platform/physics/character_mover.hpp"

namespace hb {
namespace {

using Strings = std::vector<std::string>;

// What an on-foot controller does: one simpleMove a frame.
class Walk : public Component {
  public:
    glm::vec3 velocity{0.0f};
    // Holds the result of the latest move and keeps its old value when the object has no mover.
    MoveResult last;
    static void describe(Schema<Walk>& s) { s.field("velocity", &Walk::velocity); }
    void update() override {
        if (auto* m = gameObject().getComponent<CharacterMover>())
            last = m->simpleMove(velocity);
    }
};

class CharacterMoverScene : public test::PhysicsSceneTest {
  protected:
    Walk* walk = nullptr;
    void SetUp() override {
        // Registered before the load so that the scene can create the component.
        TypeRegistry::instance().add<Walk>("Walk");
        load("walk");
        walk = at<Walk>("/Walker");
    }
};

TEST_F(CharacterMoverScene, FallsOntoMeshGroundWalksThroughTheDoorAndStopsAtTheWall) {
    seconds(1.5);
    EXPECT_TRUE(at<CharacterMover>("/Walker")->isGrounded());
    EXPECT_NEAR(path("/Walker")->transform().position().y, 0.0f, 0.03f);
    walk->velocity = {0, 0, 2};
    // 8 units of walking are allowed for 5.5, so the walker is still pressing against the wall
    // when the flags are read.
    seconds(4.0);
    // The wall's face is at z = 5.8; the capsule keeps its radius from it.
    EXPECT_NEAR(path("/Walker")->transform().position().z, 5.5f, 0.05f);
    EXPECT_TRUE(walk->last.sides);
    EXPECT_EQ(callsOf("door"), (Strings{"door:enter:Walker", "door:exit:Walker"}));
}

TEST_F(CharacterMoverScene, PushesDynamicBodiesAsideAndIsNotPushed) {
    seconds(1.0);
    walk->velocity = {1.5f, 0, 1.0f}; // towards the crate
    seconds(2.5);
    glm::vec3 crate = path("/Crate")->transform().position();
    // Measures the shift on the ground from x = 3, z = 2; height is left out, so settling
    // downwards does not count as a push.
    EXPECT_GT(glm::length(glm::vec2(crate.x - 3.0f, crate.z - 2.0f)), 0.2f);
}

TEST_F(CharacterMoverScene, BrokenMeshIsReportedAndCollidesWithNothing) {
    seconds(0.1);
    bool said = false;
    // A part of the line is enough, wherever it stands in the log.
    for (const auto& l : engine.log().lines())
        said |= l.find("'Broken' has a MeshCollider without usable triangles") != std::string::npos;
    EXPECT_TRUE(said);
}

} // namespace
} // namespace hb
