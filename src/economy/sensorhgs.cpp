/*
 * Charges a toll when the first tagged collider of a vehicle enters, then ignores its others until
 * all have left. Both trigger events maintain inside_, which pairs each collider with the identity
 * from vehicleOf().
 */
#include "economy/sensorhgs.hpp"

#include <algorithm>

#include "core/T_Money.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace hb {

void sensorhgs::describe(Schema<sensorhgs>& s) {
    s.field("para", &sensorhgs::para).field("ses", &sensorhgs::ses);
}

const void* sensorhgs::vehicleOf(Collider& c) {
    if (Rigidbody* body = c.attachedRigidbody())
        return body;
    return &c.gameObject();
}

void sensorhgs::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player"))
        return;
    // A stale entry would make its vehicle look as if it were still inside, and the next pass
    // would go uncharged.
    std::erase_if(inside_, [](const Inside& i) { return !i.collider; });
    const void* vehicle = vehicleOf(other);
    // Tested before the push; afterwards the new entry would match itself and nobody would pay.
    const bool passing = std::any_of(inside_.begin(), inside_.end(),
                                     [vehicle](const Inside& i) { return i.vehicle == vehicle; });
    inside_.push_back({vehicle, Ref<Collider>(&other)});
    if (passing)
        return;
    if (T_Money* wallet = para.get())
        wallet->hgspara();
    if (AudioSource* sound = ses.get())
        sound->play();
}

void sensorhgs::onTriggerExit(Collider& other) {
    std::erase_if(inside_, [&other](const Inside& i) { return !i.collider || i.collider.get() == &other; });
}

} // namespace hb
