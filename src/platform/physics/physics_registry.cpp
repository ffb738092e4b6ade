// How components enter and leave the world, and which body a collider belongs to.
#include <algorithm>

#include "platform/engine/debug_log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_pose.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace hb {

namespace {

// Whether the collider should be in the world once the current change settles: a body
// that goes away re-homes only the colliders that stay.
bool staysInWorld(const Collider& c) {
    if (!c.enabled() || c.destroyed())
        return false;
    for (const Transform* t = &c.gameObject().transform(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (!g.activeSelf() || g.destroyed())
            return false;
    }
    return true;
}

// Keeps the order of the rest, since the lists stand in registration order; a pointer not found
// changes nothing.
template <class T> void eraseOne(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end())
        v.erase(it);
}

} // namespace

void PhysicsSystem::addBody(Rigidbody& b) {
    if (b.id_ && owns(b.generation_))
        return;
    BodyDesc d;
    d.kind = b.isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    d.pose = worldPoseOf(b.gameObject());
    d.mass = b.mass;
    d.automaticCentreOfMass = b.automaticCentreOfMass;
    d.centreOfMass = b.centreOfMass;
    d.linearDrag = b.drag;
    d.angularDrag = b.angularDrag;
    b.id_ = world_->createBody(d);
    b.generation_ = generation_;
    // Pose and stamp start out as what the world was just given, so the first syncBody sees no
    // move to push.
    b.lastPose_ = d.pose;
    b.poseStamp_ = b.transform().worldChangeStamp();
    // Zero stands for never written: writeBack then cannot take the object for untouched.
    b.writtenStamp_ = 0;
    b.appliedKinematic_ = b.isKinematic;
    b.appliedMass_ = b.mass;
    b.appliedDrag_ = b.drag;
    b.appliedAngularDrag_ = b.angularDrag;
    b.appliedAutoCom_ = b.automaticCentreOfMass;
    b.appliedCom_ = b.centreOfMass;
    bodies_.push_back(&b);
    slotsStale_ = true;
    // Ids count from 1: id 3 goes to index 2, and a shorter table grows to three entries, gaps
    // null.
    size_t i = b.id_.value - 1;
    if (bodyById_.size() <= i)
        bodyById_.resize(i + 1, nullptr);
    bodyById_[i] = &b;
    // Colliders already in the world below this object now move with it.
    std::vector<Collider*> all = colliders_;
    // nearestBody can answer b only because its id and generation are set above. A collider with a
    // nearer body in between keeps that one.
    for (Collider* c : all)
        if (c->body_ != &b && nearestBody(c->gameObject()) == &b) {
            detach(*c);
            attach(*c, &b);
        }
    wheelsDirty_ = true;
}

void PhysicsSystem::removeBody(Rigidbody& b) {
    if (!b.id_ || !owns(b.generation_))
        return;
    BodyId id = b.id_;
    b.id_ = {}; // nearestBody looks past it from here on
    eraseOne(bodies_, &b);
    slotsStale_ = true;
    std::vector<Collider*> all = colliders_;
    for (Collider* c : all) {
        if (c->body_ != &b)
            continue;
        // Colliders come off before the body is destroyed below. One that stays goes to the next
        // body up, or gets a body of its own; one that is leaving remains in colliders_ without an
        // id until its own removeCollider.
        detach(*c);
        if (staysInWorld(*c))
            attach(*c, nearestBody(c->gameObject()));
    }
    world_->destroyBody(id);
    bodyById_[id.value - 1] = nullptr;
    wheelsDirty_ = true;
}

void PhysicsSystem::addCollider(Collider& c) {
    if (c.id_ && owns(c.generation_))
        return;
    colliders_.push_back(&c);
    attach(c, nearestBody(c.gameObject()));
}

void PhysicsSystem::removeCollider(Collider& c) {
    // The id is not tested: removeBody may have detached the collider already, and it still has to
    // leave colliders_.
    if (!owns(c.generation_))
        return;
    detach(c);
    eraseOne(colliders_, &c);
}

// Expects a collider without an id, as the old one would be overwritten. The shape key, scale,
// centre, trigger flag, layer and pose used here are noted for syncCollider, which pushes only
// what differs from them.
void PhysicsSystem::attach(Collider& c, Rigidbody* body) {
    GameObject& g = c.gameObject();
    const glm::vec3 scale = g.transform().lossyScale();
    const Pose objectPose = worldPoseOf(g);
    ColliderDesc d;
    d.shape = c.shape(scale);
    d.isTrigger = c.isTrigger;
    d.layer = g.layer();
    d.friction = c.friction;
    d.restitution = c.bounciness;
    // A centre of (0, 1, 0) on an object scaled by 2 lies 2 units up.
    const Pose centre{c.center * scale, glm::quat(1, 0, 0, 0)};
    BodyId bodyId;
    if (body) {
        Pose rel = poseInBody(body->transform(), g.transform());
        d.local = rel * centre;
        bodyId = body->id_;
        // lastPose_ is relative to the body here but a world pose in the other branch;
        // syncCollider makes the same distinction.
        c.lastPose_ = rel;
    } else {
        BodyDesc sb;
        sb.pose = objectPose;
        c.ownBody_ = world_->createBody(sb);
        bodyId = c.ownBody_;
        d.local = centre;
        c.lastPose_ = objectPose;
    }
    c.id_ = world_->addCollider(bodyId, d);
    c.body_ = body;
    c.poseStamp_ = g.transform().worldChangeStamp();
    c.chainStamp_ = g.transform().changeStampBelow(body ? &body->transform() : nullptr);
    onBodiesStale_ = true;
    slotsStale_ = true;
    c.generation_ = generation_;
    c.lastKey_ = c.shapeKey();
    c.lastScale_ = scale;
    c.lastCenter_ = c.center;
    c.lastTrigger_ = c.isTrigger;
    c.lastLayer_ = g.layer();
    setEntry(c.id_, &c, body ? &body->gameObject() : nullptr);
    if (d.shape.type == ShapeType::Mesh && (!d.shape.mesh || d.shape.mesh->indices.empty()))
        logLine("physics: '" + g.name() + "' has a MeshCollider without usable triangles");
}

// Leaves colliders_ alone, so attach can put the collider back under a new id; with the id
// cleared, a second call does nothing.
void PhysicsSystem::detach(Collider& c) {
    if (!c.id_)
        return;
    world_->removeCollider(c.id_);
    if (c.ownBody_)
        world_->destroyBody(c.ownBody_);
    retired_.push_back(c.id_); // found by id until its exits have gone out
    onBodiesStale_ = true;
    slotsStale_ = true;
    c.id_ = {};
    c.ownBody_ = {};
    c.body_ = nullptr;
}

void PhysicsSystem::addWheel(WheelCollider& w) {
    if (w.registered_ && owns(w.generation_))
        return;
    w.registered_ = true;
    w.generation_ = generation_;
    // No body until rebuildWheels runs in the next fixedStep; pushWheelInputs and
    // placeWheelVisuals pass the wheel by until then.
    w.body_ = nullptr;
    wheels_.push_back(&w);
    wheelsDirty_ = true;
}

void PhysicsSystem::removeWheel(WheelCollider& w) {
    if (!w.registered_ || !owns(w.generation_))
        return;
    w.registered_ = false;
    w.body_ = nullptr;
    eraseOne(wheels_, &w);
    wheelsDirty_ = true;
}

} // namespace hb
