/*
 * Exposes the truck id and the guard list as named schema fields.
 */
#include "garage/T_Guard.hpp"

namespace hb {

void T_Guard::describe(Schema<T_Guard>& s) {
    s.field("carID", &T_Guard::carID).field("Guards", &T_Guard::Guards);
}

} // namespace hb
