/*
 * Reacts to a contact tagged "joint" by enabling the placement component, hiding two markers and
 * storing a signal. Every contact, tagged or not, then goes on to tryAttach.
 */
#include "level/setup/TrailerAttachPoint.hpp"

#include "core/prefs_keys.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

void TrailerAttachPoint::start() {
    park = Ref<geciktirpark>(gameObject().scene().findObjectOfType<geciktirpark>());
}

void TrailerAttachPoint::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("joint"))
        hitched();
    logLine("Trailer DEgdii");
    tryAttach(other);
}

void TrailerAttachPoint::hitched() {
    // Each reference is checked separately, so a missing one holds back neither the other steps
    // nor the stored signal.
    if (geciktirpark* p = missing_.need(*this, HB_FIELD(park)))
        p->setEnabled(true);
    if (GameObject* g = missing_.need(*this, HB_FIELD(konum)))
        g->setActive(false);
    if (GameObject* g = missing_.need(*this, HB_FIELD(demoobje)))
        g->setActive(false);
    PrefsStore& prefs = PrefsStore::Get();
    prefs.WriteInt(keys::hedefs, 1);
    prefs.Flush();
}

} // namespace hb
