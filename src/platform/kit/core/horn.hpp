#pragma once
#include <string>
#include <vector>

#include "platform/audio/sound_clip.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"

namespace hb {

class AudioSource;

// The truck's horn. It sounds the clip of the horn fitted to the current truck: item
// number TruckID + "HornID" of `clips`. Bound to the on-screen horn button (play), or
// sounded with `key` / `padButton` while driving.
class Horn : public Component {
  public:
    std::vector<SoundClip> clips;
    Ref<AudioSource> source; // empty: the AudioSource on this object
    std::string key = "Q"; // not H: that key is the developer shortcut that erases the store
    std::string padButton = "Gamepad LeftShoulder";

    static void describe(Schema<Horn>& s);

    // The fitted horn's item number, read afresh (the garage may have changed it).
    static int fittedHorn();
    void play();

    void update() override;
};

} // namespace hb
