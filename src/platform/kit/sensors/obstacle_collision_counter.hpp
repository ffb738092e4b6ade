#pragma once
#include "platform/kit/sensors/collision_counter.hpp"
#include "platform/kit/sensors/kit_wallet.hpp"

namespace hb {

// A plain obstacle (cone, barrier, wall): every counted hit also asks the scene's wallet
// for the accident fine, which the wallet refuses when the coins do not cover it.
class ObstacleCollisionCounter : public CollisionCounter {
  public:
    static void describe(Schema<ObstacleCollisionCounter>& s) { CollisionCounter::describe(s); }

    void start() override;

  protected:
    void chargeHit() override;

  private:
    Ref<KitWallet> wallet_;
};

} // namespace hb
