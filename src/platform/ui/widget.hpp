#pragma once
#include <glm/glm.hpp>

#include "platform/engine/game_object.hpp"

namespace hb {

class Control;
class UiPainter;
class WidgetList;

// Screen rectangle in pixels, origin top left.
struct ScreenRect {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    }
};

// Base of every on-screen control. Laid out against a 1920x1080 reference canvas:
// `anchor` is a point of the parent's rectangle (0,0 top left .. 1,1 bottom right),
// `position` an offset from it in reference pixels, `pivot` the point of the control
// that sits there. The canvas scales uniformly so that the reference fits the window,
// and stretches along the longer side so that edge anchors stay on the window's edges.
//
// While enabled and shown, a widget is on the UI system's draw list. A class that
// overrides onEnable or onDisable calls the Widget's as well.
class Widget : public Component {
  public:
    ~Widget() override;
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;
    // The smallest area a finger can hit reliably, in reference pixels: controls drawn
    // smaller still take touches over this much around their centre.
    static constexpr float kMinTouchSize = 90.0f;

    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{200.0f, 60.0f};
    glm::vec4 color{1.0f};
    // Draw order among siblings: later draws on top; higher `layer` draws above all.
    int drawLayer = 0;

    // A template, so that every widget class lists these fields in its own schema.
    template <class C> static void describe(Schema<C>& s) {
        s.field("anchor", &Widget::anchor)
            .field("pivot", &Widget::pivot)
            .field("position", &Widget::position)
            .field("size", &Widget::size)
            .field("color", &Widget::color)
            .field("drawLayer", &Widget::drawLayer);
    }

    // Rectangle in canvas pixels, following parent widgets.
    ScreenRect canvasRect(glm::vec2 canvas) const;
    // Rectangle in window pixels.
    ScreenRect screenRect(glm::vec2 window) const;
    // screenRect grown to at least kMinTouchSize (scaled) on each side, same centre.
    ScreenRect touchRect(glm::vec2 window) const;
    static float canvasScale(glm::vec2 window);
    static glm::vec2 canvasSize(glm::vec2 window) { return window / canvasScale(window); }

    void onEnable() override;
    void onDisable() override;

    // Each kind of widget draws itself with the painter's tools; a plain one draws nothing.
    virtual void paint(UiPainter&) {}
    // The control this widget is, or null when it is none.
    virtual Control* asControl() { return nullptr; }
    virtual const Control* asControl() const { return nullptr; }
    // Whether a press on it stops at it (labels let presses through to what lies below).
    virtual bool catchesPointer() const { return true; }

  private:
    friend class WidgetList;
    WidgetList* list_ = nullptr; // the draw list it is on, if any
};

} // namespace hb
