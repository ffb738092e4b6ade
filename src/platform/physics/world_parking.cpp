// Bodies that have slept a while leave Bullet's per-step arrays until something comes near.
#include <algorithm>
#include <tuple>

#include "platform/physics/bt_convert.hpp"
#include "platform/physics/world_state.hpp"

namespace hb::detail {

namespace {

// A body parks after a second asleep at rest; rounds look for such bodies twice a second.
constexpr int kParkAfterSteps = 50;
constexpr uint64_t kParkRoundSteps = 25;

// The body's own Bullet object (not a trigger that follows it) and the body is parked.
bool parkedObject(const ObjectInfo& info) {
    return !info.collider && info.body->parked;
}

// A partner a parked body may keep: asleep and never moved by Bullet, so the pair is never
// looked at and never joins an island. Parked bodies are the other kind.
bool restsStill(const btCollisionObject& o) {
    return !o.isActive() && o.isStaticOrKinematicObject();
}

bool parkable(const BodyRec& b) {
    return b.desc.kind == BodyKind::Dynamic && b.desc.canSleep && b.rigid &&
           b.rigid->getBroadphaseHandle() && !b.wheels && b.followers == 0 &&
           DynamicsWorld::restsUntouched(*b.rigid) && b.rigid->getTotalForce().isZero() &&
           b.rigid->getTotalTorque().isZero();
}

template <class Fn> void forEachPair(btDiscreteDynamicsWorld& world, Fn&& fn) {
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        ObjectInfo* i0 = infoOf(o0);
        ObjectInfo* i1 = infoOf(o1);
        if (i0 && i1)
            fn(*o0, *i0, *o1, *i1);
    }
}

// Pairs with a parked side are held out of the narrow phase: the other side rests too.
void holdParkedPairs(btDiscreteDynamicsWorld& world) {
    auto& cache = static_cast<PairCache&>(*world.getPairCache());
    btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        cache.hold(pairs[i], DynamicsWorld::isParked(*o0) || DynamicsWorld::isParked(*o1));
    }
}

void insertLive(std::vector<BodyRec*>& live, BodyRec* b) {
    auto at = std::lower_bound(live.begin(), live.end(), b, [](const BodyRec* x, const BodyRec* y) {
        return x->id.value < y->id.value;
    });
    live.insert(at, b);
}

} // namespace

void WorldState::countRest() {
    for (BodyRec* b : live)
        b->restSteps = b->rigid && DynamicsWorld::restsUntouched(*b->rigid) ? b->restSteps + 1 : 0;
    if (steps % kParkRoundSteps == 0)
        parkResting();
}

void WorldState::parkResting() {
    if (!world->parkRestingBodies)
        return;
    std::vector<BodyRec*> found;
    for (BodyRec* b : live)
        if (b->restSteps >= kParkAfterSteps && parkable(*b)) {
            b->candidate = true;
            found.push_back(b);
        }
    if (found.empty())
        return;
    for (auto& j : joints)
        if (j)
            for (BodyId id : {j->a, j->b})
                if (BodyRec* b = body(id))
                    b->candidate = false;
    // A candidate must rest beside what it pairs with; dropping one may drop its neighbours.
    auto allowed = [](const btCollisionObject& o, const ObjectInfo& info) {
        return parkedObject(info) || (!info.collider && info.body->candidate) || restsStill(o);
    };
    for (bool dropped = true; dropped;) {
        dropped = false;
        forEachPair(*world, [&](const btCollisionObject& o0, ObjectInfo& i0,
                                const btCollisionObject& o1, ObjectInfo& i1) {
            for (auto [self, other, otherInfo] :
                 {std::tuple{&i0, &o1, &i1}, std::tuple{&i1, &o0, &i0}}) {
                if (self->collider || !self->body->candidate || allowed(*other, *otherInfo))
                    continue;
                self->body->candidate = false;
                dropped = true;
            }
        });
    }
    std::vector<btRigidBody*> out;
    for (BodyRec* b : found) {
        if (!b->candidate)
            continue;
        b->candidate = false;
        b->parked = true;
        // What a step would record for it from now on: it does not move.
        b->stepLinear = toGlm(b->rigid->getLinearVelocity());
        b->stepAngular = toGlm(b->rigid->getAngularVelocity());
        out.push_back(b->rigid.get());
        parkLog.emplace_back(b->id, true);
    }
    if (out.empty())
        return;
    world->park(out);
    holdParkedPairs(*world);
    dispatcher.parkingChanged();
    tracker.parkingChanged();
    std::erase_if(live, [](const BodyRec* b) { return b->parked; });
}

void WorldState::meet(const btCollisionObject& a, const btCollisionObject& b) {
    const ObjectInfo* ia = infoOf(&a);
    const ObjectInfo* ib = infoOf(&b);
    if (!ia || !ib)
        return;
    if (parkedObject(*ia) && !parkedObject(*ib) && !restsStill(b))
        wanted.push_back(ia->body);
    if (parkedObject(*ib) && !parkedObject(*ia) && !restsStill(a))
        wanted.push_back(ib->body);
}

void WorldState::restoreWanted(bool rescan) {
    if (wanted.empty() && !rescan)
        return;
    std::vector<BodyRec*> back;
    auto take = [&](BodyRec* b) {
        if (!b->parked)
            return false;
        b->parked = false;
        back.push_back(b);
        return true;
    };
    for (BodyRec* b : wanted)
        take(b);
    wanted.clear();
    if (back.empty() && !rescan)
        return;
    // A body back in the arrays joins islands with whatever it pairs with, so no parked
    // body may stay paired with it, nor with anything else that is awake.
    for (bool more = true; more;) {
        more = false;
        forEachPair(*world, [&](const btCollisionObject& o0, ObjectInfo& i0,
                                const btCollisionObject& o1, ObjectInfo& i1) {
            if (parkedObject(i0) && !parkedObject(i1) && !restsStill(o1))
                more |= take(i0.body);
            if (parkedObject(i1) && !parkedObject(i0) && !restsStill(o0))
                more |= take(i1.body);
        });
    }
    if (back.empty())
        return;
    std::vector<btRigidBody*> bodies;
    for (BodyRec* b : back) {
        bodies.push_back(b->rigid.get());
        insertLive(live, b);
        parkLog.emplace_back(b->id, false);
    }
    world->unpark(bodies);
    holdParkedPairs(*world);
    dispatcher.parkingChanged();
    tracker.parkingChanged();
}

void WorldState::unpark(BodyRec& b) {
    if (!b.parked)
        return;
    wanted.push_back(&b);
    restoreWanted();
}

void WorldState::unparkAll() {
    for (auto& b : bodies)
        if (b && b->parked)
            wanted.push_back(b.get());
    restoreWanted();
}

} // namespace hb::detail
