#pragma once
#include <optional>
#include <string>

namespace hb {

// The countdown clocks of a level: whole minutes and float seconds of remaining time.

// Minutes in shortest decimal form ("5", "12"); with zeroPrefix "0" goes before values
// below 10 ("05").
std::string clockMinutesText(float minutes, bool zeroPrefix);
// The floor of the seconds ("58" for 58.7). A clock that just stepped past zero shows 0,
// never "-1".
std::string clockSecondsText(float seconds, bool zeroPrefix);

struct ClockStep {
    std::optional<std::string> text; // the new label, when this step refreshes it
    bool expired = false;            // minutes and seconds are both 0 or less
};

// One frame of a clock: seconds run down by dt; once they have run out they roll over to
// 59 with one minute less (without a new label that frame), or, in the last minute, the
// clock stops at zero showing "0:00".
ClockStep stepClock(float& minutes, float& seconds, float dt, bool zeroPrefix);

} // namespace hb
