#include "level/setup/kapat.hpp"

#include "platform/engine/game_object.hpp"

namespace hb {

void kapat::awake() {
    if (GameObject* g = missing_.need(hedef, *this, "hedef"))
        g->setActive(false);
}

} // namespace hb
