/*
 * Cuts text into lines and settles the size they are drawn at. layoutText picks a font, lets
 * breakLines cut the text and measures each line with lineWidth; when shrinking, it repeats this
 * at smaller sizes. A TextLine points into the caller's text and copies nothing, so that text must
 * outlive the layout.
 */
#include "platform/ui/ui_text_lines.hpp"

#include <algorithm>

#include <imgui.h>

#include "platform/ui/ui_fonts.hpp"

namespace hb {

// An empty text still yields one empty line, and a closing '\n' adds one: "a\n" gives two lines.
std::vector<TextLine> breakLines(const ImFont& font, float pixels, std::string_view s,
                                 float width) {
    std::vector<TextLine> lines;
    const float fontScale = pixels / font.FontSize;
    const char* const end = s.data() + s.size();
    auto add = [&lines](const char* b, const char* e) {
        while (e > b && e[-1] == ' ')
            --e;
        lines.push_back({b, e});
    };
    for (const char* p = s.data();;) {
        const char* nl = std::find(p, end, '\n');
        if (width <= 0.0f || p == nl) {
            add(p, nl);
        } else {
            for (const char* q = p; q < nl;) {
                const char* e = font.CalcWordWrapPositionA(fontScale, q, nl, width);
                if (e <= q) { // a single character wider than the box: take it anyway
                    // Taking at least one byte guarantees progress, and taking the continuation
                    // bytes with it keeps a UTF-8 character whole.
                    e = q + 1;
                    while (e < nl && (static_cast<unsigned char>(*e) & 0xc0) == 0x80)
                        ++e;
                }
                add(q, e);
                q = e;
                // Blanks at a break are skipped so that the next line does not start indented;
                // those that open a paragraph are kept.
                while (q < nl && *q == ' ')
                    ++q;
            }
        }
        if (nl == end)
            break;
        p = nl + 1;
    }
    return lines;
}

float lineWidth(const ImFont& font, float pixels, TextLine line) {
    // The huge maximum width and the wrap width of 0 make ImGui measure the line in one piece.
    return font.CalcTextSizeA(pixels, 1e9f, 0.0f, line.begin, line.end).x;
}

bool TextLayout::fits(glm::vec2 box) const {
    constexpr float kRounding = 1.0f;
    return widest <= box.x + kRounding &&
           pixels * static_cast<float>(lines.size()) <= box.y + kRounding;
}

TextLayout layoutText(const UiFonts& fonts, bool bold, std::string_view s, glm::vec2 box,
                      float pixels, bool wrap, bool shrink) {
    const float smallest = pixels / 3.0f;
    // A text that shrinks keeps to its own lines: an amount or a name broken in two reads
    // worse than the same line a little smaller.
    if (shrink)
        wrap = false;
    TextLayout t;
    for (;;) {
        t.pixels = pixels;
        // The font is picked anew on each pass because the choice takes the size as input.
        t.font = fonts.pick(bold ? UiFonts::Bold : UiFonts::Regular, pixels);
        t.lines = breakLines(*t.font, pixels, s, wrap ? box.x : 0.0f);
        t.widest = 0.0f;
        for (TextLine line : t.lines)
            t.widest = std::max(t.widest, lineWidth(*t.font, pixels, line));
        // Each pass takes off 8%: from 30 pixels the sizes run 27.6, 25.4 and so on, and stop
        // before falling below 10. The last layout is returned even if it still does not fit.
        if (!shrink || t.fits(box) || pixels * 0.92f < smallest)
            return t;
        pixels *= 0.92f;
    }
}

} // namespace hb
