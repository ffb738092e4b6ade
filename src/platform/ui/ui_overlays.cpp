/*
 * Paints the console, the loading screen and the notice strip straight into the draw list it is
 * given, with no widgets involved. The console sizes itself from the window height and does its
 * own clipping, while the other two build a short-lived UiPainter and multiply every length by its
 * scale. Nothing is kept between calls. Later shapes cover earlier ones, so backgrounds are added
 * before the text and bars on them.
 */
#include "platform/ui/ui_overlays.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>

#include "platform/ui/console_overlay.hpp"
#include "platform/ui/ui_fonts.hpp"
#include "platform/ui/ui_interaction.hpp"
#include "platform/ui/ui_painter.hpp"
#include "platform/ui/widget.hpp"

namespace hb {

void paintConsole(ImDrawList& dl, const UiFonts& fonts, glm::vec2 window,
                  const ConsoleOverlay& console, double time) {
    // A window 1080 high gives 24 px text; 540 would give 12 and is raised to 14, 2160 would give
    // 48 and is held at 32.
    const float px = std::clamp(window.y / 1080.0f * 24.0f, 14.0f, 32.0f);
    const float pad = px * 0.6f;
    const float height = std::max(window.y * 0.42f, px * 6.0f);
    dl.AddRectFilled({0, 0}, {window.x, height}, IM_COL32(12, 14, 18, 224));
    dl.AddRectFilled({0, height - px * 1.8f}, {window.x, height}, IM_COL32(28, 32, 40, 240));
    dl.AddLine({0, height}, {window.x, height}, IM_COL32(90, 170, 245, 255), 2.0f);
    ImFont* font = fonts.pick(UiFonts::Mono, px);

    dl.PushClipRect({pad, 0}, {window.x - pad, height - px * 1.8f}, true);
    const auto& lines = console.output();
    float y = height - px * 1.8f - pad * 0.5f - px;
    // Walks from the newest line upwards and stops once a line would lie wholly above the window,
    // so a long history costs no more than what is visible.
    for (auto it = lines.rbegin(); it != lines.rend() && y > -px; ++it, y -= px) {
        const bool echo = it->rfind("> ", 0) == 0;
        const bool bad = it->rfind("error:", 0) == 0 || it->rfind("expect failed:", 0) == 0;
        const ImU32 colour = echo  ? IM_COL32(140, 200, 255, 255)
                             : bad ? IM_COL32(255, 120, 110, 255)
                                   : IM_COL32(225, 228, 232, 255);
        dl.AddText(font, px, {pad, std::floor(y)}, colour, it->c_str());
    }
    dl.PopClipRect();

    const std::string typed = "> " + console.line();
    const float lineY = std::floor(height - px * 1.4f);
    dl.PushClipRect({pad, height - px * 1.8f}, {window.x - pad, height}, true);
    dl.AddText(font, px, {pad, lineY}, IM_COL32(255, 255, 255, 255), typed.c_str());
    if (std::fmod(time, 1.0) < 0.6) {
        const float x = pad + font->CalcTextSizeA(px, 1e9f, 0.0f, typed.c_str()).x + 1.0f;
        dl.AddRectFilled({x, lineY}, {x + px * 0.5f, lineY + px}, IM_COL32(90, 170, 245, 200));
    }
    dl.PopClipRect();
}

void paintLoadingScreen(ImDrawList& dl, const UiFonts& fonts, glm::vec2 window, float progress,
                        std::string_view text) {
    // NaN would pass through the clamp unchanged and reach the integer conversion below, which is
    // undefined for it. Infinity also counts as 0 here, not as a full bar.
    if (!std::isfinite(progress))
        progress = 0.0f;
    progress = std::clamp(progress, 0.0f, 1.0f);
    dl.AddRectFilledMultiColor({0, 0}, {window.x, window.y}, IM_COL32(28, 74, 128, 255),
                               IM_COL32(28, 74, 128, 255), IM_COL32(14, 32, 58, 255),
                               IM_COL32(14, 32, 58, 255));
    UiInteraction none; // nothing is pressed on a loading screen
    UiPainter painter(dl, fonts, window, none, 0.0);
    const float s = painter.scale();
    const glm::vec2 mid = window * 0.5f;
    painter.text(text, {{0, mid.y - 130 * s}, {window.x, mid.y - 10 * s}}, 72 * s, true, 1,
                 {1, 1, 1, 1}, false, true);
    const glm::vec2 half(450 * s, 16 * s);
    const glm::vec2 at = mid + glm::vec2(0, 60 * s);
    painter.roundRect({at - half, at + half}, half.y, {1, 1, 1, 0.18f});
    if (progress > 0.0f) {
        const float right = at.x - half.x + 2 * half.x * progress;
        // The fill is never narrower than the bar is high, so its round ends keep their shape: at
        // scale 1 the bar is 900 by 32, and 1% would be 9 px wide but is drawn as 32.
        painter.roundRect({at - half, {std::max(right, at.x - half.x + 2 * half.y), at.y + half.y}},
                          half.y, {1.0f, 0.74f, 0.16f, 1});
    }
    const std::string percent = std::to_string(static_cast<int>(std::round(progress * 100))) + "%";
    painter.text(percent, {{0, at.y + 30 * s}, {window.x, at.y + 90 * s}}, 32 * s, false, 1,
                 {1, 1, 1, 0.8f}, false);
}

void paintNotice(ImDrawList& dl, const UiFonts& fonts, glm::vec2 window, std::string_view text) {
    UiInteraction none;
    UiPainter painter(dl, fonts, window, none, 0.0);
    const float s = painter.scale();
    // The text is not wrapped, so a long notice is not broken at the window's width into lines
    // that the 64-unit strip could not hold.
    const float top = window.y - 64 * s;
    dl.AddRectFilled({0, top}, {window.x, window.y}, IM_COL32(150, 24, 24, 235));
    painter.text(text, {{16 * s, top}, {window.x - 16 * s, window.y}}, 26 * s, true, 1,
                 {1, 1, 1, 1}, false, true);
}

} // namespace hb
