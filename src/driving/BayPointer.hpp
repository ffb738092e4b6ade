#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_lookup.hpp"

#include <string>

namespace hb {

class Label;
class Widget;

// An arrow on the screen's edge toward the bay, with the distance to it, while the bay
// is out of the camera's sight (behind it, or off the sides); hidden when the bay is in
// view or not yet revealed.
class BayPointer : public Component {
  public:
    Ref<GameObject> target;  // empty: the bay marking of the level's judge
    Ref<GameObject> arrow;   // an Image widget (an arrow sprite drawn pointing right)
    Ref<Label> distanceText; // optional
    float radius = 420.0f;   // canvas units from the screen centre
    float margin = 0.9f;     // of the screen's half size: nearer the edge counts as out of sight

    static void describe(Schema<BayPointer>& s);
    void lateUpdate() override;

    bool pointing() const { return pointing_; }

  private:
    GameObject* findTarget();
    void point(bool shown);
    bool pointing_ = false;
    ComponentLookup<Widget> arrowWidget_;
    // The distance last written and its text: made again only when the label would change.
    int shownMeters_ = -1;
    std::string shownText_;
};

} // namespace hb
