#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/widget.hpp"

struct ImDrawList;

namespace hb {

class UiFonts;

// Draws the named sprite as a vector icon in the largest square that fits `rect`,
// turned by `degrees` (counter-clockwise on screen) and tinted by `tint` (multiplied into
// the icon's own colours). False for an unknown name, and nothing is drawn.
// Sprites: wheel, pedal_gas, pedal_brake, handbrake, reverse_on, reverse_off, camera,
// pause, horn, coin, star, star_empty, lock, arrow_left, arrow_right, play, home, retry,
// next, garage.
bool drawSprite(ImDrawList& dl, std::string_view name, const ScreenRect& rect, float degrees,
                glm::vec4 tint, const UiFonts* fonts);
bool isKnownSprite(std::string_view name);

} // namespace hb
