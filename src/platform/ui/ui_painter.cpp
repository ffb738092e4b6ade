/*
 * Turns widgets into filled shapes, outlines and text in an ImGui draw list. paint() hands over to
 * the widget's own paint(), which can call back into one of the looks here; a look reads the
 * widget's rectangle and colour, asks the shared UiInteraction what is pressed, focused or open,
 * and draws from back to front. The looks share the colour helpers, roundRect() and text(), and
 * take their lengths from the rectangle or the canvas scale. An open drop-down list is painted by
 * a separate call, which has to come after the widgets for the list to cover them.
 */
#include "platform/ui/ui_painter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <imgui.h>

#include "platform/ui/ui_fonts.hpp"
#include "platform/ui/ui_icons.hpp"
#include "platform/ui/ui_interaction.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/ui/ui_text_lines.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
// Closed controls swap in their own alpha when they use these, through withAlpha or stateColour,
// so a half-transparent control fades as a whole.
const glm::vec4 kAccent{0.16f, 0.58f, 0.96f, 1};
const glm::vec4 kOnGreen{0.27f, 0.78f, 0.40f, 1};
const glm::vec4 kTrackGrey{0.62f, 0.65f, 0.70f, 1};
const glm::vec4 kInk{0.13f, 0.15f, 0.18f, 1};
const glm::vec4 kBorder{0.72f, 0.75f, 0.79f, 1};

// Clamping first keeps a channel from spilling into its neighbour when packed; adding 0.5 rounds
// to nearest, so 0.5 becomes 128.
ImU32 u32(glm::vec4 c) {
    c = glm::clamp(c, 0.0f, 1.0f);
    return IM_COL32(static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                    static_cast<int>(c.b * 255 + 0.5f), static_cast<int>(c.a * 255 + 0.5f));
}
ImVec2 v(glm::vec2 p) {
    return {p.x, p.y};
}
glm::vec4 shade(glm::vec4 c, float f) {
    return {glm::vec3(c) * f, c.a};
}
glm::vec4 withAlpha(glm::vec4 c, float a) {
    return {glm::vec3(c), a};
}
// Alpha is left out on purpose of the test: a faded white control still counts as white.
bool plainWhite(glm::vec4 c) {
    return c.r > 0.97f && c.g > 0.97f && c.b > 0.97f;
}
// A control left white shows its state in the given colour instead.
glm::vec4 stateColour(glm::vec4 c, glm::vec4 fallback) {
    // Colours usually arrive here after look(), which turns the white of an unusable control into
    // 0.78 grey. That is no longer plain white, so such a control shows the grey and not the
    // fallback.
    return plainWhite(c) ? withAlpha(fallback, c.a) : c;
}
// Picks white or dark text by the background's brightness. kAccent comes to about 0.50, below 0.6,
// and gets white; a background under 0.4 alpha gets white whatever its colour, since what lies
// behind it shows through.
glm::vec4 inkOn(glm::vec4 bg) {
    const float lum = 0.299f * bg.r + 0.587f * bg.g + 0.114f * bg.b;
    return bg.a < 0.4f || lum < 0.6f ? glm::vec4(1) : kInk;
}
// How a control that cannot be used looks: greyed and half see-through.
glm::vec4 look(const Control& w, glm::vec4 c) {
    return w.usable() ? c : c * glm::vec4(0.78f, 0.78f, 0.78f, 0.5f);
}
bool finite(const ScreenRect& r) {
    return std::isfinite(r.min.x) && std::isfinite(r.min.y) && std::isfinite(r.max.x) &&
           std::isfinite(r.max.y);
}
ScreenRect inset(const ScreenRect& r, glm::vec2 by) {
    return {r.min + by, r.max - by};
}
// button() and label() both use this height, which keeps a caption lined up with the face. A
// button 100 px high has a lip of 7 px; below about 29 px the minimum of 2 applies.
float buttonLip(float height) {
    return std::max(2.0f, height * 0.07f);
}
float buttonRounding(const ScreenRect& r) {
    return std::min(r.size().x, r.size().y) * 0.24f;
}
} // namespace

// The painter keeps references to the draw list, fonts and interaction, so they must outlive it.
// The scale is worked out once from the window size; another size needs another painter.
UiPainter::UiPainter(ImDrawList& dl, const UiFonts& fonts, glm::vec2 window, UiInteraction& ui,
                     double time)
    : dl_(dl), fonts_(fonts), window_(window), scale_(Widget::canvasScale(window)), ui_(ui),
      time_(time) {}

