// Keeping the world and the scene in step around each physics step.
#include <algorithm>
#include <iterator>
#include <numeric>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_pose.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/raycast_wheels.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace hb {

namespace {
// A static collider's fields (size, centre, trigger flag) are plain data the game almost
// never changes on one of the hundreds a level holds: they are compared an eighth of the
// statics per step. Its pose is stamped, so a move is in place at the very next step.
constexpr size_t kFieldRounds = 8;
// A parked body lies asleep where nothing awake comes near, and its fields matter again only
// once something does, when it comes back to a look every step: a second's round will do.
constexpr size_t kParkedFieldRounds = 50;
} // namespace

void PhysicsSystem::syncTransforms() {
    syncTransforms(true);
}

namespace {

void sortUnique(std::vector<uint32_t>& v) {
    if (!std::is_sorted(v.begin(), v.end()))
        std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// `out` becomes the union of the sorted lists, in order.
void unionOf(std::vector<uint32_t>& out, std::vector<uint32_t>& scratch,
             std::initializer_list<const std::vector<uint32_t>*> lists) {
    out.clear();
    for (const std::vector<uint32_t>* list : lists) {
        if (list->empty())
            continue;
        scratch.clear();
        std::set_union(out.begin(), out.end(), list->begin(), list->end(),
                       std::back_inserter(scratch));
        out.swap(scratch);
    }
}

// Every index from `first` on in steps of `stride`, below `end`.
void strided(std::vector<uint32_t>& out, size_t first, size_t stride, size_t end) {
    out.clear();
    for (size_t i = first; i < end; i += stride)
        out.push_back(static_cast<uint32_t>(i));
}

} // namespace

void PhysicsSystem::syncTransforms(bool allFields) {
    refreshSyncLists();
    // A parked body is left alone unless its object moved or its turn has come round: the
    // slots whose index matches the round in kParkedFieldRounds.
    const size_t turn = fieldRound_ % kParkedFieldRounds;
    watch_.takeMoved(moved_);
    for (uint32_t i : moved_)
        if (i < bodySlots_.size())
            extraBodies_.push_back(i);
    sortUnique(extraBodies_);
    if (allFields)
        strided(round_, 0, 1, bodySlots_.size());
    else
        strided(round_, turn, kParkedFieldRounds, bodySlots_.size());
    unionOf(due_, scratch_, {&liveBodies_, &round_, &extraBodies_});
    syncDueBodies(turn, allFields);
    if (allFields)
        strided(round_, 0, 1, colliderSlots_.size());
    else
        strided(round_, turn, kParkedFieldRounds, colliderSlots_.size());
    sortUnique(extraColliders_);
    sortUnique(ownDue_);
    unionOf(due_, scratch_, {&liveColliders_, &round_, &ownDue_, &extraColliders_});
    syncDueColliders(turn, allFields);
    extraBodies_.clear();
    extraColliders_.clear();
    ownDue_.clear();
    const size_t round = fieldRound_++;
    for (size_t i : statics_) {
        Collider& c = *colliders_[i];
        if (allFields || i % kFieldRounds == round % kFieldRounds ||
            c.gameObject().transform().worldChangeStamp() != c.poseStamp_)
            syncCollider(c);
    }
}

// The bodies looked at every step and the parked ones due; a parked one is still passed by
// when its object has not moved since the last look and its field round has not come.
void PhysicsSystem::syncDueBodies(size_t turn, bool allFields) {
    for (uint32_t i : due_) {
        BodySlot& slot = bodySlots_[i];
        if (slot.parked && !allFields && i % kParkedFieldRounds != turn &&
            slot.transform->worldChangeStamp() == slot.stamp)
            continue;
        slot.lookedAt = fieldRound_;
        syncBody(*slot.body);
        slot.stamp = slot.body->poseStamp_;
        // The colliders on its own object go with it (those of the others are looked at
        // every step anyway).
        if (slot.parked)
            for (uint32_t k = ownColliderStart_[i]; k < ownColliderStart_[i + 1]; ++k)
                ownDue_.push_back(ownColliders_[k]);
    }
}

// Re-attaching a changed collider marks the slots stale; they are rebuilt next time.
void PhysicsSystem::syncDueColliders(size_t turn, bool allFields) {
    for (uint32_t i : due_) {
        ColliderSlot& slot = colliderSlots_[i];
        // On its resting body's own object: that object has not moved since it last looked.
        const BodySlot& body = bodySlots_[slot.body];
        if (!allFields && i % kParkedFieldRounds != turn && slot.onBodyObject &&
            body.lookedAt != fieldRound_ && body.parked && slot.stamp == body.stamp)
            continue;
        syncCollider(*slot.collider);
        slot.stamp = slot.collider->poseStamp_;
    }
}

// The slot and live lists as the world's parked bodies and the scene's components now stand.
void PhysicsSystem::refreshSyncLists() {
    takeParkChanges();
    if (slotsStale_)
        refreshSlots();
    if (liveStale_)
        refreshLive();
}

void PhysicsSystem::refreshSlots() {
    slotsStale_ = false;
    liveStale_ = true;
    if (onBodiesStale_) {
        onBodies_.clear();
        for (Collider* c : colliders_)
            if (c->id_ && !c->ownBody_)
                onBodies_.push_back(c);
        onBodiesStale_ = false;
    }
    watch_.clear();
    extraBodies_.clear();
    extraColliders_.clear();
    bodySlots_.clear();
    for (Rigidbody* b : bodies_) {
        b->slot_ = static_cast<uint32_t>(bodySlots_.size());
        bodySlots_.push_back(BodySlot{b, &b->transform(), b->poseStamp_, world_->bodyParked(b->id_)});
    }
    colliderSlots_.clear();
    ownColliderStart_.assign(bodySlots_.size() + 1, 0);
    for (Collider* c : onBodies_) {
        const bool own = c->body_ && c->body_->slot_ < bodySlots_.size() &&
                         bodySlots_[c->body_->slot_].body == c->body_ &&
                         &c->body_->gameObject() == &c->gameObject();
        const uint32_t body = c->body_ ? c->body_->slot_ : 0u;
        colliderSlots_.push_back(
            ColliderSlot{c, &c->gameObject().transform(), c->poseStamp_, body, own});
        if (own)
            ++ownColliderStart_[body + 1];
    }
    for (size_t i = 1; i < ownColliderStart_.size(); ++i)
        ownColliderStart_[i] += ownColliderStart_[i - 1];
    ownColliders_.assign(ownColliderStart_.back(), 0);
    std::vector<uint32_t> fill(ownColliderStart_.begin(), ownColliderStart_.end() - 1);
    for (uint32_t i = 0; i < colliderSlots_.size(); ++i)
        if (colliderSlots_[i].onBodyObject)
            ownColliders_[fill[colliderSlots_[i].body]++] = i;
    for (uint32_t i = 0; i < bodySlots_.size(); ++i)
        if (bodySlots_[i].parked)
            watchParked(i);
    statics_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->ownBody_)
            statics_.push_back(i);
}

