#pragma once
#include <glm/vec2.hpp>

namespace hb {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen this frame. Positions are window pixels with the origin at
// the bottom-left corner (y grows upward, like "Mouse Y"); `deltaPosition` is the
// movement since the previous frame (zero on the frame the touch began).
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

} // namespace hb
