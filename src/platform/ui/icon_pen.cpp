/*
 * Draws icon shapes and text into an ImGui draw list from coordinates relative to a centre and a
 * radius. Points are rotated, scaled and moved to the screen by at, and colours are tinted and
 * packed by col, so callers stay in icon units. Rectangles become point lists that go to fill or
 * outline, and a fan is made of filled triangles plus an outline.
 */
#include "platform/ui/icon_pen.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_fonts.hpp"

namespace hb {

namespace {
constexpr float kPi = 3.14159265358979f;
}

// Sine and cosine are worked out once here because at needs them for each point.
IconPen::IconPen(ImDrawList& dl, glm::vec2 centre, float radius, float degrees, glm::vec4 tint,
                 const UiFonts* fonts)
    : dl_(dl), centre_(centre), radius_(radius), cos_(std::cos(degrees * kPi / 180.0f)),
      sin_(std::sin(degrees * kPi / 180.0f)), tint_(tint), fonts_(fonts) {}

// With 90 degrees, radius 10 and centre (50, 50), the point (1, 0) turns to (0, -1) and lands at
// (50, 40), straight above the centre.
ImVec2 IconPen::at(glm::vec2 p) const {
    // Counter-clockwise on a y-down screen.
    const glm::vec2 r(p.x * cos_ + p.y * sin_, -p.x * sin_ + p.y * cos_);
    const glm::vec2 s = centre_ + r * radius_;
    return {s.x, s.y};
}

ImU32 IconPen::col(glm::vec4 c) const {
    // The tint scales alpha as well as colour. Clamping keeps each channel within a byte, and
    // adding 0.5 rounds to nearest: 0.5 becomes 128.
    const glm::vec4 v = glm::clamp(c * tint_, 0.0f, 1.0f);
    return IM_COL32(static_cast<int>(v.r * 255 + 0.5f), static_cast<int>(v.g * 255 + 0.5f),
                    static_cast<int>(v.b * 255 + 0.5f), static_cast<int>(v.a * 255 + 0.5f));
}

void IconPen::fill(std::vector<glm::vec2> points, glm::vec4 c) {
    // Fewer than three points enclose no area.
    if (points.size() < 3)
        return;
    std::vector<ImVec2> screen;
    screen.reserve(points.size());
    for (glm::vec2 p : points)
        screen.push_back(at(p));
    // This sum is twice the signed area, taken on the screen points so that it reflects the final
    // winding. With y pointing down a positive sum is clockwise: (0,0), (1,0), (1,1) gives 1.
    float area = 0;
    for (size_t i = 0; i < screen.size(); ++i) {
        const ImVec2 a = screen[i], b = screen[(i + 1) % screen.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // ImGui's anti-aliased fill wants clockwise points on the y-down screen.
    if (area < 0)
        std::reverse(screen.begin(), screen.end());
    dl_.AddConvexPolyFilled(screen.data(), static_cast<int>(screen.size()), col(c));
}

void IconPen::fan(glm::vec2 centre, const std::vector<glm::vec2>& rim, glm::vec4 c) {
    // Anti-aliased triangles would show their shared edges as faint seams: fill them hard
    // and smooth only the outer edge.
    const ImDrawListFlags flags = dl_.Flags;
    dl_.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    // One triangle per rim edge, the modulo joining the last point to the first. The rim may be
    // concave as long as each edge can be seen whole from the centre.
    for (size_t i = 0; i < rim.size(); ++i)
        fill({centre, rim[i], rim[(i + 1) % rim.size()]}, c);
    dl_.Flags = flags;
    // One over the radius is the icon length that scales to a single pixel; the test avoids
    // dividing by zero.
    if (radius_ > 0.0f)
        outline(rim, 1.0f / radius_, c);
}

std::vector<glm::vec2> IconPen::roundedRect(glm::vec2 lo, glm::vec2 hi, float rounding) {
    // Rounding stops at half the shorter side, where neighbouring arcs meet: a 2 by 1 rectangle
    // asked for 0.8 gets 0.5. hi must not lie below lo, since clamp needs an upper bound no
    // smaller than the lower.
    rounding = std::clamp(rounding, 0.0f, std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f);
    if (rounding <= 0.0f)
        return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    // Arc centres run top right, bottom right, bottom left, top left before any rotation. This
    // order has to match the start angles -90, 0, 90 and 180 used below.
    const glm::vec2 corners[] = {{hi.x - rounding, lo.y + rounding},
                                 {hi.x - rounding, hi.y - rounding},
                                 {lo.x + rounding, hi.y - rounding},
                                 {lo.x + rounding, lo.y + rounding}};
    std::vector<glm::vec2> out;
    constexpr int kSteps = 5;
    for (int k = 0; k < 4; ++k) {
        const float start = -90.0f + 90.0f * static_cast<float>(k);
        // Both ends of each quarter turn are included, giving 6 points a corner and 24 in all. The
        // straight sides come from joining one corner's last point to the next one's first.
        for (int i = 0; i <= kSteps; ++i) {
            const float a = (start + 90.0f * static_cast<float>(i) / kSteps) * kPi / 180.0f;
            out.push_back(corners[k] + rounding * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    return out;
}

void IconPen::rect(glm::vec2 lo, glm::vec2 hi, float rounding, glm::vec4 c) {
    fill(roundedRect(lo, hi, rounding), c);
}

void IconPen::rectOutline(glm::vec2 lo, glm::vec2 hi, float rounding, float thickness,
                          glm::vec4 c) {
    outline(roundedRect(lo, hi, rounding), thickness, c);
}

// The closed flag joins the last point to the first, so points must not repeat the first one.
void IconPen::outline(const std::vector<glm::vec2>& points, float thickness, glm::vec4 c) {
    std::vector<ImVec2> screen;
    for (glm::vec2 p : points)
        screen.push_back(at(p));
    dl_.AddPolyline(screen.data(), static_cast<int>(screen.size()), col(c), ImDrawFlags_Closed,
                    px(thickness));
}

void IconPen::disc(glm::vec2 c, float r, glm::vec4 colour) {
    dl_.AddCircleFilled(at(c), px(r), col(colour));
}

void IconPen::ring(glm::vec2 c, float r, float thickness, glm::vec4 colour) {
    // A segment count of 0 lets ImGui choose one to suit the radius.
    dl_.AddCircle(at(c), px(r), col(colour), 0, px(thickness));
}

void IconPen::arc(glm::vec2 c, float r, float from, float to, float thickness, glm::vec4 colour) {
    // About one segment for every 8 degrees, but at least 4: a 90 degree arc gets 11, a 20 degree
    // arc gets 4.
    const int steps = std::max(4, static_cast<int>(std::abs(to - from) / 8.0f));
    std::vector<ImVec2> screen;
    for (int i = 0; i <= steps; ++i) {
        // Angles are in degrees and grow clockwise on screen from the right, before the pen's own
        // rotation. to may be smaller than from, which only reverses the drawing direction.
        const float a = (from + (to - from) * static_cast<float>(i) / steps) * kPi / 180.0f;
        screen.push_back(at(c + r * glm::vec2(std::cos(a), std::sin(a))));
    }
    dl_.AddPolyline(screen.data(), static_cast<int>(screen.size()), col(colour), 0, px(thickness));
}

void IconPen::line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 c) {
    dl_.AddLine(at(a), at(b), col(c), px(thickness));
}

// Only the centre point follows the pen's rotation; the letters themselves stay upright.
void IconPen::text(std::string_view s, glm::vec2 c, float height, glm::vec4 colour) {
    if (!fonts_ || s.empty())
        return;
    const float size = px(height);
    ImFont* font = fonts_->pick(UiFonts::Bold, size);
    // The huge width limit and zero wrap width measure the text without cutting or wrapping it.
    // Both ends are passed because a string_view need not end in a null.
    const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, s.data(), s.data() + s.size());
    const ImVec2 mid = at(c);
    dl_.AddText(font, size, {mid.x - extent.x * 0.5f, mid.y - extent.y * 0.5f}, col(colour),
                s.data(), s.data() + s.size());
}

} // namespace hb
