#pragma once
#include <glm/glm.hpp>

#include "platform/ui/widget.hpp"

namespace hb {

class UiInteraction;

// A widget players use. Presses on it, or on widgets under it that are not controls
// themselves, come to it through the pointer hooks; `interactable` switches it off while
// it stays shown. A new kind of control overrides the hooks it needs and nothing else.
class Control : public Widget {
  public:
    bool interactable = true;

    // The one rule for whether a player can use it now: not destroyed, shown in the
    // hierarchy, enabled and interactable.
    bool usable() const;

    Control* asControl() override { return this; }
    const Control* asControl() const override { return this; }

    // A pointer went down on it (`at` in window pixels).
    virtual void pointerPressed(UiInteraction&, glm::vec2 /*at*/) {}
    // The pointer that went down on it moved.
    virtual void pointerDragged(UiInteraction&, glm::vec2 /*at*/) {}
    // The last pointer holding it went up, wherever, or was cancelled.
    virtual void pointerReleased(UiInteraction&) {}
    // A pointer went up over it after going down on it.
    virtual void pointerClicked(UiInteraction&) {}
};

} // namespace hb
