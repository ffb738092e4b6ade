/*
 * Counts arriving rocks and ends the level once the target is reached. Each accepted contact
 * raises sayi, freezes the rock through delivered and, at the target, calls finish on the judge
 * found in start.
 */
#include "level/routes/kargo.hpp"

#include "level/ParkingManager.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace hb {

void kargo::describe(Schema<kargo>& s) {
    s.field("kargosayisi", &kargo::kargosayisi).field("sayi", &kargo::sayi);
}

void kargo::start() {
    level = ParkingManager::instance.get();
    if (!level)
        level = gameObject().scene().findObjectOfType<ParkingManager>();
}

void kargo::onTriggerEnter(Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    GameObject& piece = body ? body->gameObject() : other.gameObject();
    // The tag is read from the rigidbody's object, so a collider on a child still counts. With
    // kargosayisi at 3, the third rock calls finish and a fourth is ignored.
    if (!piece.compareTag("kaya") || sayi >= kargosayisi)
        return;
    ++sayi;
    delivered(other);
    logLine(std::to_string(sayi));
    if (sayi >= kargosayisi)
        finish();
}

void kargo::delivered(Collider& rock) {
    // Kinematic first: the body must still have its collider while it is changed.
    if (Rigidbody* body = rock.attachedRigidbody())
        body->setKinematic(true);
    // A disabled collider cannot enter the zone again and be counted twice.
    rock.setEnabled(false);
}

void kargo::finish() {
    ParkingManager* judge = missing_.need(*this, HB_FIELD(level));
    if (!judge)
        return;
    judge->finishx();
    judge->timeLimit = false;
}

} // namespace hb
