#pragma once

namespace hb {

class TypeRegistry;

// The level set-up components: LevelLoader, kapat, sistem, geciktirpark, gecikme,
// TrailerAttachPoint and the markers kaldir, parket, bos.
void registerLevelSetupTypes(TypeRegistry& registry);

} // namespace hb
