/*
 * Advances a countdown held in the caller's minutes and seconds and formats its label, returning
 * text only on frames that refresh it.
 */
#include "platform/kit/sensors/clock_step.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_object.hpp"

namespace hb {

std::string clockMinutesText(float minutes, bool zeroPrefix) {
    const std::string text = fields::formatFloat(minutes);
    return zeroPrefix && minutes < 10.0f ? "0" + text : text;
}

std::string clockSecondsText(float seconds, bool zeroPrefix) {
    // Clamped so that an outlandish stored time cannot overflow the whole-second count.
    const float shown = std::clamp(seconds > 0.0f ? seconds : 0.0f, 0.0f, 2147483520.0f);
    const std::string text = std::to_string(static_cast<int>(std::floor(shown)));
    // The prefix test reads the unclamped seconds, so -0.01 with zeroPrefix gives "00".
    return zeroPrefix && seconds < 10.0f ? "0" + text : text;
}

ClockStep stepClock(float& minutes, float& seconds, float dt, bool zeroPrefix) {
    ClockStep step;
    if (seconds > 0.0f) {
        seconds -= dt;
        step.text =
            clockMinutesText(minutes, zeroPrefix) + ":" + clockSecondsText(seconds, zeroPrefix);
    } else {
        // What ran below zero is dropped, not carried over: 2 minutes and -0.01 s become 1 minute
        // and 59 s.
        seconds = 59.0f;
        if (minutes >= 1.0f) {
            minutes -= 1.0f;
        } else {
            seconds = 0.0f;
            minutes = 0.0f;
            step.text = "0:00"; // minutes and seconds with no decimals, as "0" + ":0" + "0"
        }
    }
    // Can also hold right after counting down: at 0 minutes, 0.01 s less a dt of 0.02 leaves
    // -0.01.
    step.expired = minutes <= 0.0f && seconds <= 0.0f;
    return step;
}

} // namespace hb