// From now on its transform's writes are heard of; whatever changed before it was watched
// (a move, colliders out of step with it) gets one look at the next sync.
void PhysicsSystem::watchParked(uint32_t i) {
    BodySlot& slot = bodySlots_[i];
    slot.watched = watch_.add(slot.body->transform(), i);
    extraBodies_.push_back(i);
    for (uint32_t k = ownColliderStart_[i]; k < ownColliderStart_[i + 1]; ++k)
        extraColliders_.push_back(ownColliders_[k]);
}

void PhysicsSystem::refreshLive() {
    liveStale_ = false;
    liveBodies_.clear();
    for (uint32_t i = 0; i < bodySlots_.size(); ++i)
        if (!bodySlots_[i].parked || !bodySlots_[i].watched)
            liveBodies_.push_back(i);
    liveColliders_.clear();
    for (uint32_t i = 0; i < colliderSlots_.size(); ++i) {
        const ColliderSlot& c = colliderSlots_[i];
        const BodySlot& b = bodySlots_[c.body];
        if (!c.onBodyObject || !b.parked || !b.watched)
            liveColliders_.push_back(i);
    }
}

void PhysicsSystem::takeParkChanges() {
    for (const auto& [id, parked] : world_->takeParkChanges()) {
        Rigidbody* b = rigidbodyFor(id);
        if (!b || slotsStale_ || b->slot_ >= bodySlots_.size() || bodySlots_[b->slot_].body != b)
            continue; // the next rebuild asks the world
        BodySlot& slot = bodySlots_[b->slot_];
        if (slot.parked == parked)
            continue;
        slot.parked = parked;
        slot.stamp = b->poseStamp_;
        liveStale_ = true;
        if (parked) {
            watchParked(b->slot_);
        } else {
            watch_.remove(b->transform());
            slot.watched = false;
        }
    }
}

