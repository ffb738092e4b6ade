#pragma once
#include "platform/input/touch.hpp"

#include <span>
#include <vector>

namespace hb {

// Turns down / move / up events into per-frame touches with phases. A touch that ends
// is reported once as Ended and dropped on the next frame; one that begins and ends
// inside a single frame is reported Began, then Ended on the following frame, so no
// tap goes unseen. Touches are listed in the order they began.
class TouchTracker {
  public:
    void beginFrame();
    void down(int id, glm::vec2 position);
    void move(int id, glm::vec2 position);
    void up(int id);
    // Computes this frame's list; call after the frame's events.
    void finishFrame();

    std::span<const Touch> touches() const { return list_; }
    // True while the id is down (and not yet released).
    bool active(int id) const;
    void clear();

  private:
    struct Track {
        int id;
        glm::vec2 position;
        glm::vec2 framePosition; // where it was when the frame began
        bool began;
        bool ending;
        TouchPhase reported;
    };
    Track* find(int id);
    const Track* find(int id) const;

    std::vector<Track> tracks_;
    std::vector<Touch> list_;
};

} // namespace hb
