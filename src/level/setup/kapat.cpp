/*
 * Deactivates hedef in awake, provided the reference yields an object.
 */
#include "level/setup/kapat.hpp"

#include "platform/engine/game_object.hpp"

namespace hb {

void kapat::awake() {
    if (GameObject* g = missing_.need(*this, HB_FIELD(hedef)))
        g->setActive(false);
}

} // namespace hb
