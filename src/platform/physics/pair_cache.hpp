#pragma once
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace hb::detail {

// Bullet's hashed pair cache, which can hold pairs out of the per-step narrow phase.
//
// A held pair lies between two objects that sleep and stay asleep (a parked body and its
// ground, say): Bullet would look at it every step only to find both inactive and move on.
// Held pairs are skipped without touching them: the walks go through a list of the pairs
// not held, which follows pairs as they come and go and is made again when holds change,
// so a yard of parked cones costs the narrow phase nothing. Everything else (adding, finding, removing pairs,
// their order) is Bullet's own.
class PairCache : public btHashedOverlappingPairCache {
  public:
    void hold(btBroadphasePair& p, bool held) {
        p.m_internalTmpValue = held ? kHeld : 0;
        stale_ = true;
    }
    static bool held(const btBroadphasePair& p) { return p.m_internalTmpValue == kHeld; }
    // Indices of the pairs not held, in the array's order.
    const std::vector<int>& unheld();

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;

    using btHashedOverlappingPairCache::processAllOverlappingPairs;
    // The narrow phase's walk over the pairs.
    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                    const btDispatcherInfo& info) override;

  private:
    static constexpr int kHeld = 0x686f6c64;
    std::vector<int> unheld_;
    bool stale_ = true;
};

} // namespace hb::detail
