/*
 * Adds the menu components, and two level components, to a type registry under text names, after
 * registering the service types through their own function.
 */
#include "menus/register_menu_types.hpp"

#include "level/Statistics.hpp"
#include "level/Timer.hpp"
#include "menus/ControlSchemeMenu.hpp"
#include "menus/KeyBindingsMenu.hpp"
#include "menus/MainMenu.hpp"
#include "menus/RManager.hpp"
#include "menus/Settings.hpp"
#include "menus/SettingsLoader.hpp"
#include "menus/VolumeSettings.hpp"
#include "menus/WelcomeMenu.hpp"
#include "menus/ayar.hpp"
#include "menus/giris.hpp"
#include "menus/kontrol.hpp"
#include "menus/ratesistem.hpp"
#include "menus/shareScript.hpp"
#include "platform/services/service_commands.hpp"

namespace hb {

void registerMenuTypes(TypeRegistry& r) {
    registerServiceTypes(r);
    // The string is independent of the class name: renaming a class does not change its registered
    // name, and whatever looks a type up by name depends on the string staying the same.
    r.add<MainMenu>("MainMenu");
    r.add<giris>("giris");
    r.add<kontrol>("kontrol");
    r.add<Settings>("Settings");
    r.add<SettingsLoader>("SettingsLoader");
    r.add<ayar>("ayar");
    r.add<ratesistem>("ratesistem");
    r.add<RManager>("RManager");
    r.add<shareScript>("shareScript");
    r.add<Statistics>("Statistics");
    r.add<Timer>("Timer");
    r.add<ControlSchemeMenu>("ControlSchemeMenu");
    r.add<WelcomeMenu>("WelcomeMenu");
    r.add<VolumeSettings>("VolumeSettings");
    r.add<KeyBindingsMenu>("KeyBindingsMenu");
}

} // namespace hb
