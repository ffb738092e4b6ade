// The contact tracker looks closely only at pairs that begin or end. Here it runs beside a
// full diff of every manifold point, step by step, through landings, tumbling, sleeping,
// a shove that wakes the pile, triggers crossed and bodies taken out of the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/contact_tracker.hpp"
#include "platform/physics/dispatcher.hpp"
#include "platform/physics/physics_world.hpp"
#include "world_test_util.hpp"

namespace hb {
namespace {

using test::addDynamicBox;
using test::addGround;
using test::addStaticBox;

// What every manifold says this step, diffed against the last step in full.
struct FullDiff {
    std::set<ColliderPair> trigger, solid;
    std::vector<ColliderPair> pendingExits;

    void forget(ColliderId id) {
        for (auto it = trigger.begin(); it != trigger.end();)
            if (it->a == id || it->b == id) {
                pendingExits.push_back(*it);
                it = trigger.erase(it);
            } else {
                ++it;
            }
        std::erase_if(solid, [id](const ColliderPair& p) { return p.a == id || p.b == id; });
    }

    StepEvents step(PhysicsWorld& w) {
        std::map<ColliderPair, float> deepest;
        // Every manifold, those of parked bodies included.
        const auto& d = *static_cast<const detail::Dispatcher*>(w.bullet().getDispatcher());
        for (int i = 0; i < d.allManifolds(); ++i) {
            const btPersistentManifold* m = d.anyManifold(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                ColliderId a = w.colliderOf(m->getBody0(), p.m_index0);
                ColliderId b = w.colliderOf(m->getBody1(), p.m_index1);
                if (!a || !b || a == b)
                    continue;
                ColliderPair pair = b < a ? ColliderPair{b, a} : ColliderPair{a, b};
                auto [it, fresh] = deepest.emplace(pair, p.getDistance());
                if (!fresh)
                    it->second = std::min(it->second, p.getDistance());
            }
        }
        StepEvents out;
        std::set<ColliderPair> nextTrigger, nextSolid;
        for (const auto& [pair, distance] : deepest) {
            const bool isTrigger = w.colliderIsTrigger(pair.a) || w.colliderIsTrigger(pair.b);
            auto& before = isTrigger ? trigger : solid;
            const bool was = before.count(pair) != 0;
            if (!was && distance > detail::ContactTracker::kTouchDistance)
                continue;
            if (isTrigger) {
                nextTrigger.insert(pair);
                (was ? out.triggerStay : out.triggerEnter).push_back(pair);
            } else {
                nextSolid.insert(pair);
                if (!was)
                    out.collisionEnter.push_back(ContactEvent{pair});
            }
        }
        std::set_difference(trigger.begin(), trigger.end(), nextTrigger.begin(), nextTrigger.end(),
                            std::back_inserter(out.triggerExit));
        out.triggerExit.insert(out.triggerExit.end(), pendingExits.begin(), pendingExits.end());
        std::sort(out.triggerExit.begin(), out.triggerExit.end());
        pendingExits.clear();
        trigger.swap(nextTrigger);
        solid.swap(nextSolid);
        return out;
    }
};

std::vector<ColliderPair> pairsOf(const std::vector<ContactEvent>& enters) {
    std::vector<ColliderPair> out;
    for (const ContactEvent& e : enters)
        out.push_back(e.pair);
    return out;
}

TEST(TrackedContacts, AgreeWithAFullDiffOfEveryManifoldEveryStep) {
    PhysicsWorld w;
    addGround(w);
    // A gate the pile is shoved through, and a pad some boxes come to rest on.
    addStaticBox(w, {4, 1, 0}, {1, 2, 6}, true);
    addStaticBox(w, {-4, 0.05f, 0}, {3, 0.1f, 3}, true);
    std::vector<BodyId> boxes;
    std::vector<ColliderId> ids;
    for (int i = 0; i < 24; ++i) {
        glm::vec3 at(-5.0f + float(i % 6) * 1.1f, 0.6f + float(i / 6) * 1.2f, float(i % 3) * 0.4f);
        boxes.push_back(addDynamicBox(w, at, {1, 1, 1}));
        ids.push_back(ColliderId{static_cast<uint32_t>(4 + i)});
    }
    FullDiff full;
    int enters = 0, triggerEvents = 0, steadySteps = 0;
    for (int step = 0; step < 900; ++step) {
        if (step == 400) // wake the pile: push it through the gate
            for (BodyId b : boxes)
                w.setVelocity(b, {6, 1, 0}, {0, 2, 0});
        if (step == 600 || step == 650) { // bodies leave the world mid-contact
            const size_t k = step == 600 ? 3 : 17;
            full.forget(ids[k]);
            w.destroyBody(boxes[k]);
        }
        w.step();
        const StepEvents expected = full.step(w);
        const StepEvents& got = w.events();
        ASSERT_EQ(pairsOf(got.collisionEnter), pairsOf(expected.collisionEnter)) << "step " << step;
        ASSERT_EQ(got.triggerEnter, expected.triggerEnter) << "step " << step;
        ASSERT_EQ(got.triggerStay, expected.triggerStay) << "step " << step;
        ASSERT_EQ(got.triggerExit, expected.triggerExit) << "step " << step;
        enters += static_cast<int>(got.collisionEnter.size());
        triggerEvents += static_cast<int>(got.triggerEnter.size() + got.triggerExit.size());
        steadySteps += got.collisionEnter.empty() && got.triggerEnter.empty() && got.triggerExit.empty();
    }
    // The run went through what it is meant to: many contacts began, triggers were
    // crossed both ways, and long stretches changed nothing.
    EXPECT_GT(enters, 30);
    EXPECT_GT(triggerEvents, 10);
    EXPECT_GT(steadySteps, 300);
}

} // namespace
} // namespace hb
