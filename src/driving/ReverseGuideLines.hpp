#pragma once
#include "driving/reverse_path.hpp"
#include "platform/engine/game_object.hpp"

namespace hb {

class InputSystem;
class MeshRenderer;
class Trailer;
class VehicleController;

// Two lines on the ground behind the truck, or behind the trailer once one is hitched,
// showing where the back corners go if the player keeps reversing with the front wheels
// where they are now: they bend as the wheels turn, and end short where a trailer would
// fold up against its limit. Shown while the reverse gear is in or the truck rolls back.
// The lines are drawn by the MeshRenderer on `lines` (a child, hidden when not reversing),
// rebuilt every frame in that object's space.
class ReverseGuideLines : public Component {
  public:
    Ref<GameObject> lines;          // carries the MeshRenderer; shown only while reversing
    Ref<VehicleController> vehicle; // empty: the scene's player truck
    float length = 9.0f;            // metres of track drawn
    float lineWidth = 0.14f;
    float markEvery = 3.0f; // a cross mark every so many metres (0: none)
    float lift = 0.04f;     // above the ground, clear of the asphalt

    static void describe(Schema<ReverseGuideLines>& s);
    void lateUpdate() override;

    bool showing() const { return showing_; }
    // The tracks as last drawn, in ground coordinates (world x, world z).
    const GuideTracks& tracks() const { return tracks_; }

  private:
    VehicleController* findVehicle();
    bool reversing(VehicleController& v);
    RigShape measure(VehicleController& v, Trailer* t) const;
    void draw(float groundY);

    // The rig's shape, measured again only when the truck, its trailer or the scene's
    // objects change (wheels and colliders are found by walking the rig).
    struct MeasuredRig {
        const VehicleController* truck = nullptr;
        const Trailer* trailer = nullptr;
        uint64_t sceneStamp = 0;
        RigShape shape;
        float rearAxle = 0.0f;
    };
    const MeasuredRig& measured(VehicleController& v, Trailer* t);

    Ref<InputSystem> input_;
    GuideTracks tracks_;
    MeasuredRig measured_;
    bool showing_ = false;
};

} // namespace hb
