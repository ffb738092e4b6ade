// World values are cached per transform and stamped with the newest change on the way to
// the root. What a cached read returns must be what a fresh walk up the chain gives, bit
// for bit, after any change anywhere above.
#include <gtest/gtest.h>

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine_fixture.hpp"

namespace hb::test {
namespace {

// The world values worked out from local values alone, with the arithmetic the engine
// has always used (replays depend on the exact bits).
struct Fresh {
    glm::mat4 matrix;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

glm::mat4 localOf(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition());
    m *= glm::mat4_cast(t.localRotation());
    return glm::scale(m, t.localScale());
}

Fresh fresh(const Transform& t) {
    Fresh f;
    f.matrix = localOf(t);
    for (const Transform* p = t.parent(); p; p = p->parent()) f.matrix = localOf(*p) * f.matrix;
    if (const Transform* p = t.parent()) {
        glm::mat4 pm = localOf(*p);
        for (const Transform* q = p->parent(); q; q = q->parent()) pm = localOf(*q) * pm;
        f.position = glm::vec3(pm * glm::vec4(t.localPosition(), 1.0f));
    } else {
        f.position = t.localPosition();
    }
    f.rotation = t.localRotation();
    f.scale = t.localScale();
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        f.rotation = p->localRotation() * f.rotation;
        f.scale *= p->localScale();
    }
    return f;
}

template <class T> bool sameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectCurrent(const Transform& t, const char* where) {
    const Fresh f = fresh(t);
    EXPECT_TRUE(sameBits(t.localToWorld(), f.matrix)) << where;
    EXPECT_TRUE(sameBits(t.worldToLocal(), glm::inverse(f.matrix))) << where;
    EXPECT_TRUE(sameBits(t.position(), f.position)) << where;
    EXPECT_TRUE(sameBits(t.rotation(), f.rotation)) << where;
    EXPECT_TRUE(sameBits(t.lossyScale(), f.scale)) << where;
}

class TransformCache : public EngineTest {
  protected:
    void SetUp() override {
        load("empty");
        Scene& s = *engine.scene();
        truck = &s.createObject("Truck")->transform();
        cab = &s.createObject("Cab", &truck->gameObject())->transform();
        mirror = &s.createObject("Mirror", &cab->gameObject())->transform();
        trailer = &s.createObject("Trailer")->transform();
        truck->setPosition({10, 0, 5});
        truck->setEulerAngles({0, 30, 0});
        cab->setLocalPosition({0, 1.5f, 2});
        cab->setLocalScale({1, 1.2f, 1});
        mirror->setLocalPosition({1.1f, 0.4f, 0.3f});
        mirror->setLocalEulerAngles({0, 0, 12});
        trailer->setPosition({0, 0, -20});
    }
    Transform *truck, *cab, *mirror, *trailer;
};

TEST_F(TransformCache, AGrandchildMovedThroughItsAncestorsReadsFresh) {
    expectCurrent(*mirror, "first read");
    expectCurrent(*mirror, "cached read");
    const uint64_t seen = mirror->worldChangeStamp();
    EXPECT_EQ(mirror->worldChangeStamp(), seen) << "reading moves no stamp";

    truck->setPosition({-4, 0, 8}); // two levels up
    EXPECT_GT(mirror->worldChangeStamp(), seen);
    expectCurrent(*mirror, "after the truck moved");
    expectCurrent(*cab, "cab after the truck moved");

    const uint64_t before = mirror->worldChangeStamp();
    cab->setLocalScale({2, 2, 2}); // one level up, scale only
    EXPECT_GT(mirror->worldChangeStamp(), before);
    expectCurrent(*mirror, "after the cab grew");
    truck->rotateLocal({0, 1, 0}, 45);
    expectCurrent(*mirror, "after the truck turned");
    // A sibling's change leaves this branch's stamp alone.
    const uint64_t branch = cab->worldChangeStamp();
    trailer->setPosition({1, 2, 3});
    EXPECT_EQ(cab->worldChangeStamp(), branch);
}

TEST_F(TransformCache, AReparentedObjectFollowsItsNewParentOnly) {
    expectCurrent(*cab, "before");
    const glm::vec3 world = cab->position();
    ASSERT_TRUE(cab->setParent(trailer)); // keeps its world pose
    EXPECT_NEAR(glm::distance(cab->position(), world), 0.0f, 1e-4f);
    expectCurrent(*mirror, "under the trailer");
    truck->setPosition({50, 0, 0}); // the old parent: nothing below the trailer moves
    expectCurrent(*mirror, "old parent moved");
    EXPECT_NEAR(glm::distance(cab->position(), world), 0.0f, 1e-4f);
    trailer->setEulerAngles({0, 90, 0}); // the new one: it all swings
    expectCurrent(*mirror, "new parent turned");
    const uint64_t seen = mirror->worldChangeStamp();
    ASSERT_TRUE(cab->setParent(nullptr, false)); // a root, at its local pose
    EXPECT_GT(mirror->worldChangeStamp(), seen);
    expectCurrent(*mirror, "a root again");
    EXPECT_TRUE(sameBits(cab->position(), cab->localPosition()));
}

TEST_F(TransformCache, TheStampBelowABodyIgnoresTheBodyAndWhatIsAboveIt) {
    const uint64_t below = mirror->changeStampBelow(truck);
    truck->setPosition({3, 3, 3});
    EXPECT_EQ(mirror->changeStampBelow(truck), below);
    mirror->setLocalPosition({1, 1, 1});
    EXPECT_GT(mirror->changeStampBelow(truck), below);
    EXPECT_EQ(mirror->changeStampBelow(nullptr), mirror->worldChangeStamp());
}

} // namespace
} // namespace hb::test
