#include "platform/physics/pair_cache.hpp"

namespace hb::detail {

void PairCache::processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                           const btDispatcherInfo& info) {
    if (info.m_deterministicOverlappingPairs) {
        btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher, info);
        return;
    }
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        btBroadphasePair& pair = pairs[i];
        if (held(pair)) {
            ++i;
            continue;
        }
        // As Bullet's walk: a pair the callback gives up is removed and the last one takes
        // its place, to be looked at next.
        if (callback->processOverlap(pair))
            removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        else
            ++i;
    }
}

} // namespace hb::detail
