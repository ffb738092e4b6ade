#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/step_events.hpp"

class btCollisionDispatcher;

namespace hb::detail {

// Turns the dispatcher's contact manifolds into begin / stay / end lists by diffing the
// touching collider pairs of this step against the previous one. A pair starts touching
// when its colliders overlap (distance at or below kTouchDistance) and keeps touching
// while Bullet keeps any contact point for it, so a resting or grazing contact does not
// flicker between enter and exit.
//
// A step's work follows what changed: a pair already touching only marks itself as still
// there; contact data is worked out, and the lists sorted, only for pairs that begin or end.
class ContactTracker {
  public:
    static constexpr float kTouchDistance = 0.001f;

    void update(btCollisionDispatcher& dispatcher, StepEvents& out);
    // The collider left the world: its trigger pairs exit at the next update.
    void forget(ColliderId id);
    std::vector<ColliderPair> takePendingExits();
    void clear();
    const std::vector<ColliderPair>& triggerPairs() const { return trigger_.pairs; }
    const std::vector<ColliderPair>& solidPairs() const { return solid_.pairs; }

  private:
    struct Entry {
        ColliderPair pair;
        float distance;
        bool trigger;
        ContactEvent contact;
    };
    // One list (touching triggers or solids) from one step to the next.
    struct PairSet {
        std::vector<ColliderPair> pairs; // sorted
        std::vector<uint8_t> seen;       // per pair: met again this step
        size_t seenCount = 0;
        void beginStep();
        // Marks it seen when it is in the set; false when it is not.
        bool markSeen(const ColliderPair& p);
        bool unchanged(size_t added) const { return added == 0 && seenCount == pairs.size(); }
        // Keeps the pairs seen again, merges in `added` (sorted, unique) and puts the ones
        // that went into `gone`.
        void advance(const std::vector<ColliderPair>& added, std::vector<ColliderPair>* gone);
    };
    void collect(btCollisionDispatcher& dispatcher);

    std::vector<Entry> fresh_; // points of pairs that were not touching before
    PairSet trigger_, solid_;
    std::vector<ColliderPair> pendingExits_, addedTrigger_, addedSolid_;
};

} // namespace hb::detail
