#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class AudioSource;
class Slider;

// The sound and data panel: the music volume slider, three quality buttons and
// "delete all data", which asks first (confirmPanel) and only then erases.
class ayar : public Component {
  public:
    Ref<Slider> sesdeger;
    Ref<AudioSource> muzik;
    Ref<AudioSource> muzik2;
    float musicvolume = 1.0f;
    Ref<GameObject> confirmPanel; // "Delete all data?" with Yes (deleteConfirmed) and No

    static void describe(Schema<ayar>& s);
    void start() override;
    void update() override;

    // Also stored, so that the music keeps its volume across scenes and starts.
    void setvolume(float vol);
    void yuksek();
    void med();
    void low();
    // Shows the confirmation; erases nothing by itself.
    void delete_();
    void deleteConfirmed();
    void deleteCancelled();
};

// A stored volume: 1 when absent, kept within 0..1.
float storedVolume(const char* key);

} // namespace hb