void UiPainter::roundRect(const ScreenRect& r, float rounding, glm::vec4 colour) {
    if (colour.a <= 0.0f)
        return;
    // Half the shorter side is the roundest a rectangle can get, so callers may ask for more and
    // get a pill or a circle.
    rounding = std::clamp(rounding, 0.0f, std::min(r.size().x, r.size().y) * 0.5f);
    dl_.AddRectFilled(v(r.min), v(r.max), u32(colour), rounding);
}

// Must be called before the shape it belongs to, which then covers all but the lower edge. At
// scale 1 the top moves down 2 px and the bottom 5 px. The alpha is a strength and may exceed 1:
// the open list passes 1.6, giving 0.35.
void UiPainter::shadow(const ScreenRect& r, float rounding, float alpha) {
    const glm::vec2 drop(0.0f, std::max(1.5f, 5.0f * scale_));
    roundRect({r.min + drop * 0.4f, r.max + drop}, rounding, {0, 0, 0, alpha * 0.22f});
}

void UiPainter::text(std::string_view s, const ScreenRect& r, float pixels, bool bold,
                     int alignment, glm::vec4 colour, bool wrap, bool withShadow, bool shrink) {
    // Written as a negated comparison so that a NaN size is turned away as well.
    if (s.empty() || colour.a <= 0.0f || !(pixels >= 1.0f))
        return;
    pixels = std::min(pixels, 1000.0f);
    // The layout may settle on another size than the one asked for, so the font and pixel size
    // used from here on are the ones it returns.
    const TextLayout layout = layoutText(fonts_, bold, s, r.size(), pixels, wrap, shrink);
    ImFont* font = layout.font;
    pixels = layout.pixels;
    const float lineHeight = pixels;
    // The block of lines is centred as a whole: three lines of 20 px in a rectangle from 0 to 100
    // start at 20. Text too tall for the rectangle sticks out equally above and below.
    float y =
        (r.min.y + r.max.y) * 0.5f - lineHeight * static_cast<float>(layout.lines.size()) * 0.5f;
    const float drop = std::max(1.0f, 2.0f * scale_);
    for (TextLine line : layout.lines) {
        const float w = lineWidth(*font, pixels, line);
        float x = r.min.x;
        if (alignment == 1)
            x = (r.min.x + r.max.x - w) * 0.5f;
        else if (alignment == 2)
            x = r.max.x - w;
        // Whole-pixel positions keep the glyphs sharp.
        const ImVec2 at(std::floor(x), std::floor(y));
        if (withShadow)
            dl_.AddText(font, pixels, {at.x + drop, at.y + drop}, u32({0, 0, 0, colour.a * 0.35f}),
                        line.begin, line.end);
        dl_.AddText(font, pixels, at, u32(colour), line.begin, line.end);
        y += lineHeight;
    }
}

void UiPainter::paint(Widget& w) {
    // The looks do not check their rectangles themselves, so calling one without going through
    // here skips this test.
    if (finite(w.screenRect(window_)))
        w.paint(*this);
}

void UiPainter::panel(const Panel& p) {
    roundRect(p.screenRect(window_), p.cornerRadius * scale_, p.color);
}

void UiPainter::image(const Image& i) {
    const ScreenRect r = i.screenRect(window_);
    const float turn = i.transform().localEulerAngles().z;
    // The turn applies to sprites alone; the rectangle drawn as a fallback stays upright.
    if (!i.sprite.empty() && drawSprite(dl_, i.sprite, r, turn, i.color, &fonts_))
        return;
    roundRect(r, i.cornerRadius * scale_, i.color); // no sprite, or one we do not draw
}

