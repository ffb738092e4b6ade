#include "driving/FirstYardHint.hpp"

#include <glm/geometric.hpp>

#include "core/prefs_keys.hpp"
#include "driving/InputSystem.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/prefs_key.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void FirstYardHint::describe(Schema<FirstYardHint>& s) {
    s.field("level", &FirstYardHint::level)
        .field("hint", &FirstYardHint::hint)
        .field("touchLine", &FirstYardHint::touchLine)
        .field("showAfterMoving", &FirstYardHint::showAfterMoving)
        .field("moveDistance", &FirstYardHint::moveDistance);
}

void FirstYardHint::show(bool shown) {
    showing_ = shown;
    if (GameObject* h = hint.get(); h && h->activeSelf() != shown)
        h->setActive(shown);
}

// Finished once means stars stored for the yard.
void FirstYardHint::start() {
    const PrefsStore& prefs = PrefsStore::Get();
    const bool firstTime = prefs.ReadInt(keys::TruckLevelID) == level &&
                           prefs.ReadInt(prefsKey(keys::Star, level)) == 0;
    show(firstTime);
}

void FirstYardHint::update() {
    if (!showing_)
        return;
    if (!input_)
        input_ = Ref<InputSystem>(gameObject().scene().findObjectOfType<InputSystem>());
    if (GameObject* t = touchLine.get()) {
        const InputSystem* in = input_.get();
        const bool touch = !in || !in->touchControlsHidden();
        if (t->activeSelf() != touch)
            t->setActive(touch);
    }
    const VehicleController* v = VehicleController::current();
    if (!v)
        return;
    const glm::vec3 at = v->transform().position();
    if (!haveSpawn_) {
        spawn_ = at;
        haveSpawn_ = true;
    }
    if (movedAt_ < 0.0 && glm::distance(at, spawn_) > moveDistance)
        movedAt_ = engine().time();
    if (movedAt_ >= 0.0 && engine().time() - movedAt_ >= showAfterMoving)
        show(false);
}

} // namespace hb
