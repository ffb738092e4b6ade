/*
 * Keeps the held, down and up bits of each button, plus a list of the codes with an edge, so that
 * beginFrame clears just those. beginFrame has to run before the frame's presses and releases, or
 * it would wipe their edges.
 */
#include "platform/input/button_states.hpp"

namespace hb {

void ButtonStates::beginFrame() {
    for (int code : edges_)
        bits_[code] &= heldBit;
    edges_.clear();
}

void ButtonStates::markEdge(int code) {
    if (!(bits_[code] & (downBit | upBit)))
        edges_.push_back(code);
}

void ButtonStates::press(int code) {
    if (!valid(code) || (bits_[code] & heldBit))
        return;
    // Has to come before the bits change: markEdge lists a code only while it has no edge yet, so
    // called later it would skip the code and the down bit would outlive the frame.
    markEdge(code);
    bits_[code] |= heldBit | downBit;
}

void ButtonStates::release(int code) {
    if (!valid(code) || !(bits_[code] & heldBit))
        return;
    markEdge(code);
    bits_[code] = static_cast<std::uint8_t>((bits_[code] & ~heldBit) | upBit);
}

void ButtonStates::releaseAll() {
    for (int code = 0; code < button::count; ++code)
        release(code);
}

bool ButtonStates::anyHeld() const {
    for (auto b : bits_)
        if (b & heldBit)
            return true;
    return false;
}

bool ButtonStates::anyDown() const {
    for (auto b : bits_)
        if (b & downBit)
            return true;
    return false;
}

} // namespace hb
