#pragma once

namespace hb {
class Console;
// Every component class the scene files may name, and every console command.
void registerAllTypes();
void registerAllCommands(Console& console);
} // namespace hb
