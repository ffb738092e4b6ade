/*
 * Publishes the guard menu to the schema: one reference, plus UpdateLocks and SelectGuard as
 * handlers.
 */
#include "garage/T_GuardSelection.hpp"

namespace hb {

void T_GuardSelection::describe(Schema<T_GuardSelection>& s) {
    s.field("guards", &T_GuardSelection::guards);
    s.handler("UpdateLocks", &T_GuardSelection::UpdateLocks).handler("SelectGuard", &T_GuardSelection::SelectGuard);
}

} // namespace hb
