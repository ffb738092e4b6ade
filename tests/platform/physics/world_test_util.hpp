/*
 * Builds small physics scenes for the tests and turns what a run reports into something that can
 * be compared. The box and cone builders create a body, then attach one collider to it, so tests
 * can count colliders in the order of these calls. stepFor advances the world and hands the events
 * to a TriggerLog after every step, before the next step begins. RunHash serves tests that compare
 * two whole runs instead, and there the order of the add calls is part of the result.
 */
#pragma once
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/physics_world.hpp"

namespace hb::test {

inline BodyId addStaticBox(PhysicsWorld& w, glm::vec3 centre, glm::vec3 size, bool trigger = false,
                           int layer = 0) {
    BodyDesc b;
    b.pose.position = centre;
    BodyId id = w.createBody(b);
    ColliderDesc c;
    c.shape = ShapeDesc::box(size);
    c.isTrigger = trigger;
    c.layer = layer;
    w.addCollider(id, c);
    return id;
}

// The slab is 1 thick and centred at -0.5, so its top face lies at y 0 and scenes can give heights
// from there.
inline BodyId addGround(PhysicsWorld& w, int layer = 0) {
    return addStaticBox(w, {0, -0.5f, 0}, {200, 1, 200}, false, layer);
}

inline BodyId addDynamicBox(PhysicsWorld& w, glm::vec3 centre, glm::vec3 size, float mass = 10.0f,
                            int layer = 0) {
    BodyDesc b;
    b.kind = BodyKind::Dynamic;
    b.pose.position = centre;
    b.mass = mass;
    BodyId id = w.createBody(b);
    ColliderDesc c;
    c.shape = ShapeDesc::box(size);
    c.layer = layer;
    w.addCollider(id, c);
    return id;
}

// A traffic cone as the yards lay them: a light cylinder standing on `foot`.
inline BodyId addCone(PhysicsWorld& w, glm::vec3 foot) {
    BodyDesc b;
    b.kind = BodyKind::Dynamic;
    b.pose.position = foot;
    b.mass = 4.0f;
    b.angularDrag = 0.5f;
    BodyId id = w.createBody(b);
    ColliderDesc c;
    c.shape = ShapeDesc::cylinder(0.2f, 0.7f);
    // The body's origin is at its foot: raising the cylinder by 0.35, half its height of 0.7,
    // makes it span 0 to 0.7 above `foot`.
    c.local.position = {0, 0.35f, 0};
    w.addCollider(id, c);
    return id;
}

// Every bit of what a run produced, folded into one number (FNV-1a over the raw bytes).
struct RunHash {
    uint64_t h = 1469598103934665603ull;
    void add(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes bytes, not values, so 0.0f and -0.0f count as different. Pose and StepEvents take
    // their own overloads below, which win over the template.
    template <class T> void add(const T& v) { add(&v, sizeof v); }
    void add(const Pose& p) {
        add(p.position);
        add(p.rotation);
    }
    void add(const StepEvents& e) {
        for (const auto* list : {&e.triggerEnter, &e.triggerStay, &e.triggerExit})
            for (const ColliderPair& p : *list)
                add(p);
        for (const ContactEvent& c : e.collisionEnter) {
            add(c.pair);
            add(c.point);
            add(c.normal);
            add(c.relativeVelocity);
        }
    }
};

// Records trigger events per pair and checks the protocol as they come: no stay or exit
// without an enter before it, no second enter while inside.
struct TriggerLog {
    // Pairs entered and not yet exited. It carries over between reads, so a step left unread can
    // make a later event look like a breach.
    std::set<ColliderPair> inside;
    std::vector<std::string> lines;
    int enters = 0, stays = 0, exits = 0;

    void read(const StepEvents& e) {
        // Exits go first because one step may end a pair and begin it again; read the other way
        // round, the enter would find the pair still inside and fail.
        for (const ColliderPair& p : e.triggerExit) {
            EXPECT_TRUE(inside.erase(p)) << "exit without enter " << p.a.value << "-" << p.b.value;
            lines.push_back("exit " + key(p));
            ++exits;
        }
        for (const ColliderPair& p : e.triggerEnter) {
            EXPECT_TRUE(inside.insert(p).second) << "second enter " << key(p);
            lines.push_back("enter " + key(p));
            ++enters;
        }
        for (const ColliderPair& p : e.triggerStay) {
            EXPECT_TRUE(inside.count(p)) << "stay without enter " << key(p);
            // Stays are only counted, so `lines` holds nothing but enters and exits and can be
            // compared whole.
            ++stays;
        }
    }
    static std::string key(const ColliderPair& p) {
        return std::to_string(p.a.value) + "-" + std::to_string(p.b.value);
    }
};

inline void stepFor(PhysicsWorld& w, float seconds, TriggerLog* log = nullptr) {
    // Adding 0.5 rounds to the nearest step; plain truncation could lose one when the division
    // lands just under a whole number.
    int n = static_cast<int>(seconds / PhysicsWorld::kStep + 0.5f);
    for (int i = 0; i < n; ++i) {
        w.step();
        if (log)
            log->read(w.events());
    }
}

} // namespace hb::test
