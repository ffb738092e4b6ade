#include "recipes.hpp"

#include <algorithm>
#include <iterator>

namespace synth {
namespace {

// The lengths here are what the game relies on (the countdown tick must fit a frame
// of the countdown, the reverse beeper and the alarm must loop in step).
const Recipe table[] = {
    {"engine_loop", 1.0, true, engineLoop},
    {"horn0", 1.2, false, horn0},
    {"horn1", 0.8, false, horn1},
    {"horn2", 1.4, false, horn2},
    {"horn3", 0.7, false, horn3},
    {"reverse_beeper", 1.0, true, reverseBeeper},
    {"alarm", 1.0, true, carAlarm},
    {"cash", 0.7, false, cash},
    {"success", 1.0, false, success},
    {"failure", 1.3, false, failure},
    {"countdown_tick", 0.12, false, countdownTick},
    {"box", 0.35, false, box},
    {"click", 0.04, false, click},
};

} // namespace

std::span<const Recipe> recipes() {
    return table;
}

const Recipe* findRecipe(std::string_view name) {
    auto it = std::find_if(std::begin(table), std::end(table),
                           [&](const Recipe& r) { return name == r.name; });
    return it == std::end(table) ? nullptr : &*it;
}

} // namespace synth
