#pragma once
// Whether a label's text fits where it is drawn, measured with the faces the interface
// draws with, at a given window size. No GL context is needed: only the glyph metrics.
#include <memory>

#include "platform/ui/ui_fonts.hpp"
#include "platform/ui/widget.hpp"

namespace hb {

class Label;

struct TextFit {
    ScreenRect box; // the label's rectangle
    ScreenRect ink; // where its lines are drawn: their widest extent and their height
    int lines = 0;
    float scale = 1.0f; // below 1 where a label that shrinks to fit had to
    // The lines stay inside the box (a pixel of rounding allowed).
    bool fitsBox() const;
    // ... and inside `outer`, the panel or button the label sits on.
    bool fitsIn(const ScreenRect& outer) const;
};

class TextMeasurer {
  public:
    TextMeasurer();
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;

    // The label's text as the player reads it (its format applied), wrapped as drawn.
    TextFit measure(const Label& label, glm::vec2 window) const;

  private:
    std::unique_ptr<ImFontAtlas> atlas_;
    UiFonts fonts_;
};

} // namespace hb
