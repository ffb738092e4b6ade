/*
 * Declares the one call that registers the garage's component types.
 */
#pragma once
#include "platform/engine/schema.hpp"

namespace hb {

void registerKitGarageTypes(TypeRegistry& registry);

} // namespace hb
