#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/step_events.hpp"

namespace hb::detail {

class Dispatcher;
struct ObjectInfo;

// Turns the dispatcher's contact manifolds into begin / stay / end lists by diffing the
// touching collider pairs of this step against the previous one. A pair starts touching
// when its colliders overlap (distance at or below kTouchDistance) and keeps touching
// while Bullet keeps any contact point for it, so a resting or grazing contact does not
// flicker between enter and exit.
//
// A step's work follows what changed: a pair already touching only marks itself as still
// there; contact data is worked out, and the lists sorted, only for pairs that begin or end.
// The manifolds between two objects that have stayed asleep (or static) since the last step
// are not read at all: Bullet did not touch them, so their pairs touch as they did. Nor are
// those of parked bodies, which the dispatcher leaves out of its list.
class ContactTracker {
  public:
    static constexpr float kTouchDistance = 0.001f;

    // `step` counts the world's steps; `objectChanges` counts objects added to or taken
    // out of Bullet, which ends what the tracker may assume about sleeping objects.
    void update(Dispatcher& dispatcher, uint64_t step, uint64_t objectChanges, StepEvents& out);
    // Bodies were parked or came back.
    void parkingChanged();
    // The collider left the world: its trigger pairs exit at the next update.
    void forget(ColliderId id);
    std::vector<ColliderPair> takePendingExits();
    void clear();
    const std::vector<ColliderPair>& triggerPairs() const { return trigger_.pairs; }
    const std::vector<ColliderPair>& solidPairs() const { return solid_.pairs; }

  private:
    // The two Bullet objects a pair's contact lies between, in manifold order.
    struct Owners {
        ObjectInfo* a = nullptr;
        ObjectInfo* b = nullptr;
    };
    struct Entry {
        ColliderPair pair;
        float distance;
        bool trigger;
        Owners owners;
        ContactEvent contact;
    };
    // One list (touching triggers or solids) from one step to the next.
    struct PairSet {
        std::vector<ColliderPair> pairs; // sorted
        std::vector<Owners> owners;      // per pair
        std::vector<uint8_t> seen;       // per pair: met again this step
        std::vector<uint8_t> parked;     // per pair: an owner is parked
        size_t seenCount = 0;
        // The pairs without a parked owner, and how many have one; made again after a change.
        std::vector<uint32_t> awake;
        size_t parkedCount = 0;
        bool awakeStale = true;
        bool parkedHeld = false; // this step, pairs with a parked owner count as seen
        void beginStep();
        void refreshAwake();
        // Marks it seen when it is in the set; false when it is not.
        bool markSeen(const ColliderPair& p, const Owners& o);
        // Marks the pairs whose two objects rested through this step.
        void holdResting(uint64_t step);
        bool unchanged(size_t added) const { return added == 0 && seenCount == pairs.size(); }
        // Keeps the pairs seen again, merges in `added` (sorted, unique) and puts the ones
        // that went into `gone`.
        void advance(const std::vector<ColliderPair>& added, const std::vector<Owners>& addedOwners,
                     std::vector<ColliderPair>* gone);
        void erase(ColliderId id, std::vector<ColliderPair>* gone);
        void refreshParked();
    };
    void collect(Dispatcher& dispatcher, uint64_t step, bool skipResting);

    std::vector<Entry> fresh_; // points of pairs that were not touching before
    PairSet trigger_, solid_;
    std::vector<ColliderPair> pendingExits_, addedTrigger_, addedSolid_;
    std::vector<Owners> addedTriggerOwners_, addedSolidOwners_;
    uint64_t lastStep_ = 0, lastObjectChanges_ = 0;
};

} // namespace hb::detail
