#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class ChaseCamera;

// The camera-distance slider: holds the chase camera at `deger` metres behind the truck,
// every frame (so it also wins over the longer distance a hitched trailer asks for).
class kameraacisi : public Component {
  public:
    Ref<ChaseCamera> kamera;
    float deger = 8.0f;

    static void describe(Schema<kameraacisi>& s);
    void setvolume(float vol) { deger = vol; }

    void start() override;
    void update() override;
};

} // namespace hb
