#pragma once
#include <btBulletDynamicsCommon.h>

namespace hb::detail {

// Bullet's hashed pair cache, which can hold pairs out of the per-step narrow phase.
//
// A held pair lies between two objects that sleep and stay asleep (a parked body and its
// ground, say): Bullet would look at it every step only to find both inactive and move on.
// Held pairs are skipped without touching their objects; everything else (adding, finding,
// removing pairs, their order) is Bullet's own.
class PairCache : public btHashedOverlappingPairCache {
  public:
    static void hold(btBroadphasePair& p, bool held) { p.m_internalTmpValue = held ? kHeld : 0; }
    static bool held(const btBroadphasePair& p) { return p.m_internalTmpValue == kHeld; }

    using btHashedOverlappingPairCache::processAllOverlappingPairs;
    // The narrow phase's walk over the pairs.
    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                    const btDispatcherInfo& info) override;

  private:
    static constexpr int kHeld = 0x686f6c64;
};

} // namespace hb::detail