// At rest the darker full rectangle shows as a lip under a shorter face; pressed, the lip and
// shadow go and the face moves down. For a height of 100 the face spans 0 to 93 at rest and 4.2 to
// 100 when pressed.
void UiPainter::button(const Button& b) {
    const ScreenRect r = b.screenRect(window_);
    const glm::vec4 c = look(b, b.color);
    const bool down = b.held() || ui_.isPressed(b);
    const float rounding = buttonRounding(r), lip = buttonLip(r.size().y);
    ScreenRect face = r;
    if (c.a > 0.0f) {
        if (down) {
            face.min.y += lip * 0.6f;
            roundRect(face, rounding, shade(c, 0.86f));
        } else {
            shadow(r, rounding, c.a);
            roundRect(r, rounding, shade(c, 0.74f)); // the lip below the face
            face.max.y -= lip;
            roundRect(face, rounding, c);
            // A soft sheen on the upper half.
            const ScreenRect top{face.min, {face.max.x, (face.min.y + face.max.y) * 0.5f}};
            dl_.AddRectFilled(v(top.min), v(top.max), u32({1, 1, 1, 0.12f * c.a}), rounding,
                              ImDrawFlags_RoundCornersTop);
        }
    } else if (down) {
        // A fully transparent button draws no face, but its sprite still moves down as a sign of
        // the press.
        face.min.y += lip * 0.6f;
    }
    if (!b.sprite.empty()) {
        // The sprite keeps a margin inside a visible face and fills the whole rectangle when there
        // is none.
        const float pad = std::min(face.size().x, face.size().y) * (c.a > 0.0f ? 0.18f : 0.0f);
        drawSprite(dl_, b.sprite, inset(face, glm::vec2(pad)), 0.0f,
                   b.usable() ? glm::vec4(1) : glm::vec4(0.78f, 0.78f, 0.78f, 0.5f), &fonts_);
    }
}

void UiPainter::toggle(const Toggle& t) {
    const ScreenRect r = t.screenRect(window_);
    const glm::vec4 c = look(t, t.color);
    const float h = r.size().y;
    // The shape follows from the proportions: 40 by 40 is a check box, 80 by 40 a switch.
    if (r.size().x < h * 1.4f) { // square: a check box
        roundRect(r, h * 0.2f, {1, 1, 1, c.a});
        dl_.AddRect(v(r.min), v(r.max), u32(withAlpha(kBorder, c.a)), h * 0.2f, 0,
                    std::max(1.5f, 3.0f * scale_));
        if (t.isOn) {
            const glm::vec2 p = r.min, s = r.size();
            const ImVec2 tick[] = {v(p + s * glm::vec2(0.24f, 0.52f)),
                                   v(p + s * glm::vec2(0.43f, 0.7f)),
                                   v(p + s * glm::vec2(0.77f, 0.3f))};
            dl_.AddPolyline(tick, 3, u32(stateColour(c, kOnGreen)), 0, std::max(2.0f, h * 0.13f));
        }
        return;
    }
    // The switch sits at the left and is at most 1.85 times as wide as high, so an 80 by 40 toggle
    // draws a 74 px pill. The knob's centre is then 20 px from either end, with a 4 px rim around
    // it.
    const ScreenRect pill{r.min, {r.min.x + std::min(r.size().x, h * 1.85f), r.max.y}};
    shadow(pill, h * 0.5f, c.a * 0.6f);
    roundRect(pill, h * 0.5f, t.isOn ? stateColour(c, kOnGreen) : withAlpha(kTrackGrey, c.a));
    const float knob = h * 0.4f;
    const float x = t.isOn ? pill.max.x - h * 0.5f : pill.min.x + h * 0.5f;
    const ImVec2 centre(x, (r.min.y + r.max.y) * 0.5f);
    dl_.AddCircleFilled({centre.x, centre.y + h * 0.04f}, knob, u32({0, 0, 0, 0.18f * c.a}));
    dl_.AddCircleFilled(centre, knob, u32({1, 1, 1, c.a}));
}

void UiPainter::slider(const Slider& s) {
    const ScreenRect r = s.screenRect(window_);
    const glm::vec4 c = look(s, s.color);
    const float h = r.size().y, cy = (r.min.y + r.max.y) * 0.5f;
    const float knob = h * 0.5f;
    const float thick = std::max(3.0f, h * 0.28f);
    // The knob's centre stops half a height short of both ends so that it stays inside the
    // rectangle. For 300 by 40 it travels from 20 to 280, and a fraction of 0.25 puts it at 85.
    const float x0 = r.min.x + knob, x1 = r.max.x - knob;
    const float kx = x0 + (x1 - x0) * s.fraction();
    roundRect({{r.min.x, cy - thick * 0.5f}, {r.max.x, cy + thick * 0.5f}}, thick * 0.5f,
              withAlpha(kTrackGrey, c.a * 0.8f));
    roundRect({{r.min.x, cy - thick * 0.5f}, {kx, cy + thick * 0.5f}}, thick * 0.5f,
              stateColour(c, kAccent));
    const bool down = ui_.isPressed(s);
    dl_.AddCircleFilled({kx, cy + h * 0.05f}, knob * 0.9f, u32({0, 0, 0, 0.2f * c.a}));
    dl_.AddCircleFilled({kx, cy}, knob * (down ? 0.95f : 0.88f), u32({1, 1, 1, c.a}));
    dl_.AddCircle({kx, cy}, knob * (down ? 0.95f : 0.88f),
                  u32(down ? stateColour(c, kAccent) : withAlpha(kBorder, c.a)), 0,
                  std::max(1.0f, 2.0f * scale_));
}

