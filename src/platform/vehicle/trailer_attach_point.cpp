/*
 * Sends this point's root the vehicle found at or above another attach point.
 */
#include "platform/vehicle/trailer_attach_point.hpp"

#include "platform/physics/collider.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

bool TrailerAttachPoint::tryAttach(Collider& other) {
    GameObject& g = other.gameObject();
    // The partner must carry this same component, so a plain collider on a vehicle does nothing.
    if (g.destroyed() || !g.getComponent<TrailerAttachPoint>())
        return false;
    VehicleController* v = g.getComponentInParent<VehicleController>();
    if (!v)
        return false;
    transform().root().gameObject().sendMessage("AttachTrailer", Ref<GameObject>(&v->gameObject()));
    return true;
}

} // namespace hb
