#pragma once
#include "platform/engine/component.hpp"

namespace hb {

// The route a checkpoint volume belongs to, as the kit sees it: the game's route
// implements this and decides what passing a checkpoint means.
class CheckpointRoute : public Component {
  public:
    // The truck passed one of the route's checkpoint volumes.
    virtual void checkpointPassed() = 0;
};

} // namespace hb
