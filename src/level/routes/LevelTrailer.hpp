#pragma once
#include "platform/vehicle/chase_camera.hpp"
#include "platform/vehicle/trailer.hpp"

namespace hb {

// The vehicle package's trailer with the level's addition: once hitched it pulls the
// chase camera back to 23 m behind and 7 m above the truck, so that the whole rig stays
// in view. Letting go of the trailer leaves the camera where it is. Scene files get this
// one under "Trailer" once the route types are registered.
class LevelTrailer : public Trailer {
  public:
    static constexpr float kHitchedDistance = 23.0f;
    static constexpr float kHitchedHeight = 7.0f;

    using Trailer::attached;

    static void describe(Schema<LevelTrailer>& s);
    void awake() override;

  protected:
    void attached(VehicleController& vehicle) override;

  private:
    ChaseCamera* findChaseCamera();
    Ref<ChaseCamera> chase_;
};

} // namespace hb
