#pragma once
#include <btBulletDynamicsCommon.h>

namespace hb::detail {

// Bullet's dispatcher, whose list of contact manifolds leaves out those of parked bodies
// (see DynamicsWorld). Such a manifold lies between two objects that stay asleep, so the
// island pass would only look at it and skip it; without it the list keeps Bullet's order.
// The full list stays at hand for whoever must read every manifold.
class Dispatcher : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;

    int getNumManifolds() const override;
    btPersistentManifold** getInternalManifoldPointer() override;
    btPersistentManifold* getManifoldByIndexInternal(int index) override;
    const btPersistentManifold* getManifoldByIndexInternal(int index) const;
    btPersistentManifold* getNewManifold(const btCollisionObject* b0,
                                         const btCollisionObject* b1) override;
    void releaseManifold(btPersistentManifold* manifold) override;

    // Bodies were parked or came back: the list is made again when next read.
    void parkingChanged() { stale_ = true; }
    int allManifolds() const { return m_manifoldsPtr.size(); }
    const btPersistentManifold* anyManifold(int index) const { return m_manifoldsPtr[index]; }

  private:
    void refresh() const;

    mutable btAlignedObjectArray<btPersistentManifold*> live_;
    mutable bool stale_ = false;
};

} // namespace hb::detail
