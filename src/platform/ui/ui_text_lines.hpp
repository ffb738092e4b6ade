#pragma once
// Where a text breaks into lines and how large it is drawn: the painter draws by it and
// the text-fit check measures by it, so that what is checked is what is drawn.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

struct ImFont;

namespace hb {

class UiFonts;

struct TextLine {
    const char* begin;
    const char* end; // the blanks that end a wrapped line are left out
};

// At every '\n', and where `width` > 0, wherever the next word would run past it; a
// single word wider than `width` breaks where it must.
std::vector<TextLine> breakLines(const ImFont& font, float pixels, std::string_view s, float width);

float lineWidth(const ImFont& font, float pixels, TextLine line);

struct TextLayout {
    ImFont* font = nullptr;
    float pixels = 0.0f; // the height of a line
    std::vector<TextLine> lines;
    float widest = 0.0f;
    bool fits(glm::vec2 box) const;
};

// `s` at `pixels` in a box of `box` pixels, wrapped at its width when `wrap` is set. With
// `shrink`, the text is not wrapped but drawn smaller until it fits (or reaches a third of
// its size): for texts that grow at run time, such as amounts and names.
TextLayout layoutText(const UiFonts& fonts, bool bold, std::string_view s, glm::vec2 box,
                      float pixels, bool wrap, bool shrink);

} // namespace hb
