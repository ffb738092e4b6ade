/*
 * Exposes the truck id and the horn list as named schema fields.
 */
#include "garage/T_Horn.hpp"

namespace hb {

void T_Horn::describe(Schema<T_Horn>& s) {
    s.field("carID", &T_Horn::carID).field("Horns", &T_Horn::Horns);
}

} // namespace hb
