#pragma once

namespace hb {

class TypeRegistry;

// The route, trailer-area, cargo and rear-view components, the kit's route pieces they
// use, and the level's trailer (under "Trailer").
void registerRouteTypes(TypeRegistry& registry);

} // namespace hb
