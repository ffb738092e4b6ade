/*
 * Collects the widget pointer of each entry in the UI system's list for the scene, keeping its
 * order.
 */
#include "platform/ui/ui_draw_order.hpp"

#include "platform/engine/engine.hpp"
#include "platform/ui/ui_system.hpp"

namespace hb {

std::vector<Widget*> widgetsInDrawOrder(Scene& scene) {
    std::vector<Widget*> out;
    for (const WidgetList::Entry& e : engine().service<UiSystem>().widgets().inOrder(scene))
        out.push_back(e.widget);
    return out;
}

} // namespace hb
