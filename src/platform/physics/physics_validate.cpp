// The sanitizer build's check after every step: the registry and the world agree, and
// nothing the step wrote back is NaN or infinite.
#include <cmath>

#include "platform/engine/assert.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace hb {

#if defined(HB_ASSERTS) && HB_ASSERTS
namespace {
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
} // namespace

void PhysicsSystem::validate() const {
    for (const Rigidbody* b : bodies_) {
        HB_ASSERT(b->id_ && owns(b->generation_));
        HB_ASSERT(world_->hasBody(b->id_));
        HB_ASSERT(b->id_.value <= bodyById_.size() && bodyById_[b->id_.value - 1] == b);
        HB_ASSERT(!b->destroyed());
        const Transform& t = b->transform();
        HB_ASSERT(finite(t.position()) && finite(t.rotation()));
        HB_ASSERT(finite(world_->bodyPose(b->id_).position));
    }
    for (const Collider* c : colliders_) {
        HB_ASSERT(c->id_ && owns(c->generation_));
        HB_ASSERT(!c->destroyed());
        HB_ASSERT(world_->hasCollider(c->id_));
        HB_ASSERT(c->id_.value <= byId_.size() && byId_[c->id_.value - 1].collider == c);
        // A collider either has a static body of its own or moves with a registered body.
        HB_ASSERT((c->ownBody_ && !c->body_) || (!c->ownBody_ && c->body_ && c->body_->id_));
        HB_ASSERT(!c->ownBody_ || world_->hasBody(c->ownBody_));
        HB_ASSERT(finite(c->transform().position()));
    }
    if (!onBodiesStale_)
        for (const Collider* c : onBodies_)
            HB_ASSERT(c->id_ && c->body_ && owns(c->generation_));
    for (const WheelCollider* w : wheels_)
        HB_ASSERT(w->registered_ && owns(w->generation_) && !w->destroyed());
}
#else
void PhysicsSystem::validate() const {}
#endif

} // namespace hb
