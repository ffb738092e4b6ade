/*
 * Turns contact with a vehicle's hitch volume into an AttachTrailer message to this object's root,
 * carrying the vehicle's object.
 */
#include "level/routes/baglama.hpp"

#include "platform/physics/collider.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

void baglama::onTriggerEnter(Collider& other) {
    GameObject& g = other.gameObject();
    if (g.destroyed() || !g.getComponent<baglama>())
        return;
    // The controller may sit above the hitch in the hierarchy.
    VehicleController* v = g.getComponentInParent<VehicleController>();
    if (!v)
        return;
    transform().root().gameObject().sendMessage("AttachTrailer", Ref<GameObject>(&v->gameObject()));
}

} // namespace hb
