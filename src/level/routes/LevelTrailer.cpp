#include "level/routes/LevelTrailer.hpp"

#include "platform/engine/scene.hpp"
#include "platform/vehicle/chase_camera.hpp"

namespace hb {

void LevelTrailer::describe(Schema<LevelTrailer>& s) { Trailer::describeAs(s); }

ChaseCamera* LevelTrailer::findChaseCamera() {
    // The switcher may keep the chase camera hidden while another view is on.
    for (GameObject* g : gameObject().scene().objectsInOrder())
        if (auto* c = g->getComponent<ChaseCamera>())
            return c;
    return nullptr;
}

void LevelTrailer::awake() {
    chase_ = findChaseCamera();
}

void LevelTrailer::attached(VehicleController&) {
    if (!chase_)
        chase_ = findChaseCamera(); // the trailer may wake before the cameras are spawned
    if (ChaseCamera* c = chase_.get()) {
        c->distance = kHitchedDistance;
        c->height = kHitchedHeight;
    }
}

} // namespace hb
