/*
 * Decides at start whether the yard's lesson card shows, then keeps it current each frame until it
 * goes. The stored level and its stars decide the first showing; after that update() fits the
 * touch line to the InputSystem's scheme and watches how far the current vehicle is from where it
 * was first seen. Once hidden, the card stays hidden until the next start.
 */
#include "driving/FirstYardHint.hpp"

#include <glm/geometric.hpp>

#include "core/prefs_keys.hpp"
#include "driving/InputSystem.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/prefs_key.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void FirstYardHint::describe(Schema<FirstYardHint>& s) {
    s.field("level", &FirstYardHint::level)
        .field("hint", &FirstYardHint::hint)
        .field("touchLine", &FirstYardHint::touchLine)
        .field("wheelLine", &FirstYardHint::wheelLine)
        .field("arrowsLine", &FirstYardHint::arrowsLine)
        .field("tiltLine", &FirstYardHint::tiltLine)
        .field("showAfterMoving", &FirstYardHint::showAfterMoving)
        .field("moveDistance", &FirstYardHint::moveDistance);
}

void FirstYardHint::show(bool shown) {
    showing_ = shown;
    if (GameObject* h = hint.get())
        h->setActive(shown);
}

// Finished once means stars stored for the yard.
void FirstYardHint::start() {
    const PrefsStore& prefs = PrefsStore::Get();
    const bool firstTime = prefs.ReadInt(keys::TruckLevelID) == level &&
                           prefs.ReadInt(prefsKey(keys::Star, level)) == 0;
    show(firstTime);
}

void FirstYardHint::showTouchLine() {
    GameObject* t = touchLine.get();
    if (!t)
        return;
    if (!input_)
        input_ = Ref<InputSystem>(gameObject().scene().findObjectOfType<InputSystem>());
    const InputSystem* in = input_.get();
    // The wheel's line also stands when there is no InputSystem or the scheme has no case below; a
    // null line hides the whole object.
    const std::string* line = &wheelLine;
    if (in) {
        switch (in->controlScheme()) {
        case 1:
            line = &arrowsLine;
            break;
        case 3:
            line = &tiltLine;
            break;
        case 4:
            line = nullptr;
            break;
        default:
            break;
        }
        if (in->touchControlsHidden())
            line = nullptr;
    }
    if (line)
        if (auto* l = t->getComponent<Label>())
            l->text = *line;
    t->setActive(line != nullptr);
}

void FirstYardHint::update() {
    if (!showing_)
        return;
    showTouchLine();
    const VehicleController* v = VehicleController::current();
    if (!v)
        return;
    const glm::vec3 at = v->transform().position();
    if (!haveSpawn_) {
        spawn_ = at;
        haveSpawn_ = true;
    }
    // Straight-line distance from the spawn, noted once: driving back does not stop the countdown.
    // With the defaults, passing 2 metres at 12 s hides the card at 17 s.
    if (movedAt_ < 0.0 && glm::distance(at, spawn_) > moveDistance)
        movedAt_ = engine().time();
    if (movedAt_ >= 0.0 && engine().time() - movedAt_ >= showAfterMoving)
        show(false);
}

} // namespace hb
