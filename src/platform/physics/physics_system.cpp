/*
 * Runs one physics world per scene and turns its ids back into components. A fixed step pushes
 * scene changes in, steps the world and writes poses back; afterFixedStep then sends the step's
 * events, and endFrame the exits still pending. Lookup tables are indexed by id minus one, and a
 * removed collider keeps its entry until its exits are out. A generation number, raised at each
 * scene unload, tells current registrations from older ones.
 */
#include "platform/physics/physics_system.hpp"

#include <algorithm>

#include "platform/engine/debug_log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_pose.hpp"
#include "platform/physics/raycast_wheels.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace hb {

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::get() {
    return engine().service<PhysicsSystem>();
}

PhysicsSystem* PhysicsSystem::find() {
    Engine* e = Engine::current();
    return e ? e->findService<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::sceneUnloading() {
    // A fresh world per scene: ids start again, so a reloaded scene replays the same way.
    // The old scene's components are torn down after this and find nothing to remove.
    LayerMatrix keep = world_->layers();
    // From here owns() is false for the old components, so their remove calls return before
    // touching the new world.
    ++generation_;
    world_ = std::make_unique<PhysicsWorld>();
    // Only the ignored pairs are copied, each once: (2, 5) stands for (5, 2) too, and starting at
    // a includes a layer against itself.
    for (int a = 0; a < LayerMatrix::kLayers; ++a)
        for (int b = a; b < LayerMatrix::kLayers; ++b)
            if (!keep.collides(a, b))
                world_->setLayerIgnore(a, b, true);
    colliders_.clear();
    onBodies_.clear(); // the old scene's colliders are freed right after this
    onBodiesStale_ = true;
    watch_.clear();
    bodySlots_.clear();
    colliderSlots_.clear();
    extraBodies_.clear();
    extraColliders_.clear();
    statics_.clear();
    slotsStale_ = true;
    liveStale_ = true;
    fieldRound_ = 0;
    bodies_.clear();
    wheels_.clear();
    byId_.clear();
    bodyById_.clear();
    retired_.clear();
    wheelsDirty_ = false;
}

void PhysicsSystem::fixedStep(float dt) {
    syncTransforms(false);
    if (wheelsDirty_)
        rebuildWheels();
    pushWheelInputs();
    world_->step(dt);
    writeBack();
    // Comes after writeBack, which would carry along a drawn wheel that is a child of the body.
    placeWheelVisuals();
#if defined(HB_ASSERTS) && HB_ASSERTS
    validate();
#endif
}

void PhysicsSystem::afterFixedStep() {
    // Ids retired before this step had their exits in it; later ones wait.
    std::vector<ColliderId> done;
    // Swapped out before any handler runs, so a collider that a handler disables lands in the
    // emptied retired_. The entries in done are cleared only after dispatch, which may still have
    // to look them up.
    done.swap(retired_);
    dispatch(world_->events());
    for (ColliderId id : done)
        setEntry(id, nullptr);
}

void PhysicsSystem::endFrame() {
    // Colliders destroyed this frame are freed right after: their exits go now.
    std::vector<ColliderPair> exits = world_->takePendingExits();
    dispatchExits(exits);
    dropRetired();
}

void PhysicsSystem::dropRetired() {
    for (ColliderId id : retired_)
        setEntry(id, nullptr);
    retired_.clear();
}

void PhysicsSystem::setEntry(ColliderId id, Collider* c, GameObject* bodyObject) {
    if (!id)
        return;
    size_t i = id.value - 1;
    if (byId_.size() <= i)
        byId_.resize(i + 1);
    byId_[i] = Entry{c, Ref<GameObject>(bodyObject)};
}

Collider* PhysicsSystem::colliderFor(ColliderId id) const {
    if (!id || id.value > byId_.size())
        return nullptr;
    return byId_[id.value - 1].collider;
}

// Null also for the body a collider has of its own, since only addBody fills this table.
Rigidbody* PhysicsSystem::rigidbodyFor(BodyId id) const {
    if (!id || id.value > bodyById_.size())
        return nullptr;
    return bodyById_[id.value - 1];
}

WheelSet* PhysicsSystem::wheelSetOf(const Rigidbody& body) {
    // Ids start again with each world, so an id from an earlier generation could name a different
    // body here.
    if (!owns(body.generation_) || !body.id_)
        return nullptr;
    return world_->wheels(body.id_);
}

void PhysicsSystem::wheelsOf(const Rigidbody& body, std::vector<WheelCollider*>& out) const {
    out.clear();
    for (WheelCollider* w : wheels_)
        if (w->body_ == &body)
            out.push_back(w);
}

void PhysicsSystem::bindExternal(ColliderId id, Collider& c) {
    // Sets only the lookup entry and the generation: the collider is not added to colliders_, the
    // list the syncs work from.
    setEntry(id, &c);
    c.generation_ = generation_;
}

void PhysicsSystem::unbindExternal(ColliderId id) {
    retired_.push_back(id);
}

Rigidbody* PhysicsSystem::nearestBody(GameObject& g, const Rigidbody* skip) const {
    // Starts at the object itself, so its own body wins over a parent's. Bodies without a current
    // id are passed over, which lets removeBody find the next one up.
    for (Transform* t = &g.transform(); t; t = t->parent())
        for (Rigidbody* b : t->gameObject().getComponents<Rigidbody>())
            if (b != skip && b->id_ && owns(b->generation_))
                return b;
    return nullptr;
}

std::optional<PhysicsHit> PhysicsSystem::raycast(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 uint32_t layerMask, bool hitTriggers) {
    // The direction need not be of unit length: (0, 0, 2) with a maxDistance of 10 reaches 10
    // units, not 20. One close to zero cannot be normalized and counts as no hit.
    if (glm::length(direction) < 1e-6f || maxDistance <= 0.0f)
        return std::nullopt;
    QueryFilter f;
    f.layerMask = layerMask;
    f.hitTriggers = hitTriggers;
    auto hit = world_->raycast(origin, origin + glm::normalize(direction) * maxDistance, f);
    if (!hit)
        return std::nullopt;
    PhysicsHit out;
    out.collider = colliderFor(hit->collider);
    out.rigidbody = rigidbodyFor(hit->body);
    out.point = hit->point;
    out.normal = hit->normal;
    out.distance = hit->distance;
    return out;
}

} // namespace hb
