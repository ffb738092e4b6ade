#pragma once

namespace hb {

class TypeRegistry;

// The parking kit's scene components: steering wheel, pause menu, level selector, horn,
// first-run step, vehicle spawner, held-button repeat, and the kit's cameras.
void registerKitTypes(TypeRegistry& registry);

} // namespace hb
