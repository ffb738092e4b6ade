/*
 * Keeps each collider's handle at most once, so repeated enters, such as CornerSensor's stay
 * events, do not grow the list.
 */
#include "platform/kit/sensors/colliders_inside.hpp"

#include <algorithm>

#include "platform/physics/collider.hpp"

namespace hb {

void CollidersInside::enter(const Collider& c) {
    if (std::find(inside_.begin(), inside_.end(), c.handle()) == inside_.end())
        inside_.push_back(c.handle());
}

void CollidersInside::exit(const Collider& c) {
    std::erase(inside_, c.handle());
}

} // namespace hb
