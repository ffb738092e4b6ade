/*
 * Exposes the truck id and the exhaust list as named schema fields.
 */
#include "garage/T_Exhaust.hpp"

namespace hb {

void T_Exhaust::describe(Schema<T_Exhaust>& s) {
    s.field("carID", &T_Exhaust::carID).field("Exhausts", &T_Exhaust::Exhausts);
}

} // namespace hb
