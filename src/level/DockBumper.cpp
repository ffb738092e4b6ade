/*
 * Forgives gentle contact by the truck: fixedUpdate keeps its latest velocity, and
 * onCollisionEnter measures the part of it along the contact normal. Contact at hardSpeed or
 * above, or by another object, goes on to the base counter.
 */
#include "level/DockBumper.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/scene.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"

namespace hb {

void DockBumper::fixedUpdate() {
    if (!truck_)
        if (GameObject* g = gameObject().scene().findWithTag("Player"))
            truck_ = g->getComponent<Rigidbody>();
    const Rigidbody* truck = truck_.get();
    approach_ = truck ? truck->velocity() : glm::vec3(0.0f);
}

void DockBumper::onCollisionEnter(Collision& collision) {
    const bool truck = collision.gameObject && collision.gameObject->compareTag("Player");
    // Only the closing speed matters: sliding along the bumper at 5 m/s while closing at 1 m/s is
    // ignored. abs makes the normal's sign irrelevant.
    if (truck && std::abs(glm::dot(approach_, collision.normal)) < hardSpeed)
        return;
    ObstacleCollisionCounter::onCollisionEnter(collision);
}

} // namespace hb
