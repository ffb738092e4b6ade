#pragma once
#include <string_view>

#include <glm/glm.hpp>

struct ImDrawList;

namespace hb {

class UiFonts;
class ConsoleOverlay;

// The console across the top of the window: the last output lines and the line being
// typed, with a blinking caret.
void paintConsole(ImDrawList& dl, const UiFonts& fonts, glm::vec2 window,
                  const ConsoleOverlay& console, double time);

// The whole window while a scene loads: `text` and a progress bar (0..1).
void paintLoadingScreen(ImDrawList& dl, const UiFonts& fonts, glm::vec2 window, float progress,
                        std::string_view text);

// One line in a dark strip across the foot of the window, over everything else.
void paintNotice(ImDrawList& dl, const UiFonts& fonts, glm::vec2 window, std::string_view text);

} // namespace hb
