#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/engine/routine.hpp"

namespace hb {

class CameraMove;

// Lets on-screen controls switch the orbit camera's dragging on and off.
class DragCamera : public Component {
  public:
    Ref<CameraMove> cm;

    static void describe(Schema<DragCamera>& s);
    void EnableDrag(bool state);
    void start() override;

  private:
    Routine findCamera();
};

} // namespace hb
