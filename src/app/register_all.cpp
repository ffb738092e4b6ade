#include "app/register_all.hpp"

#include "app/prefs_commands.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/schema.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void registerAllTypes() {
    TypeRegistry& r = TypeRegistry::instance();
    registerUiTypes(r);
}

void registerAllCommands(Console& console) {
    registerPrefsCommands(console);
    registerUiCommands(console);
}

} // namespace hb
