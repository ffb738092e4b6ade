#pragma once
#include <vector>

#include "platform/kit/sensors/collision_counter.hpp"

namespace hb {

class AudioSource;
class Light;

// A parked car: a counted hit also sets its alarm off, the lights blinking every
// `alarmDelay` seconds and its own audio source sounding, until the level ends.
class ParkedCarCollisionCounter : public CollisionCounter {
  public:
    std::vector<Ref<Light>> alarmLights;
    float alarmDelay = 0.5f;

    static void describe(Schema<ParkedCarCollisionCounter>& s);

    void start() override;
    bool alarmRunning() const { return alarmRunning_; }

  protected:
    void soundOwnAlarm() override;

  private:
    Routine blink();

    Ref<AudioSource> siren_;
    bool alarmRunning_ = false;
};

} // namespace hb
