#pragma once
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_lookup.hpp"

namespace hb {

class Label;
class Trailer;

// A short message when the trailer hitches ("TRAILER HITCHED"), and when the truck has
// stopped with its fifth wheel close under the kingpin but the trailer did not hitch
// (too far off to the side, or not far enough under), saying what to do about it.
class HitchNotice : public Component {
  public:
    Ref<GameObject> panel;
    Ref<Label> text;
    float showFor = 2.5f;      // seconds
    float nearDistance = 2.0f; // fifth wheel to kingpin, metres, that counts as trying
    float stoppedFor = 1.0f;   // seconds at rest near the kingpin before saying it refused

    static void describe(Schema<HitchNotice>& s);
    void update() override;

    const std::string& message() const { return message_; }

  private:
    void say(const std::string& message);
    Ref<Trailer> hitched_;
    Ref<Trailer> trailer_;
    SceneLookup<Trailer> trailers_;
    double nextTrailerLook_ = 0.0;
    std::string message_;
    double shownAt_ = -1.0;
    double stoppedSince_ = -1.0;
    bool refusedSaid_ = false;
};

} // namespace hb
