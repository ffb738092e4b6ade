#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/widget.hpp"

struct ImDrawList;
struct ImFont;

namespace hb {

class UiFonts;
class UiInteraction;
class Dropdown;

// Draws widgets into an ImGui draw list in window pixels. Colours come from the widgets;
// controls left plain white use the accent colour for what shows their state. Each widget
// class picks its drawing in its paint(); a new kind can use the tools below or one of the
// looks here.
class UiPainter {
  public:
    UiPainter(ImDrawList& dl, const UiFonts& fonts, glm::vec2 window, UiInteraction& ui,
              double time);

    // Draws `w` the way its class paints, unless its rectangle is not finite.
    void paint(Widget& w);
    // The open list of a drop-down, above everything else.
    void paintOpenList(Dropdown& d);

    // Text in `r`: alignment 0 left, 1 centre, 2 right; vertically centred; wrapped at the
    // rectangle's width when `wrap` is set; drawn smaller until it fits with `shrink`.
    void text(std::string_view s, const ScreenRect& r, float pixels, bool bold, int alignment,
              glm::vec4 colour, bool wrap = true, bool shadow = false, bool shrink = false);
    void roundRect(const ScreenRect& r, float rounding, glm::vec4 colour);
    float scale() const { return scale_; }
    glm::vec2 window() const { return window_; }
    UiInteraction& interaction() const { return ui_; }

    // The looks of the built-in widgets.
    void panel(const class Panel& p);
    void image(const class Image& i);
    void button(const class Button& b);
    void toggle(const class Toggle& t);
    void slider(const class Slider& s);
    void dropdown(const Dropdown& d);
    void inputField(class InputField& f);
    void label(const class Label& l);
    // A soft drop shadow under `r`.
    void shadow(const ScreenRect& r, float rounding, float alpha);

  private:

    ImDrawList& dl_;
    const UiFonts& fonts_;
    glm::vec2 window_;
    float scale_;
    UiInteraction& ui_;
    double time_;
};

} // namespace hb
