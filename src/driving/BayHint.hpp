#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class Label;

// What the HUD says about the truck in the bay, agreed in one place so that no two signs
// contradict each other or outlive what they claim:
// - With the truck partly in (an end's sensor sees it, not all four corners do), a message
//   says which way it still has to go: further forward, further back, or straighter.
// - An end's badge ("FRONT OK") shows exactly while that end of the bay is satisfied: its
//   marker inside and both its corners covered.
// - The end-line hints the bay's sensors raise as the truck reaches an end are only a first
//   sign: they go once a message or a badge speaks, and when both would show at once.
// It runs after the sensors and their timed hints, and has the last word each frame.
class BayHint : public Component {
  public:
    Ref<GameObject> panel;
    Ref<Label> text;
    Ref<GameObject> frontBadge; // optional
    Ref<GameObject> backBadge;  // optional
    Ref<GameObject> frontLine;  // optional: the front sensor's end-line hint
    Ref<GameObject> backLine;   // optional
    float delay = 1.0f;      // seconds partly in before it speaks, so driving through stays quiet
    float badgeDelay = 0.5f; // seconds an end holds before its badge shows

    static void describe(Schema<BayHint>& s);
    void lateUpdate() override;

  private:
    struct End {
        double since = -1.0; // when this end last became satisfied
        double lastSeen = -1.0;
    };
    const char* message(bool partly, bool front, bool back, double now);
    bool badge(End& end, bool satisfied, double now);
    void show(const char* message);
    double partlySince_ = -1.0;
    End front_, back_;
};

} // namespace hb
