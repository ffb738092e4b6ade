#pragma once

namespace hb {

class TypeRegistry;

// The menus (MainMenu, giris, kontrol, Settings, SettingsLoader, ayar, ratesistem, RManager,
// shareScript and the welcome and control-scheme screens) and the level's Statistics and
// Timer, with the services they stand on.
void registerMenuTypes(TypeRegistry& registry);

} // namespace hb
