#pragma once
#include "platform/engine/component.hpp"

namespace hb {

class AudioSource;
class GameObject;
class Label;

// The level's judge as the kit's bay sensors, obstacle counters and clock see it. The
// game's judge component implements it. Any accessor may return null when the scene
// left that reference empty; callers skip what they cannot reach.
class ParkingJudge : public Component {
  public:
    // Bay corner sensor 1 to 4 sees (or no longer sees) the truck or its trailer.
    virtual void setCornerContact(int sensor, bool inside) = 0;
    // Collisions counted in this level, across every counter.
    virtual int& collisionCount() = 0;
    virtual Label* collisionCountLabel() const = 0;
    virtual AudioSource* alarmSound() const = 0;
    virtual GameObject* failedMenu() const = 0;
    // The on-screen driving controls.
    virtual GameObject* controls() const = 0;
    // The level's clock ran out.
    virtual void timeFailed() = 0;
};

} // namespace hb
