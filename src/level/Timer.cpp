#include "level/Timer.hpp"

#include <charconv>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
// Floors into an int32; a clock left running for years stops at the largest value
// instead of wrapping.
int32_t whole(float v) {
    if (!(v > 0.0f))
        return 0;
    if (v >= 2147483520.0f)
        return INT32_MAX;
    return static_cast<int32_t>(std::floor(v));
}
} // namespace

void Timer::describe(Schema<Timer>& s) {
    s.field("timerLabel", &Timer::timerLabel);
}

void Timer::start() {
    starttime = static_cast<float>(engine().time());
}

void Timer::update() {
    timecount = static_cast<float>(engine().time()) - starttime;
    minutes = whole(timecount / 60.0f);
    seconds = whole(std::fmod(timecount, 60.0f));
    fraction = whole(std::fmod(timecount * 100.0f, 100.0f));
    if (Label* label = timerLabel.get())
        label->text = text(minutes, seconds, fraction);
}

// Written by hand: this runs every frame, and a general formatter costs a headless frame
// more than the rest of the clock together.
std::string Timer::text(int32_t minutes, int32_t seconds, int32_t fraction) {
    std::string out;
    out.reserve(16);
    auto put = [&out](int32_t v) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        if (end - digits == 1 && v >= 0)
            out += '0';
        out.append(digits, end);
    };
    put(minutes);
    out += " : ";
    put(seconds);
    out += " : ";
    put(fraction);
    return out;
}

} // namespace hb
