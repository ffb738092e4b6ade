#pragma once
#include <glm/vec2.hpp>

namespace hb {

// One queued change of the input state. Events from SDL and from code wait in a queue
// and are applied, in arrival order, at the start of the next frame.
struct InputEvent {
    enum class Kind {
        Button,     // code, down
        MouseTo,    // a = position; the delta follows from the previous position
        MouseBy,    // a = delta; the position follows unless the cursor is locked
        MouseSdl,   // a = position, b = delta, both measured by SDL
        Wheel,      // value = notches, positive away from the player
        TouchDown,  // id, a = position
        TouchMove,  // id, a = position
        TouchUp,    // id
        PadAxis,    // id = pad instance, code = axis, value
        ReleaseAll, // focus lost
    };
    Kind kind;
    int code = 0;
    int id = 0;
    bool down = false;
    glm::vec2 a{0.0f};
    glm::vec2 b{0.0f};
    float value = 0.0f;
    int delayFrames = 0; // applied this many frames later (a tap's release)
};

} // namespace hb
