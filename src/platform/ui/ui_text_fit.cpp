/*
 * Works out where a label's text would land without drawing it. The constructor loads the fonts
 * into an atlas of its own; measure passes the label's text through layoutText and places the
 * resulting block of lines in the label's box. The two checks on TextFit then compare that ink
 * rectangle with a box.
 */
#include "platform/ui/ui_text_fit.hpp"

#include <algorithm>

#include <imgui.h>

#include "platform/ui/ui_text_lines.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
constexpr float kRounding = 1.0f;

bool inside(const ScreenRect& in, const ScreenRect& out) {
    return in.min.x >= out.min.x - kRounding && in.min.y >= out.min.y - kRounding &&
           in.max.x <= out.max.x + kRounding && in.max.y <= out.max.y + kRounding;
}
} // namespace

bool TextFit::fitsBox() const {
    return inside(ink, box);
}

bool TextFit::fitsIn(const ScreenRect& outer) const {
    return inside(ink, outer);
}

TextMeasurer::TextMeasurer() : atlas_(std::make_unique<ImFontAtlas>()) {
    fonts_.load(*atlas_, nullptr);
    // Glyph metrics exist only once the atlas is built, so this follows the loading and precedes
    // any measuring.
    atlas_->Build();
}

TextMeasurer::~TextMeasurer() = default;

TextFit TextMeasurer::measure(const Label& label, glm::vec2 window) const {
    TextFit fit;
    fit.box = label.screenRect(window);
    const std::string text = label.shownText();
    const float pixels = std::min(label.fontSize * Widget::canvasScale(window), 1000.0f);
    // Written as a negated comparison so that NaN is caught as well. The ink shrinks to the centre
    // of the box and lines stays 0.
    if (text.empty() || !(pixels >= 1.0f)) {
        fit.ink = {fit.box.min + fit.box.size() * 0.5f, fit.box.min + fit.box.size() * 0.5f};
        return fit;
    }
    const TextLayout layout =
        layoutText(fonts_, label.bold, text, fit.box.size(), pixels, true, label.shrinkToFit);
    const float widest = layout.widest;
    fit.lines = static_cast<int>(layout.lines.size());
    fit.scale = layout.pixels / pixels;
    const float height = layout.pixels * static_cast<float>(layout.lines.size());
    const glm::vec2 mid = fit.box.min + fit.box.size() * 0.5f;
    // Any alignment other than 0 or 2 is centred. For a box from x 100 to 300 and a widest line of
    // 80, left is 160 centred, 100 for 0 and 220 for 2.
    float left = mid.x - widest * 0.5f;
    if (label.alignment == 0)
        left = fit.box.min.x;
    else if (label.alignment == 2)
        left = fit.box.max.x - widest;
    fit.ink = {{left, mid.y - height * 0.5f}, {left + widest, mid.y + height * 0.5f}};
    return fit;
}

} // namespace hb
