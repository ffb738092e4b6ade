#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

class MeshRenderer;

// A skid mark: a dark strip on the ground along the path its object has taken. Spawned
// at a sliding wheel and moved with it; once it stops growing it fades over `fadeTime`
// and removes itself. At most `maxAlive` marks exist at once: a new one retires the
// oldest, so a long drift session cannot fill the scene.
//
// The strip is drawn by `ribbon` (a MeshRenderer on a child object), which the mark
// moves to the scene's top level when it starts, so that the strip stays in world space
// while the mark itself travels with the wheel.
class SkidTrail : public Component {
  public:
    Ref<GameObject> ribbon;
    float width = 0.35f;
    float minSpacing = 0.25f; // metres between recorded points
    float lifetime = 6.0f;    // seconds a finished mark stays at full strength
    float fadeTime = 2.0f;
    float lift = 0.02f; // above the ground, so the strip does not flicker
    int maxPoints = 256;
    static inline int maxAlive = 48;

    static void describe(Schema<SkidTrail>& s);

    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

    size_t pointCount() const { return points_.size(); }
    // Whether the ribbon's strip lags behind the points (built only where GL can draw it).
    bool ribbonStale() const { return ribbonStale_; }
    // Marks alive now, in every scene (the cap counts these).
    static int aliveCount();

  private:
    void record();
    void refreshRibbon();
    void rebuild();
    void setAlpha(float a);
    std::vector<glm::vec3> points_;
    bool ribbonStale_ = false;
    double lastGrowth_ = 0.0;
    float alpha_ = 1.0f;
    float baseAlpha_ = 1.0f;
};

} // namespace hb
