#pragma once
#include <vector>

#include "platform/engine/object.hpp"

namespace hb {

class Collider;

// The colliders a sensor volume counts as inside it. A body with several colliders is
// inside until the last of them has left, so one collider leaving while another of
// the same body is still in cannot clear the sensor's flag.
class CollidersInside {
  public:
    void enter(const Collider& c);
    void exit(const Collider& c);
    bool empty() const { return inside_.empty(); }
    // What the volume no longer sees while it is hidden or disabled.
    void clear() { inside_.clear(); }

  private:
    // Handles, compared and never followed: an exit may name a collider that was
    // disabled (no physics id any more) or destroyed since it entered.
    std::vector<Handle> inside_;
};

} // namespace hb
