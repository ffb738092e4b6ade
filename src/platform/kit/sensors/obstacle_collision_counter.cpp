/*
 * Looks the wallet up once at start and charges it for hits the judge has counted.
 */
#include "platform/kit/sensors/obstacle_collision_counter.hpp"

#include "platform/engine/scene.hpp"

namespace hb {

void ObstacleCollisionCounter::start() {
    // The base finds the judge here; without it no hit would be charged.
    CollisionCounter::start();
    wallet_ = gameObject().scene().findObjectOfType<KitWallet>();
}

void ObstacleCollisionCounter::chargeHit() {
    if (KitWallet* wallet = wallet_.get())
        wallet->chargeAccidentFine();
    else
        missing_.fault(*this, "no wallet in the scene to charge the accident fine");
}

} // namespace hb
