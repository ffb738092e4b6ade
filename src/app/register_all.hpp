#pragma once

namespace hb {
class Console;
// Every component class the scene files may name (with the game's key names and first-run
// defaults given to the kit first), and every console command.
void registerAllTypes();
void registerAllCommands(Console& console);
} // namespace hb
