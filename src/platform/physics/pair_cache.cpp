#include "platform/physics/pair_cache.hpp"

#include <algorithm>

#include "platform/engine/assert.hpp"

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
#if defined(HB_ASSERTS) && HB_ASSERTS
    std::vector<int> fresh;
    for (int i = 0; i < getNumOverlappingPairs(); ++i)
        if (!held(getOverlappingPairArray()[i]))
            fresh.push_back(i);
    HB_ASSERT(fresh == unheld_);
#endif
    return unheld_;
}

// A new pair goes last and is not held.
btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (!stale_ && getNumOverlappingPairs() != before) {
        HB_ASSERT(getNumOverlappingPairs() == before + 1 && !held(*pair));
        unheld_.push_back(before);
    }
    return pair;
}

// The last pair takes the place of the one removed. When neither is in the list (two held
// pairs: a parked body leaving) the list stands; otherwise it is made again at the next walk,
// once however many pairs went.
void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                       btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    const btBroadphasePair* found = stale_ ? nullptr : findPair(proxy0, proxy1);
    const int at = found ? int(found - getOverlappingPairArrayPtr()) : -1;
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (stale_ || getNumOverlappingPairs() == before)
        return info;
    const int last = before - 1;
    const bool listed = at >= 0 && std::binary_search(unheld_.begin(), unheld_.end(), at);
    const bool lastListed = !unheld_.empty() && unheld_.back() == last;
    stale_ = at < 0 || getNumOverlappingPairs() != last || listed || lastListed;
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
