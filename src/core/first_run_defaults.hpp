#pragma once

namespace hb {

class PrefsStore;

// What a new player starts with: the first level, truck 0, item 0 of every part family for
// trucks 0 to 9, ambient sound on and the starting coins. Does nothing once "FirstRun" is 3,
// so it runs again only after the store was erased.
void writeFirstRunDefaults(PrefsStore& store, int startingCoins);

} // namespace hb
