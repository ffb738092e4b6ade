#pragma once
#include "platform/engine/game_object.hpp"

#include <string>

namespace hb {

// A sound named in scene data ("clip": "horn0"); empty means none. The name is
// checked when the scene loads; the sound itself is loaded on first play.
struct SoundClip {
    std::string name;

    SoundClip() = default;
    SoundClip(std::string n) : name(std::move(n)) {}
    bool empty() const { return name.empty(); }
    bool operator==(const SoundClip&) const = default;
};

// Throws FieldError unless the name is empty or a clip name with a file in the sound
// folder (when that folder exists at all).
void checkSoundClip(const std::string& name);

namespace fields {
void soundClipFromJson(SoundClip& v, const nlohmann::json& j);
} // namespace fields

template <> struct FieldTraits<SoundClip> {
    static const char* name() { return "clip"; }
    static void fromJson(SoundClip& v, const nlohmann::json& j, const RefResolver&) {
        fields::soundClipFromJson(v, j);
    }
    static void fromText(SoundClip& v, const std::string& t, const RefResolver&) {
        checkSoundClip(t);
        v.name = t;
    }
    static std::string toText(const SoundClip& v) { return v.name; }
};

} // namespace hb
