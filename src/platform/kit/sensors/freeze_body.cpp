/*
 * Searches from the tagged object up through its parents, so the tag may sit on a child of the
 * body's object.
 */
#include "platform/kit/sensors/freeze_body.hpp"

#include "platform/engine/scene.hpp"
#include "platform/physics/rigidbody.hpp"

namespace hb {

void freezeTaggedBody(Scene& scene, std::string_view tag) {
    GameObject* tagged = scene.findWithTag(tag);
    if (!tagged)
        return;
    if (Rigidbody* body = tagged->getComponentInParent<Rigidbody>())
        body->setKinematic(true);
}

} // namespace hb
