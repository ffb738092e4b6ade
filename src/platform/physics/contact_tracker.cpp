#include "platform/physics/contact_tracker.hpp"

#include <algorithm>

#include "platform/physics/bt_convert.hpp"
#include "platform/physics/dispatcher.hpp"
#include "platform/physics/world_state.hpp"

namespace hb::detail {

namespace {

ColliderRec* colliderFor(const ObjectInfo& info, int childIndex) {
    if (info.collider)
        return info.collider;
    const auto& children = info.body->children;
    if (childIndex < 0 || childIndex >= static_cast<int>(children.size()))
        return nullptr;
    return children[static_cast<size_t>(childIndex)];
}

glm::vec3 velocityAt(const ObjectInfo& info, const btCollisionObject* o, const btVector3& point) {
    const btRigidBody* rb = btRigidBody::upcast(o);
    if (!rb || info.body->desc.kind == BodyKind::Static)
        return glm::vec3(0.0f);
    glm::vec3 r = toGlm(point - rb->getCenterOfMassPosition());
    return info.body->stepLinear + glm::cross(info.body->stepAngular, r);
}

template <class Owners> bool ownerParked(const Owners& o) {
    return (!o.a->collider && o.a->body->parked) || (!o.b->collider && o.b->body->parked);
}

} // namespace

void ContactTracker::PairSet::beginStep() {
    seen.assign(pairs.size(), 0);
    seenCount = 0;
    parkedHeld = false;
}

void ContactTracker::PairSet::refreshAwake() {
    if (!awakeStale)
        return;
    awakeStale = false;
    awake.clear();
    for (uint32_t i = 0; i < pairs.size(); ++i)
        if (!parked[i])
            awake.push_back(i);
    parkedCount = pairs.size() - awake.size();
}

bool ContactTracker::PairSet::markSeen(const ColliderPair& p, const Owners& o) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), p);
    if (it == pairs.end() || *it != p)
        return false;
    const size_t i = static_cast<size_t>(it - pairs.begin());
    seenCount += seen[i] == 0;
    seen[i] = 1;
    owners[i] = o;
    const uint8_t nowParked = ownerParked(o);
    awakeStale = awakeStale || parked[i] != nowParked;
    parked[i] = nowParked;
    return true;
}

// A pair's manifold lies between its two owners; when both rested through the step, that
// manifold was skipped and Bullet left its points as they were. A parked owner rests with
// everything it touches.
// The parked pairs are many and never change while parked: they count as seen without a
// look, and only the others are walked.
void ContactTracker::PairSet::holdResting(uint64_t step) {
    refreshAwake();
    size_t seenAwake = 0;
    for (uint32_t i : awake) {
        if (!seen[i] && owners[i].a->restedThrough(step) && owners[i].b->restedThrough(step))
            seen[i] = 1;
        seenAwake += seen[i];
    }
    seenCount = seenAwake + parkedCount;
    parkedHeld = true;
}

void ContactTracker::PairSet::advance(const std::vector<ColliderPair>& added,
                                      const std::vector<Owners>& addedOwners,
                                      std::vector<ColliderPair>* gone) {
    if (unchanged(added.size()))
        return;
    awakeStale = true;
    std::vector<ColliderPair> keptPairs;
    std::vector<Owners> keptOwners;
    std::vector<uint8_t> keptParked;
    keptPairs.reserve(seenCount);
    keptOwners.reserve(seenCount);
    keptParked.reserve(seenCount);
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (seen[i] || (parkedHeld && parked[i])) {
            keptPairs.push_back(pairs[i]);
            keptOwners.push_back(owners[i]);
            keptParked.push_back(parked[i]);
        } else if (gone) {
            gone->push_back(pairs[i]);
        }
    }
    // A merge of the kept pairs and the added ones, carrying each pair's owners along.
    pairs.clear();
    owners.clear();
    parked.clear();
    size_t k = 0, a = 0;
    while (k < keptPairs.size() || a < added.size()) {
        const bool takeAdded =
            k == keptPairs.size() || (a < added.size() && added[a] < keptPairs[k]);
        if (takeAdded) {
            pairs.push_back(added[a]);
            owners.push_back(addedOwners[a]);
            parked.push_back(ownerParked(addedOwners[a]));
            ++a;
        } else {
            pairs.push_back(keptPairs[k]);
            owners.push_back(keptOwners[k]);
            parked.push_back(keptParked[k]);
            ++k;
        }
    }
}

void ContactTracker::PairSet::refreshParked() {
    for (size_t i = 0; i < pairs.size(); ++i)
        parked[i] = ownerParked(owners[i]);
    awakeStale = true;
}

void ContactTracker::PairSet::erase(ColliderId id, std::vector<ColliderPair>* gone) {
    size_t out = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].a == id || pairs[i].b == id) {
            if (gone)
                gone->push_back(pairs[i]);
            continue;
        }
        pairs[out] = pairs[i];
        owners[out] = owners[i];
        parked[out] = parked[i];
        ++out;
    }
    pairs.resize(out);
    owners.resize(out);
    parked.resize(out);
    awakeStale = true;
}

