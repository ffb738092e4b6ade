/*
 * Publishes the rim menu to the schema; its select handler is called SelectRing, as in the sticker
 * menu.
 */
#include "garage/T_TekerSelection.hpp"

namespace hb {

void T_TekerSelection::describe(Schema<T_TekerSelection>& s) {
    s.field("tekers", &T_TekerSelection::tekers);
    s.handler("UpdateLocks", &T_TekerSelection::UpdateLocks).handler("SelectRing", &T_TekerSelection::SelectRing);
}

} // namespace hb
