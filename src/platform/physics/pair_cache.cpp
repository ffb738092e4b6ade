#include "platform/physics/pair_cache.hpp"

namespace hb::detail {

const std::vector<int>& PairCache::unheld() {
    if (stale_) {
        stale_ = false;
        unheld_.clear();
        const btBroadphasePairArray& pairs = getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            if (!held(pairs[i]))
                unheld_.push_back(i);
    }
    return unheld_;
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    stale_ = stale_ || getNumOverlappingPairs() != before;
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                       btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    stale_ = stale_ || getNumOverlappingPairs() != before;
    return info;
}

void PairCache::processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                           const btDispatcherInfo& info) {
    if (info.m_deterministicOverlappingPairs) {
        btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher, info);
        stale_ = true; // it sorts the pairs first
        return;
    }
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    // The pairs not held in order, as long as none goes; from the first that goes on, the
    // array itself, as Bullet walks it: the last pair takes the place of the one removed,
    // to be looked at next.
    const std::vector<int>& list = unheld();
    int i = pairs.size();
    for (size_t k = 0; k < list.size(); ++k) {
        btBroadphasePair& pair = pairs[list[k]];
        if (!callback->processOverlap(pair))
            continue;
        i = list[k];
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        break;
    }
    while (i < pairs.size()) {
        btBroadphasePair& pair = pairs[i];
        if (held(pair)) {
            ++i;
            continue;
        }
        if (callback->processOverlap(pair))
            removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        else
            ++i;
    }
}

} // namespace hb::detail