void UiPainter::dropdown(const Dropdown& d) {
    const ScreenRect r = d.screenRect(window_);
    const glm::vec4 c = look(d, d.color);
    const float h = r.size().y, rounding = std::min(h * 0.22f, 16.0f * scale_);
    const bool open = ui_.openDropdown() == &d;
    shadow(r, rounding, c.a * 0.7f);
    roundRect(r, rounding, ui_.isPressed(d) ? shade(c, 0.92f) : c);
    dl_.AddRect(v(r.min), v(r.max), u32(open ? withAlpha(kAccent, c.a) : withAlpha(kBorder, c.a)),
                rounding, 0, std::max(1.0f, (open ? 3.0f : 2.0f) * scale_));
    const float pad = h * 0.3f;
    // A square as wide as the control is high stays free at the right for the arrow.
    const ScreenRect caption{{r.min.x + pad, r.min.y}, {r.max.x - h, r.max.y}};
    text(d.captionText(), caption, std::clamp(h * 0.45f, 10.0f, 200.0f), false, 0,
         withAlpha(inkOn(c), c.a), false);
    const glm::vec2 mid(r.max.x - h * 0.5f, (r.min.y + r.max.y) * 0.5f);
    // y grows downwards, so a direction of 1 puts the tip below the base, and -1 flips the arrow
    // to point up while the list is open.
    const float a = h * 0.14f, dir = open ? -1.0f : 1.0f;
    dl_.AddTriangleFilled(v(mid + glm::vec2(-a, -a * 0.5f * dir)),
                          v(mid + glm::vec2(a, -a * 0.5f * dir)),
                          v(mid + glm::vec2(0, a * 0.6f * dir)), u32(withAlpha(inkOn(c), c.a)));
}

void UiPainter::paintOpenList(Dropdown& d) {
    const std::vector<ScreenRect> rows = dropdownListRows(d, window_);
    if (rows.empty())
        return;
    // Relies on the rows being ordered from top to bottom, whether the list hangs below the
    // control or stands above it.
    const ScreenRect box{rows.front().min, rows.back().max};
    const float rounding = std::min(d.screenRect(window_).size().y * 0.22f, 16.0f * scale_);
    const glm::vec4 bg{1, 1, 1, 1};
    shadow(box, rounding, 1.6f);
    roundRect(box, rounding, bg);
    const int pressed = ui_.pressedRow();
    for (size_t i = 0; i < rows.size(); ++i) {
        const ScreenRect& row = rows[i];
        const int index = static_cast<int>(i);
        // With no row pressed the index is -1 and matches nothing. A pressed row gets the stronger
        // tint even if it is also the chosen one. The end rows round their outer corners to follow
        // the box, and a single row rounds all four.
        if (index == pressed || index == d.value) {
            const ImDrawFlags corners = (i == 0 ? ImDrawFlags_RoundCornersTop : 0) |
                                        (i + 1 == rows.size() ? ImDrawFlags_RoundCornersBottom : 0);
            dl_.AddRectFilled(
                v(row.min), v(row.max),
                u32(withAlpha(stateColour(d.color, kAccent), index == pressed ? 0.4f : 0.16f)),
                corners ? rounding : 0.0f, corners ? corners : ImDrawFlags_RoundCornersNone);
        }
        if (i > 0)
            dl_.AddLine(v(row.min), {row.max.x, row.min.y}, u32({0, 0, 0, 0.08f}),
                        std::max(1.0f, scale_));
        // Rows can be taller than the control; taking the smaller height keeps their text no
        // larger than the caption. Row i shows option i, so there must not be more rows than
        // options.
        const float h = std::min(row.size().y, d.screenRect(window_).size().y);
        text(d.options[i], {{row.min.x + h * 0.3f, row.min.y}, {row.max.x - h * 0.3f, row.max.y}},
             std::clamp(h * 0.45f, 10.0f, 200.0f), index == d.value, 0, kInk, false);
    }
}

