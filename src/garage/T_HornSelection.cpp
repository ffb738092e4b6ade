/*
 * Publishes the horn menu to the schema: one reference, plus UpdateLocks and SelectHorn as
 * handlers.
 */
#include "garage/T_HornSelection.hpp"

namespace hb {

void T_HornSelection::describe(Schema<T_HornSelection>& s) {
    s.field("horns", &T_HornSelection::horns);
    s.handler("UpdateLocks", &T_HornSelection::UpdateLocks).handler("SelectHorn", &T_HornSelection::SelectHorn);
}

} // namespace hb