void PhysicsSystem::syncBody(Rigidbody& b) {
    const bool changes = b.isKinematic != b.appliedKinematic_ || b.mass != b.appliedMass_ ||
                         b.automaticCentreOfMass != b.appliedAutoCom_ ||
                         b.centreOfMass != b.appliedCom_;
    if (changes)
        b.writtenAsleep_ = false; // a new centre of mass moves the pose the body reports
    if (b.isKinematic != b.appliedKinematic_) {
        world_->setBodyKind(b.id_, b.isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic);
        b.appliedKinematic_ = b.isKinematic;
    }
    if (b.mass != b.appliedMass_) {
        world_->setMass(b.id_, b.mass);
        b.appliedMass_ = b.mass;
    }
    if (b.drag != b.appliedDrag_ || b.angularDrag != b.appliedAngularDrag_) {
        world_->setDrag(b.id_, b.drag, b.angularDrag);
        b.appliedDrag_ = b.drag;
        b.appliedAngularDrag_ = b.angularDrag;
    }
    if (b.automaticCentreOfMass != b.appliedAutoCom_ || b.centreOfMass != b.appliedCom_) {
        world_->setCentreOfMass(b.id_, b.automaticCentreOfMass
                                           ? std::nullopt
                                           : std::optional<glm::vec3>(b.centreOfMass));
        b.appliedAutoCom_ = b.automaticCentreOfMass;
        b.appliedCom_ = b.centreOfMass;
    }
    const uint64_t stamp = b.transform().worldChangeStamp();
    if (stamp == b.poseStamp_)
        return;
    b.poseStamp_ = stamp;
    Pose p = worldPoseOf(b.gameObject());
    if (p == b.lastPose_)
        return;
    // The game moved the object: a kinematic body travels there, a dynamic one jumps.
    if (b.isKinematic)
        world_->moveKinematic(b.id_, p);
    else
        world_->setBodyPose(b.id_, p);
    b.lastPose_ = p;
}

void PhysicsSystem::syncCollider(Collider& c) {
    if (!c.id_)
        return;
    GameObject& g = c.gameObject();
    if (c.isTrigger != c.lastTrigger_) {
        // Triggers and solids live in different Bullet objects: build it again.
        Rigidbody* body = c.body_;
        detach(c);
        attach(c, body);
        return;
    }
    const Transform& t = g.transform();
    const uint64_t stamp = t.worldChangeStamp();
    const bool moved = stamp != c.poseStamp_;
    c.poseStamp_ = stamp;
    const glm::vec3 scale = moved ? t.lossyScale() : c.lastScale_;
    bool reshaped = false;
    if (c.shapeKey() != c.lastKey_ || scale != c.lastScale_) {
        world_->setColliderShape(c.id_, c.shape(scale));
        c.lastKey_ = c.shapeKey();
        c.lastScale_ = scale;
        c.lastCenter_ = c.center + glm::vec3(1e9f); // the centre scales too: redo it below
        reshaped = true;
    }
    if (g.layer() != c.lastLayer_) {
        world_->setColliderLayer(c.id_, g.layer());
        c.lastLayer_ = g.layer();
    }
    const Pose centre{c.center * scale, glm::quat(1, 0, 0, 0)};
    if (c.ownBody_) {
        if (c.center != c.lastCenter_) {
            world_->setColliderLocalPose(c.id_, centre);
            c.lastCenter_ = c.center;
        }
        if (!moved)
            return;
        Pose p = worldPoseOf(g);
        if (p != c.lastPose_) {
            world_->setBodyPose(c.ownBody_, p);
            c.lastPose_ = p;
        }
        return;
    }
    // On a body: only what lies between the collider and its body moves it in the body.
    const Transform& bodyT = c.body_->gameObject().transform();
    const uint64_t chain = moved ? t.changeStampBelow(&bodyT) : c.chainStamp_;
    if (chain == c.chainStamp_ && !reshaped && c.center == c.lastCenter_)
        return;
    c.chainStamp_ = chain;
    Pose rel = poseInBody(bodyT, t);
    if (!samePose(rel, c.lastPose_) || c.center != c.lastCenter_) {
        world_->setColliderLocalPose(c.id_, rel * centre);
        c.lastPose_ = rel;
        c.lastCenter_ = c.center;
    }
}

