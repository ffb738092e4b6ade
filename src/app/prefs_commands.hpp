#pragma once

namespace hb {
class Console;
// data, prefs, expect-pref and `dump prefs`: the console's view of the player data.
void registerPrefsCommands(Console& console);
} // namespace hb
