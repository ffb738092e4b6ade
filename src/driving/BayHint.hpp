#pragma once
#include "platform/engine/game_object.hpp"

namespace hb {

class Label;

// With the truck partly in the bay (an end's sensor sees it, not all four corners do),
// says which way it still has to go: further forward, further back, or straighter. The
// front and back badges only tell that an end is in; this tells why nothing counts yet.
// Once the truck has left the bay altogether, the badges it earned there go too.
class BayHint : public Component {
  public:
    Ref<GameObject> panel;
    Ref<Label> text;
    Ref<GameObject> frontBadge; // optional
    Ref<GameObject> backBadge;  // optional
    float delay = 1.0f; // seconds partly in before it speaks, so driving through stays quiet

    static void describe(Schema<BayHint>& s);
    void update() override;

  private:
    void show(const char* message);
    double partlySince_ = -1.0;
};

} // namespace hb
