#pragma once
#include "platform/engine/component.hpp"

namespace hb {

// The level's judge as the kit's bay sensors, obstacle counters and clock see it. The
// kit reports what happened; the game's judge, which implements this, decides what it
// means for the level (what a hit counts for, when the level fails).
class ParkingJudge : public Component {
  public:
    // Bay corner sensor 1 to 4 sees (or no longer sees) the truck or its trailer.
    virtual void setCornerContact(int sensor, bool inside) = 0;
    // The truck hit an obstacle that was not cooling. True when the judge counted it as a
    // new hit, which the obstacle then charges and sounds; false when the hit belongs to
    // an impact already counted. The judge may end the level (and remove itself) here.
    virtual bool reportHit() = 0;
    // The level's clock ran out.
    virtual void timeFailed() = 0;
};

} // namespace hb
