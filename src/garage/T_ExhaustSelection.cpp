/*
 * Publishes the exhaust menu to the schema: one reference, plus UpdateLocks and SelectExhaust as
 * handlers callable by name.
 */
#include "garage/T_ExhaustSelection.hpp"

namespace hb {

void T_ExhaustSelection::describe(Schema<T_ExhaustSelection>& s) {
    s.field("exhausts", &T_ExhaustSelection::exhausts);
    s.handler("UpdateLocks", &T_ExhaustSelection::UpdateLocks).handler("SelectExhaust", &T_ExhaustSelection::SelectExhaust);
}

} // namespace hb
