#pragma once
#include <string>
#include <vector>

namespace hb {

// The window sizes the settings menu offers, in drop-down order.
struct ResolutionChoice {
    int width;
    int height;
};
const std::vector<ResolutionChoice>& resolutionChoices();
// "1280 x 720" and so on, in the same order.
std::vector<std::string> resolutionOptionTexts();
// Applies the choice at `index` to the window (or the offscreen screen). False, and
// nothing changed, for an index outside the list (a damaged save).
bool applyResolution(int index);

} // namespace hb
