#pragma once
#include <glm/glm.hpp>

namespace hb {

class Collider;
class GameObject;
class Rigidbody;

// What a component learns about a new contact: the other side's collider, the object
// that stands for it (its body's object, or the collider's own without a body) and its
// body (null for a static collider). The pointers are good for the call only.
struct Collision {
    Collider* collider = nullptr;
    Collider* ownCollider = nullptr; // this side's collider in the contact
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f}; // from the other side towards this one
    glm::vec3 relativeVelocity{0.0f};   // the other side's velocity minus this one's
};

} // namespace hb
