#pragma once

namespace hb {

// Gives the kit the game's key names and first-run defaults. Call once before the first
// scene loads.
void fillKitCatalogue();

} // namespace hb
