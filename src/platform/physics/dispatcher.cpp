#include "platform/physics/dispatcher.hpp"

#include "platform/physics/dynamics_world.hpp"

namespace hb::detail {

namespace {

bool parkedBetween(const btPersistentManifold& m) {
    return DynamicsWorld::isParked(*m.getBody0()) || DynamicsWorld::isParked(*m.getBody1());
}

} // namespace

void Dispatcher::refresh() const {
    if (!stale_)
        return;
    stale_ = false;
    live_.resize(0);
    for (int i = 0; i < m_manifoldsPtr.size(); ++i)
        if (!parkedBetween(*m_manifoldsPtr[i]))
            live_.push_back(m_manifoldsPtr[i]);
}

int Dispatcher::getNumManifolds() const {
    refresh();
    return live_.size();
}

btPersistentManifold** Dispatcher::getInternalManifoldPointer() {
    refresh();
    return live_.size() ? &live_[0] : nullptr;
}

btPersistentManifold* Dispatcher::getManifoldByIndexInternal(int index) {
    refresh();
    return live_[index];
}

const btPersistentManifold* Dispatcher::getManifoldByIndexInternal(int index) const {
    refresh();
    return live_[index];
}

// A new manifold comes last in Bullet's list, so last in this one too.
btPersistentManifold* Dispatcher::getNewManifold(const btCollisionObject* b0,
                                                 const btCollisionObject* b1) {
    btPersistentManifold* m = btCollisionDispatcher::getNewManifold(b0, b1);
    if (!stale_ && !parkedBetween(*m))
        live_.push_back(m);
    else
        stale_ = true;
    return m;
}

// Bullet moves its last manifold into the gap; the list follows without reading the others.
void Dispatcher::releaseManifold(btPersistentManifold* manifold) {
    btPersistentManifold* last = m_manifoldsPtr[m_manifoldsPtr.size() - 1];
    btCollisionDispatcher::releaseManifold(manifold);
    if (stale_)
        return;
    const int at = live_.findLinearSearch(manifold);
    if (at == live_.size()) {
        stale_ = true; // a parked body's: where the last one lands is not known here
        return;
    }
    // The last manifold, when it is in the list, is its last one too.
    if (last != manifold && live_.size() > 0 && live_[live_.size() - 1] == last) {
        live_[at] = last;
        live_.pop_back();
        return;
    }
    for (int i = at; i + 1 < live_.size(); ++i)
        live_[i] = live_[i + 1];
    live_.pop_back();
}

} // namespace hb::detail
