#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui_interaction.hpp"
#include "platform/ui/ui_widget_list.hpp"

namespace hb {

// Collects what players do to controls and delivers it in the frame's UI-events
// phase, so that handlers always run at the same point of the frame.
class UiSystem : public System {
  public:
    int priority() const override { return 100; }
    // `fire` runs in the next UI-events phase if `source` is still alive then.
    void post(Component& source, std::function<void()> fire);
    void uiEvents() override;
    // Draws the overlays after everything else has rendered.
    void render() override;
    void sceneUnloading() override;
    // A moved object may carry widgets to another place in the draw order.
    void objectReparented(GameObject&) override { widgets_.markDirty(); }
    size_t pending() const { return queue_.size(); }

    // The shown widgets in draw order, shared by painting and hit tests.
    WidgetList& widgets() { return widgets_; }

    // Pointer and keyboard state of the controls (fed by the window's events).
    UiInteraction& interaction() { return interaction_; }

    // Drawers registered by the presentation layer (ImGui overlay), called in render.
    // Headless runs register none.
    std::vector<std::function<void()>> overlays;

    // One line across the foot of the window, over everything else, for what the player
    // must not miss (their progress is not being saved); empty: nothing is shown.
    std::string notice;

  private:
    struct Event {
        Ref<Component> source;
        std::function<void()> fire;
    };
    std::vector<Event> queue_;
    WidgetList widgets_;
    UiInteraction interaction_{&widgets_};
};

} // namespace hb
