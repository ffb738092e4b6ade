#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class Slider;

// Master, music and effects volume sliders: each value is stored (0..1) and heard at once.
// The music slider goes through the scene's ayar panel, which owns the music sources.
class VolumeSettings : public Component {
  public:
    Ref<Slider> master;
    Ref<Slider> music;
    Ref<Slider> effects;

    static void describe(Schema<VolumeSettings>& s);
    void start() override;

    void setMaster(float v);
    void setMusic(float v);
    void setEffects(float v);
};

} // namespace hb
