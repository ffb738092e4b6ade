#pragma once
#include "platform/engine/schema.hpp"

namespace hb {

// The garage's components, the kit's garage screens they stand on, and the truck's
// upgrade loader and teleporter.
void registerGarageTypes(TypeRegistry& registry);

} // namespace hb
