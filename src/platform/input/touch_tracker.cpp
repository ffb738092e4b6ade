/*
 * Keeps one track per touch and turns it into a phase once per frame. The order matters:
 * beginFrame() drops finished tracks and notes starting positions, the events then change the
 * tracks, and finishFrame() rebuilds the list that touches() shows. Until then the list still
 * holds the previous frame.
 */
#include "platform/input/touch_tracker.hpp"

#include <algorithm>

namespace hb {

TouchTracker::Track* TouchTracker::find(int id) {
    for (auto& t : tracks_)
        if (t.id == id)
            return &t;
    return nullptr;
}

const TouchTracker::Track* TouchTracker::find(int id) const {
    return const_cast<TouchTracker*>(this)->find(id);
}

void TouchTracker::beginFrame() {
    // Goes by what was reported, not by `ending`, so a release that has not been shown yet
    // survives.
    std::erase_if(tracks_, [](const Track& t) { return t.reported == TouchPhase::Ended; });
    for (auto& t : tracks_) {
        t.framePosition = t.position;
        t.began = false;
    }
}

void TouchTracker::down(int id, glm::vec2 position) {
    if (Track* t = find(id)) {
        // Lifted and put down again within one frame: to the game it never left.
        t->ending = false;
        t->position = position;
        return;
    }
    tracks_.push_back({id, position, position, true, false, TouchPhase::Began});
}

void TouchTracker::move(int id, glm::vec2 position) {
    if (Track* t = find(id); t && !t->ending)
        t->position = position;
}

void TouchTracker::up(int id) {
    if (Track* t = find(id))
        t->ending = true;
}

void TouchTracker::finishFrame() {
    list_.clear();
    for (auto& t : tracks_) {
        glm::vec2 delta = t.position - t.framePosition;
        // Tested before `ending`, so a tap within one frame reads Began; beginFrame() clears only
        // `began`, and Ended follows.
        if (t.began) {
            t.reported = TouchPhase::Began;
            delta = glm::vec2(0.0f);
        } else if (t.ending) {
            t.reported = TouchPhase::Ended;
        } else {
            t.reported = delta == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        list_.push_back({t.id, t.position, delta, t.reported});
    }
}

// Turns false at up(), while the track itself stays until Ended has been reported.
bool TouchTracker::active(int id) const {
    const Track* t = find(id);
    return t && !t->ending;
}

void TouchTracker::clear() {
    tracks_.clear();
    list_.clear();
}

} // namespace hb
