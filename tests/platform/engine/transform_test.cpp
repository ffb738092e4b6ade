/*
 * Checks the transform conventions through a live scene: Euler angles against quaternions, the
 * axes a yaw produces, and how children follow or leave a parent. The parenting test is one
 * running story, so each step relies on the poses and links left by the earlier ones.
 */
#include <gtest/gtest.h>

#include "engine_fixture.hpp"

namespace hb::test {
namespace {

void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Transforms : public EngineTest {};

TEST_F(Transforms, EulerAnglesRoundTripAndAxesFollowTheConvention) {
    // The result is compared component by component, so 350 has to come back as 350, not as the
    // equal angle -10.
    for (glm::vec3 e : {glm::vec3(0, 90, 0), glm::vec3(30, 45, 10), glm::vec3(350, 200, 5), glm::vec3(0, 0, 270)})
        expectNear(eulerFromQuat(quatFromEuler(e)), e);
    load("empty");
    Transform& t = path("/Nothing")->transform();
    t.setEulerAngles({0, 90, 0});
    expectNear(t.forward(), {1, 0, 0}); // a positive yaw turns forward toward right
    expectNear(t.right(), {0, 0, -1});
    expectNear(t.up(), {0, 1, 0});
    t.lookAt(t.position() + glm::vec3(0, 0, -5));
    expectNear(t.forward(), {0, 0, -1});
}

TEST_F(Transforms, ChildrenFollowTheirParent) {
    load("empty");
    Scene& s = *engine.scene();
    GameObject* truck = s.createObject("Truck");
    GameObject* cab = s.createObject("Cab", truck);
    cab->transform().setLocalPosition({0, 1, 2});
    truck->transform().setPosition({10, 0, 0});
    truck->transform().setEulerAngles({0, 90, 0});
    // The yaw sends local +z to world +x, so the cab's offset of 2 lands at x = 10 + 2.
    expectNear(cab->transform().position(), {12, 1, 0});
    cab->transform().setPosition({10, 1, -3});
    // World offset (0, 0, -3) lies along the truck's right axis, which is now (0, 0, -1), hence
    // local x = 3.
    expectNear(cab->transform().localPosition(), {3, 1, 0});

    EXPECT_FALSE(truck->transform().setParent(&cab->transform())) << "no cycles";
    EXPECT_TRUE(cab->transform().setParent(nullptr));
    expectNear(cab->transform().position(), {10, 1, -3});
    EXPECT_EQ(s.roots().back(), cab);

    truck->setActive(false);
    EXPECT_TRUE(cab->activeInHierarchy());
    cab->transform().setParent(&truck->transform());
    EXPECT_FALSE(cab->activeInHierarchy()) << "reparenting under a hidden object hides";
}

} // namespace
} // namespace hb::test
