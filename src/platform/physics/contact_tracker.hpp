#pragma once
#include <vector>

#include "platform/physics/step_events.hpp"

class btCollisionDispatcher;

namespace hb::detail {

// Turns the dispatcher's contact manifolds into begin / stay / end lists by diffing the
// touching collider pairs of this step against the previous one. A pair starts touching
// when its colliders overlap (distance at or below kTouchDistance) and keeps touching
// while Bullet keeps any contact point for it, so a resting or grazing contact does not
// flicker between enter and exit.
class ContactTracker {
  public:
    static constexpr float kTouchDistance = 0.001f;

    void update(btCollisionDispatcher& dispatcher, StepEvents& out);
    // The collider left the world: its trigger pairs exit at the next update.
    void forget(ColliderId id);
    std::vector<ColliderPair> takePendingExits();
    void clear();
    const std::vector<ColliderPair>& triggerPairs() const { return prevTrigger_; }
    const std::vector<ColliderPair>& solidPairs() const { return prevSolid_; }

  private:
    struct Entry {
        ColliderPair pair;
        float distance;
        bool trigger;
        ContactEvent contact;
    };
    std::vector<Entry> entries_;
    std::vector<ColliderPair> prevTrigger_, prevSolid_, pendingExits_;
    std::vector<ColliderPair> curTrigger_, curSolid_;
};

} // namespace hb::detail
