#include "garage/sirketsistem.hpp"

#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace hb {

void sirketsistem::describe(Schema<sirketsistem>& s) {
    s.field("sirketalmenu", &sirketsistem::sirketalmenu);
}

void sirketsistem::onTriggerEnter(Collider& other) {
    // The body's tag: the truck's markers and wheels are children with tags of their own.
    Rigidbody* body = other.attachedRigidbody();
    const GameObject& hit = body ? body->gameObject() : other.gameObject();
    if (hit.compareTag("Player") && sirketalmenu) sirketalmenu->setActive(true);
}

} // namespace hb