void UiPainter::inputField(InputField& f) {
    const ScreenRect r = f.screenRect(window_);
    const glm::vec4 c = look(f, f.color);
    const float h = r.size().y, rounding = std::min(h * 0.2f, 14.0f * scale_);
    const bool focused = ui_.focusedField() == &f;
    roundRect(r, rounding, c);
    dl_.AddRect(v(r.min), v(r.max),
                u32(focused ? withAlpha(kAccent, c.a) : withAlpha(kBorder, c.a)), rounding, 0,
                std::max(1.0f, (focused ? 3.0f : 2.0f) * scale_));
    const float pad = std::max(4.0f, h * 0.25f);
    const ScreenRect inner{{r.min.x + pad, r.min.y}, {r.max.x - pad, r.max.y}};
    if (inner.size().x <= 0.0f)
        return;
    const float pixels = std::clamp(f.fontSize * scale_, 1.0f, 1000.0f);
    const glm::vec4 ink = withAlpha(inkOn(c), c.a);
    // Focus hides the placeholder even while the field is empty, leaving just the caret.
    if (f.text.empty() && !focused) {
        text(f.placeholder, inner, pixels, false, 0, withAlpha(ink, c.a * 0.45f), false);
        return;
    }
    ImFont* font = fonts_.pick(UiFonts::Regular, pixels);
    const float width =
        font->CalcTextSizeA(pixels, 1e9f, 0.0f, f.text.data(), f.text.data() + f.text.size()).x;
    // The scroll below reserves two caret widths, one as a gap and one for the caret. With 200 px
    // of room, text 250 px wide and a 2.5 px caret, it is 55, and the caret ends just inside the
    // right edge.
    const float caretWidth = std::max(1.5f, 2.5f * scale_);
    // While typing, the end of a long text stays in view.
    const float scroll = focused ? std::max(0.0f, width + caretWidth * 2 - inner.size().x) : 0.0f;
    // Without the clip, scrolled text would run over the border and beyond the field. Each path
    // from here must reach the matching pop, or later widgets are clipped too.
    dl_.PushClipRect(v(inner.min), v(inner.max), true);
    text(f.text,
         {{inner.min.x - scroll, inner.min.y}, {inner.min.x - scroll + width + 1, inner.max.y}},
         pixels, false, 0, ink, false);
    // The caret shows for the first 0.6 of each second, as in the console.
    if (focused && std::fmod(time_, 1.0) < 0.6) {
        const float x = std::floor(inner.min.x - scroll + width + caretWidth);
        const float cy = (r.min.y + r.max.y) * 0.5f;
        dl_.AddRectFilled({x, cy - pixels * 0.5f}, {x + caretWidth, cy + pixels * 0.5f},
                          u32(withAlpha(kAccent, c.a)));
    }
    dl_.PopClipRect();
}

void UiPainter::label(const Label& l) {
    ScreenRect r = l.screenRect(window_);
    // A caption sits on its button's face, which sinks while pressed.
    if (Transform* parent = l.transform().parent())
        if (auto* b = parent->gameObject().getComponent<Button>(); b && b->color.a > 0.0f) {
            // Has to be the same test as in button(), or the caption and the face would move
            // apart.
            const bool down = b->held() || ui_.isPressed(*b);
            // These factors follow the middle of the face. For a button 100 high with a lip of 7,
            // the face is centred at 46.5 at rest, 3.5 above the middle, and at 52.1 when pressed,
            // 2.1 below it.
            const float shift = buttonLip(b->screenRect(window_).size().y) * (down ? 0.3f : -0.5f);
            r.min.y += shift;
            r.max.y += shift;
        }
    // Light text gets a drop shadow to stand out from bright backgrounds; dark text goes without,
    // as a dark shadow would only blur it.
    const float lum = 0.299f * l.color.r + 0.587f * l.color.g + 0.114f * l.color.b;
    text(l.shownText(), r, l.fontSize * scale_, l.bold, l.alignment, l.color, true, lum > 0.7f,
         l.shrinkToFit);
}

} // namespace hb
