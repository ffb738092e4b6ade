/*
 * Publishes the sticker menu to the schema; its select handler is called SelectRing, as in the rim
 * menu.
 */
#include "garage/T_StickerSelection.hpp"

namespace hb {

void T_StickerSelection::describe(Schema<T_StickerSelection>& s) {
    s.field("stiker", &T_StickerSelection::stiker);
    s.handler("UpdateLocks", &T_StickerSelection::UpdateLocks).handler("SelectRing", &T_StickerSelection::SelectRing);
}

} // namespace hb
