/*
 * Answers whether a player can use a control right now, asking destroyed() first so that a
 * destroyed control's game object is not consulted.
 */
#include "platform/ui/control.hpp"

namespace hb {

bool Control::usable() const {
    return !destroyed() && gameObject().activeInHierarchy() && enabled() && interactable;
}

} // namespace hb
