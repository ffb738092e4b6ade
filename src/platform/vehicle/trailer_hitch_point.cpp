/*
 * Pairs two hitch points and passes the other side's vehicle to this point's root.
 */
#include "platform/vehicle/trailer_hitch_point.hpp"

#include "platform/physics/collider.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

bool TrailerHitchPoint::tryAttach(Collider& other) {
    GameObject& g = other.gameObject();
    if (g.destroyed() || !g.getComponent<TrailerHitchPoint>())
        return false;
    VehicleController* v = g.getComponentInParent<VehicleController>();
    if (!v)
        return false;
    transform().root().gameObject().sendMessage("AttachTrailer", Ref<GameObject>(&v->gameObject()));
    // True reports that the message was sent, not that a trailer hitched.
    return true;
}

} // namespace hb
