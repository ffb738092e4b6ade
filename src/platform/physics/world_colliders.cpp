// The colliders of the world's bodies and the layers they sit on.
#include <algorithm>

#include "platform/physics/physics_world.hpp"
#include "platform/physics/world_state.hpp"

namespace hb {

using detail::BodyRec;
using detail::ColliderRec;

// Stores the collider, then gives it to Bullet in one of two forms: triggers and colliders of
// non-moving bodies get a collision object of their own, while solids on moving bodies become
// children of the body's compound.
ColliderId PhysicsWorld::addCollider(BodyId bodyId, const ColliderDesc& desc) {
    BodyRec* b = body(bodyId);
    if (!b)
        return {};
    auto rec = std::make_unique<ColliderRec>();
    rec->id = ColliderId{static_cast<uint32_t>(s_->colliders.size() + 1)};
    rec->body = b;
    rec->desc = desc;
    // The layer is later used as a bit shift and a matrix row, so it must stay within 0 to kLayers
    // - 1.
    rec->desc.layer = std::clamp(desc.layer, 0, LayerMatrix::kLayers - 1);
    rec->desc.local.rotation = glm::normalize(desc.local.rotation);
    rec->shape = makeBulletShape(desc.shape);
    if (rec->shape.shape) {
        // The compound child filter reads the layer matrix and layer from the shape itself, so
        // each new shape needs both.
        rec->shape.shape->setUserPointer(&s_->layers);
        rec->shape.shape->setUserIndex2(rec->desc.layer);
    }
    ColliderRec& c = *rec;
    s_->colliders.push_back(std::move(rec));
    // The record lives on the heap, so this pointer survives growth of the colliders vector.
    b->colliders.push_back(&c);
    if (c.standalone())
        s_->makeStandalone(c);
    else
        s_->rebuildBody(*b);
    return c.id;
}

// The record is freed last, after the tracker, the collision object, the body's list and the
// compound have let go of it.
void PhysicsWorld::removeCollider(ColliderId id) {
    ColliderRec* c = collider(id);
    if (!c)
        return;
    BodyRec* b = c->body;
    s_->colliderGone(*c);
    s_->dropStandalone(*c);
    std::erase(b->colliders, c);
    // Triggers, disabled colliders and colliders of static bodies are not in the compound, so
    // their removal needs no rebuild.
    bool child = std::find(b->children.begin(), b->children.end(), c) != b->children.end();
    if (child)
        s_->rebuildBody(*b); // the compound stops pointing at the shape first
    s_->colliders[id.value - 1].reset();
}

bool PhysicsWorld::hasCollider(ColliderId id) const {
    return collider(id) != nullptr;
}

namespace {
// Re-creates whatever Bullet holds for the collider after a change of its description.
void refresh(detail::WorldState& s, ColliderRec& c) {
    // makeStandalone() and rebuildBody() both skip a collider that is not live, so this also
    // serves for disabling one.
    if (c.standalone()) {
        s.makeStandalone(c);
        if (c.body->moving())
            s.rebuildBody(*c.body); // it may have left the compound
    } else {
        s.dropStandalone(c);
        s.rebuildBody(*c.body);
    }
}
} // namespace

void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
    ColliderRec* c = collider(id);
    if (!c || c->desc.enabled == enabled)
        return;
    c->desc.enabled = enabled;
    if (!enabled)
        s_->colliderGone(*c);
    refresh(*s_, *c);
}

void PhysicsWorld::setColliderLayer(ColliderId id, int layer) {
    ColliderRec* c = collider(id);
    layer = std::clamp(layer, 0, LayerMatrix::kLayers - 1);
    if (!c || c->desc.layer == layer)
        return;
    c->desc.layer = layer;
    // Bullet's shape keeps its own copy of the layer for child pairs; refresh() then recomputes
    // the masks used for whole objects.
    if (c->shape.shape)
        c->shape.shape->setUserIndex2(layer);
    refresh(*s_, *c);
}

void PhysicsWorld::setColliderLocalPose(ColliderId id, const Pose& local) {
    ColliderRec* c = collider(id);
    if (!c)
        return;
    c->desc.local = Pose{local.position, glm::normalize(local.rotation)};
    // A standalone object only has to be moved, but shifting a solid in a compound can change the
    // centre of mass and inertia.
    if (c->standalone())
        s_->placeStandalone(*c);
    else
        s_->rebuildBody(*c->body);
}

void PhysicsWorld::setColliderShape(ColliderId id, const ShapeDesc& shape) {
    ColliderRec* c = collider(id);
    if (!c)
        return;
    // Bullet must let go of the old shape before it is freed.
    s_->dropStandalone(*c);
    c->desc.shape = shape;
    // Kept alive until the function returns: the body's compound may point at it until refresh()
    // has rebuilt the body.
    BulletShape old = std::move(c->shape);
    c->shape = makeBulletShape(shape);
    if (c->shape.shape) {
        c->shape.shape->setUserPointer(&s_->layers);
        c->shape.shape->setUserIndex2(c->desc.layer);
    }
    refresh(*s_, *c);
}

BodyId PhysicsWorld::colliderBody(ColliderId id) const {
    ColliderRec* c = collider(id);
    return c ? c->body->id : BodyId{};
}
// Getters return neutral values for an unknown id. Layer 0 is also a real layer, so use
// hasCollider() to tell the two apart.
uint64_t PhysicsWorld::colliderUser(ColliderId id) const {
    ColliderRec* c = collider(id);
    return c ? c->desc.user : 0;
}
bool PhysicsWorld::colliderIsTrigger(ColliderId id) const {
    ColliderRec* c = collider(id);
    return c && c->desc.isTrigger;
}
bool PhysicsWorld::colliderEnabled(ColliderId id) const {
    ColliderRec* c = collider(id);
    return c && c->desc.enabled;
}
int PhysicsWorld::colliderLayer(ColliderId id) const {
    ColliderRec* c = collider(id);
    return c ? c->desc.layer : 0;
}
float PhysicsWorld::colliderFriction(ColliderId id) const {
    ColliderRec* c = collider(id);
    return c ? c->desc.friction : 0.0f;
}
Pose PhysicsWorld::colliderWorldPose(ColliderId id) const {
    ColliderRec* c = collider(id);
    return c ? s_->bodyPose(*c->body) * c->desc.local : Pose{};
}

void PhysicsWorld::setLayerIgnore(int a, int b, bool ignore) {
    // Nothing to do if the pair already behaves as asked, which avoids rebuilding the whole world.
    if (s_->layers.collides(a, b) == !ignore)
        return;
    s_->layers.setIgnore(a, b, ignore);
    s_->unparkAll(); // in one go, before every body is rebuilt
    // Existing pairs were admitted under the old rules: put every object back in.
    for (auto& c : s_->colliders)
        if (c && c->object)
            refresh(*s_, *c);
    // Solids on moving bodies have no object of their own, so the loop above misses them.
    for (auto& b : s_->bodies)
        if (b && b->moving())
            s_->rebuildBody(*b);
}

const LayerMatrix& PhysicsWorld::layers() const {
    return s_->layers;
}

} // namespace hb