// Pairs already touching are marked; the points of the others are kept for a closer look.
void ContactTracker::collect(Dispatcher& dispatcher, uint64_t step, bool skipResting) {
    fresh_.clear();
    // Skipping what rests leaves the parked bodies' manifolds out too; otherwise all count.
    const Dispatcher& d = dispatcher;
    const int manifolds = skipResting ? d.getNumManifolds() : d.allManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m =
            skipResting ? d.getManifoldByIndexInternal(i) : d.anyManifold(i);
        const int points = m->getNumContacts();
        if (points == 0)
            continue;
        ObjectInfo* ia = infoOf(m->getBody0());
        ObjectInfo* ib = infoOf(m->getBody1());
        if (!ia || !ib)
            continue;
        const bool restA = ia->observe(*m->getBody0(), step);
        const bool restB = ib->observe(*m->getBody1(), step);
        if (skipResting && restA && restB)
            continue; // its pairs are held as they were by holdResting
        const Owners owners{ia, ib};
        ColliderPair known{}; // the last pair of this manifold found touching before
        bool haveKnown = false;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderRec* ca = colliderFor(*ia, p.m_index0);
            ColliderRec* cb = colliderFor(*ib, p.m_index1);
            if (!ca || !cb || ca == cb)
                continue;
            const bool swap = cb->id < ca->id;
            const ColliderPair pair =
                swap ? ColliderPair{cb->id, ca->id} : ColliderPair{ca->id, cb->id};
            if (haveKnown && pair == known)
                continue;
            const bool trigger = ca->desc.isTrigger || cb->desc.isTrigger;
            if ((trigger ? trigger_ : solid_).markSeen(pair, owners)) {
                known = pair;
                haveKnown = true;
                continue;
            }
            const float distance = p.getDistance();
            if (distance > kTouchDistance)
                continue; // a pair that was apart begins only at touching distance
            Entry e;
            e.pair = pair;
            e.distance = distance;
            e.trigger = trigger;
            e.owners = owners;
            e.contact.pair = pair;
            e.contact.point = toGlm(p.getPositionWorldOnB());
            // Bullet's normal points from body 1 to body 0.
            glm::vec3 n = toGlm(p.m_normalWorldOnB);
            glm::vec3 rel = velocityAt(*ia, m->getBody0(), p.getPositionWorldOnB()) -
                            velocityAt(*ib, m->getBody1(), p.getPositionWorldOnB());
            e.contact.normal = swap ? -n : n;
            e.contact.relativeVelocity = swap ? -rel : rel;
            fresh_.push_back(e);
        }
    }
}

void ContactTracker::update(Dispatcher& dispatcher, uint64_t step, uint64_t objectChanges,
                            StepEvents& out) {
    trigger_.beginStep();
    solid_.beginStep();
    // An object taken out since the last step may have freed the owners a pair points at,
    // and taken its manifolds along; steps stepped untracked may have moved a body and parked
    // it again: then every manifold is read.
    const bool skipResting =
        lastStep_ != 0 && lastStep_ + 1 == step && objectChanges == lastObjectChanges_;
    lastStep_ = step;
    lastObjectChanges_ = objectChanges;
    collect(dispatcher, step, skipResting);
    if (skipResting) {
        trigger_.holdResting(step);
        solid_.holdResting(step);
    }
    // Deepest point first within each new pair; the order of manifolds never shows.
    std::sort(fresh_.begin(), fresh_.end(), [](const Entry& x, const Entry& y) {
        if (x.pair != y.pair)
            return x.pair < y.pair;
        return x.distance < y.distance;
    });
    out.clear();
    addedTrigger_.clear();
    addedSolid_.clear();
    addedTriggerOwners_.clear();
    addedSolidOwners_.clear();
    for (size_t i = 0; i < fresh_.size(); ++i) {
        const Entry& e = fresh_[i];
        if (i > 0 && fresh_[i - 1].pair == e.pair)
            continue;
        if (e.trigger) {
            addedTrigger_.push_back(e.pair);
            addedTriggerOwners_.push_back(e.owners);
        } else {
            addedSolid_.push_back(e.pair);
            addedSolidOwners_.push_back(e.owners);
            out.collisionEnter.push_back(e.contact);
        }
    }
    out.triggerEnter = addedTrigger_;
    trigger_.advance(addedTrigger_, addedTriggerOwners_, &out.triggerExit);
    solid_.advance(addedSolid_, addedSolidOwners_, nullptr);
    // Stays: the touching triggers that were touching before, in pair order.
    std::set_difference(trigger_.pairs.begin(), trigger_.pairs.end(), addedTrigger_.begin(),
                        addedTrigger_.end(), std::back_inserter(out.triggerStay));
    if (!pendingExits_.empty()) {
        out.triggerExit.insert(out.triggerExit.end(), pendingExits_.begin(), pendingExits_.end());
        std::sort(out.triggerExit.begin(), out.triggerExit.end());
        pendingExits_.clear();
    }
}

void ContactTracker::parkingChanged() {
    trigger_.refreshParked();
    solid_.refreshParked();
}

void ContactTracker::forget(ColliderId id) {
    trigger_.erase(id, &pendingExits_);
    solid_.erase(id, nullptr);
}

std::vector<ColliderPair> ContactTracker::takePendingExits() {
    std::vector<ColliderPair> out;
    out.swap(pendingExits_);
    std::sort(out.begin(), out.end());
    return out;
}

void ContactTracker::clear() {
    trigger_ = {};
    solid_ = {};
    pendingExits_.clear();
    lastStep_ = 0;
}

} // namespace hb::detail
