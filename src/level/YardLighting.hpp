#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

// A yard's own daylight: while its level root is shown, the scene's sun shines at
// `sunIntensity` (a night yard turns it down to moonlight and lives on its lamps).
class YardLighting : public Component {
  public:
    float sunIntensity = 1.0f;

    static void describe(Schema<YardLighting>& s);
    void onEnable() override;
};

} // namespace hb
