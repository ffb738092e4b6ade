/*
 * Runs stepClock() once a frame on the component's own minutes and seconds, copies new text to the
 * label and tells the judge when time is up.
 */
#include "platform/kit/sensors/standalone_clock.hpp"

#include "platform/engine/engine.hpp"
#include "platform/kit/sensors/clock_step.hpp"
#include "platform/kit/sensors/parking_judge.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void StandaloneClock::describe(Schema<StandaloneClock>& s) {
    s.field("text", &StandaloneClock::text)
        .field("seconds", &StandaloneClock::seconds)
        .field("minutes", &StandaloneClock::minutes);
}

void StandaloneClock::start() {
    judge_ = gameObject().getComponent<ParkingJudge>();
    if (!judge_)
        missing_.fault(*this, "no judge on this object to fail");
}

void StandaloneClock::update() {
    if (expired_)
        return;
    // A rollover frame brings no text, so the label keeps its last reading until the next step.
    const ClockStep step = stepClock(minutes, seconds, engine().deltaTime(), false);
    if (step.text)
        if (Label* label = missing_.need(*this, HB_FIELD(text)))
            label->text = *step.text;
    if (!step.expired)
        return;
    // Set before the judge is told, and also when there is none, so later frames return at the
    // top.
    expired_ = true;
    // No judge any more: the level already ended on its collisions.
    if (ParkingJudge* judge = judge_.get())
        judge->timeFailed();
}

} // namespace hb