void PhysicsSystem::writeBack() {
    refreshSyncLists();
    for (uint32_t i : liveBodies_) {
        const BodySlot& slot = bodySlots_[i];
        if (slot.parked)
            continue; // Bullet does not move it
        Rigidbody* b = slot.body;
        // Asleep now and at the last write: Bullet has not moved it since (waking resets
        // its sleep timer, so it cannot fall asleep again within one step). Only dynamic
        // bodies sleep.
        const bool asleep = world_->bodyAsleep(b->id_);
        Transform& t = b->gameObject().transform();
        const bool untouched = b->writtenStamp_ != 0 && t.worldChangeStamp() == b->writtenStamp_;
        if (untouched && asleep && b->writtenAsleep_)
            continue;
        if (world_->bodyKind(b->id_) != BodyKind::Dynamic)
            continue;
        b->writtenAsleep_ = asleep;
        Pose p = world_->bodyPose(b->id_);
        // A body at rest that nothing touched since the last write: writing the same
        // pose again would give the same values and only wake every stamp below it.
        if (untouched && p == b->writtenPose_)
            continue;
        t.setPositionAndRotation(p.position, p.rotation);
        // What the transform reports back, so that only the game's own moves count as moves.
        b->lastPose_ = worldPoseOf(b->gameObject());
        b->poseStamp_ = b->writtenStamp_ = t.worldChangeStamp();
        b->writtenPose_ = p;
    }
}

void PhysicsSystem::rebuildWheels() {
    wheelsDirty_ = false;
    for (WheelCollider* w : wheels_)
        w->body_ = nullptr;
    for (Rigidbody* b : bodies_) {
        std::vector<WheelDesc> descs;
        for (WheelCollider* w : wheels_) {
            if (!w->isActiveAndEnabled() || nearestBody(w->gameObject()) != b)
                continue;
            w->body_ = b;
            w->index_ = descs.size();
            descs.push_back(w->desc(poseInBody(b->transform(), w->transform()).position));
        }
        if (descs.empty())
            world_->detachWheels(b->id_);
        else
            world_->attachWheels(b->id_, descs);
    }
}

void PhysicsSystem::pushWheelInputs() {
    for (WheelCollider* w : wheels_) {
        if (!w->body_)
            continue;
        WheelSet* set = world_->wheels(w->body_->id_);
        if (!set || w->index_ >= set->size())
            continue;
        WheelInput& in = set->input(w->index_);
        in.steerAngle = glm::radians(w->steerAngle);
        in.driveForce = w->motorForce;
        in.brakeForce = w->brakeForce;
        // A sleeping chassis would not feel its tyres.
        world_->wake(w->body_->id_);
    }
}

void PhysicsSystem::placeWheelVisuals() {
    // A body's wheels come one after another: its set and pose are looked up once for all.
    const Rigidbody* owner = nullptr;
    WheelSet* set = nullptr;
    Pose body;
    for (WheelCollider* w : wheels_) {
        GameObject* visual = w->visual.get();
        if (!visual || !w->body_)
            continue;
        if (w->body_ != owner) {
            owner = w->body_;
            set = world_->wheels(owner->id_);
            if (set)
                body = world_->bodyPose(owner->id_);
        }
        if (!set || w->index_ >= set->size())
            continue;
        Transform& t = visual->transform();
        if (!w->hasVisualBase_) {
            // Whatever turn the drawn wheel has against the body is its own (a cylinder
            // lying on its side), kept under the steer and spin.
            w->visualBase_ = glm::inverse(body.rotation) * t.rotation();
            w->hasVisualBase_ = true;
        }
        const Pose wheel = body * set->wheelLocalPose(w->index_);
        t.setPositionAndRotation(wheel.position, wheel.rotation * w->visualBase_);
    }
}

} // namespace hb
