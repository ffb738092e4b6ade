#include "platform/physics/contact_tracker.hpp"

#include <algorithm>

#include "platform/physics/bt_convert.hpp"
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

bool contains(const std::vector<ColliderPair>& sorted, const ColliderPair& p) {
    return std::binary_search(sorted.begin(), sorted.end(), p);
}

} // namespace

void ContactTracker::update(btCollisionDispatcher& dispatcher, StepEvents& out) {
    entries_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0)
            continue;
        const ObjectInfo* ia = infoOf(m->getBody0());
        const ObjectInfo* ib = infoOf(m->getBody1());
        if (!ia || !ib)
            continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderRec* ca = colliderFor(*ia, p.m_index0);
            ColliderRec* cb = colliderFor(*ib, p.m_index1);
            if (!ca || !cb || ca == cb)
                continue;
            bool swap = cb->id < ca->id;
            Entry e;
            e.pair = swap ? ColliderPair{cb->id, ca->id} : ColliderPair{ca->id, cb->id};
            e.distance = p.getDistance();
            e.trigger = ca->desc.isTrigger || cb->desc.isTrigger;
            e.contact.pair = e.pair;
            e.contact.point = toGlm(p.getPositionWorldOnB());
            // Bullet's normal points from body 1 to body 0.
            glm::vec3 n = toGlm(p.m_normalWorldOnB);
            glm::vec3 rel = velocityAt(*ia, m->getBody0(), p.getPositionWorldOnB()) -
                            velocityAt(*ib, m->getBody1(), p.getPositionWorldOnB());
            e.contact.normal = swap ? -n : n;
            e.contact.relativeVelocity = swap ? -rel : rel;
            entries_.push_back(e);
        }
    }
    // Deepest point first within each pair; the order of manifolds never shows.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) {
        if (x.pair != y.pair)
            return x.pair < y.pair;
        return x.distance < y.distance;
    });

    curTrigger_.clear();
    curSolid_.clear();
    out.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (i > 0 && entries_[i - 1].pair == e.pair)
            continue;
        auto& prev = e.trigger ? prevTrigger_ : prevSolid_;
        bool was = contains(prev, e.pair);
        if (!was && e.distance > kTouchDistance)
            continue;
        if (e.trigger) {
            curTrigger_.push_back(e.pair);
            (was ? out.triggerStay : out.triggerEnter).push_back(e.pair);
        } else {
            curSolid_.push_back(e.pair);
            if (!was)
                out.collisionEnter.push_back(e.contact);
        }
    }
    std::set_difference(prevTrigger_.begin(), prevTrigger_.end(), curTrigger_.begin(),
                        curTrigger_.end(), std::back_inserter(out.triggerExit));
    if (!pendingExits_.empty()) {
        out.triggerExit.insert(out.triggerExit.end(), pendingExits_.begin(), pendingExits_.end());
        std::sort(out.triggerExit.begin(), out.triggerExit.end());
        pendingExits_.clear();
    }
    prevTrigger_.swap(curTrigger_);
    prevSolid_.swap(curSolid_);
}

void ContactTracker::forget(ColliderId id) {
    auto involves = [id](const ColliderPair& p) { return p.a == id || p.b == id; };
    for (const ColliderPair& p : prevTrigger_)
        if (involves(p))
            pendingExits_.push_back(p);
    std::erase_if(prevTrigger_, involves);
    std::erase_if(prevSolid_, involves);
}

std::vector<ColliderPair> ContactTracker::takePendingExits() {
    std::vector<ColliderPair> out;
    out.swap(pendingExits_);
    std::sort(out.begin(), out.end());
    return out;
}

void ContactTracker::clear() {
    prevTrigger_.clear();
    prevSolid_.clear();
    pendingExits_.clear();
}

} // namespace hb::detail
