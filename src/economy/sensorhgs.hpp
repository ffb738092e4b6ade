#pragma once
#include <vector>

#include "platform/engine/game_object.hpp"

namespace hb {

class AudioSource;
class Collider;
class Rigidbody;
class T_Money;

// A toll gate: charges 150 coins through the wallet each time a truck passes, once per
// truck however many of its colliders carry the "Player" tag, and sounds every time.
class sensorhgs : public Component {
  public:
    Ref<T_Money> para;
    Ref<AudioSource> ses;
    static void describe(Schema<sensorhgs>& s);

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    struct Inside {
        const void* vehicle; // its body, or the collider's object when it has none
        Ref<Collider> collider;
    };
    static const void* vehicleOf(Collider& c);
    std::vector<Inside> inside_;
};

} // namespace hb
