#pragma once
#include "platform/input/button_codes.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace hb {

// Per-button frame bookkeeping: "down" and "up" are true only on the frame the change
// was applied; "held" is the level. A press and a release inside one frame give both
// down and up (and not held), so a quick tap is never lost.
class ButtonStates {
  public:
    // Forgets this frame's edges; held buttons stay held.
    void beginFrame();
    void press(int code);
    void release(int code);
    // Releases everything held (focus lost: no key may stay stuck).
    void releaseAll();

    bool held(int code) const { return valid(code) && (bits_[code] & heldBit); }
    bool down(int code) const { return valid(code) && (bits_[code] & downBit); }
    bool up(int code) const { return valid(code) && (bits_[code] & upBit); }
    bool anyHeld() const;
    bool anyDown() const;

  private:
    static constexpr std::uint8_t heldBit = 1, downBit = 2, upBit = 4;
    static bool valid(int code) { return code >= 0 && code < button::count; }
    void markEdge(int code);
    std::array<std::uint8_t, button::count> bits_{};
    // The codes whose down or up bit is set: a frame touches a few buttons, not all of them.
    std::vector<int> edges_;
};

} // namespace hb
