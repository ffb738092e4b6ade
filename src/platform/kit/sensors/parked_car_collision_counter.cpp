/*
 * Adds an alarm to the base class's hit counting: a counted hit reaches soundOwnAlarm(), which
 * starts blink() the first time and plays the siren every time.
 */
#include "platform/kit/sensors/parked_car_collision_counter.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/render/light.hpp"

namespace hb {

void ParkedCarCollisionCounter::describe(Schema<ParkedCarCollisionCounter>& s) {
    CollisionCounter::describe(s);
    s.field("alarmLights", &ParkedCarCollisionCounter::alarmLights)
        .field("alarmDelay", &ParkedCarCollisionCounter::alarmDelay);
}

void ParkedCarCollisionCounter::start() {
    CollisionCounter::start();
    siren_ = gameObject().getComponent<AudioSource>();
}

void ParkedCarCollisionCounter::soundOwnAlarm() {
    // One blinking alarm per car: a second one would toggle the same lights out of step.
    if (!alarmRunning_) {
        // Not cleared again in this class, so later hits only replay the siren.
        alarmRunning_ = true;
        startRoutine(blink());
    }
    if (AudioSource* siren = siren_.get())
        siren->play();
    else
        missing_.fault(*this, "no audio source on the car for its alarm");
}

// Each light flips from its own state, so lights that start opposite blink in turn. The wait hands
// control back between flips of this endless loop.
Routine ParkedCarCollisionCounter::blink() {
    for (;;) {
        for (const Ref<Light>& light : alarmLights)
            if (Light* l = light.get())
                l->setEnabled(!l->enabled());
        co_await wait(alarmDelay);
    }
}

} // namespace hb
