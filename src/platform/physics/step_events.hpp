#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/physics_types.hpp"

namespace hb {

// Two colliders, the smaller id first.
struct ColliderPair {
    ColliderId a;
    ColliderId b;
    auto operator<=>(const ColliderPair&) const = default;
};

// A new touching pair of solid colliders. The normal points from b towards a;
// relativeVelocity is a's velocity minus b's at the point.
struct ContactEvent {
    ColliderPair pair;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 relativeVelocity{0.0f};
};

// What one step changed, every list sorted by collider ids. A pair is in a trigger list
// when at least one of its colliders is a trigger. Exits include pairs whose collider was
// disabled or removed since the previous step; such an exit names a collider id the world
// no longer knows.
struct StepEvents {
    std::vector<ColliderPair> triggerEnter;
    std::vector<ColliderPair> triggerStay;
    std::vector<ColliderPair> triggerExit;
    std::vector<ContactEvent> collisionEnter;

    void clear() {
        triggerEnter.clear();
        triggerStay.clear();
        triggerExit.clear();
        collisionEnter.clear();
    }
    bool empty() const {
        return triggerEnter.empty() && triggerStay.empty() && triggerExit.empty() &&
               collisionEnter.empty();
    }
};

} // namespace hb
