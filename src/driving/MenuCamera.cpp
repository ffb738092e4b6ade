/*
 * Deactivates its whole object, not just itself, when started in a garage.
 */
#include "driving/MenuCamera.hpp"

#include "platform/engine/engine.hpp"

namespace hb {

void MenuCamera::start() {
    if (engine().activeSceneName().find("Garage") != std::string::npos)
        gameObject().setActive(false);
}

} // namespace hb
