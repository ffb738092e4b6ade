#pragma once
#include <vector>

#include "platform/ui/ui_work.hpp"

namespace hb {

class Scene;
class Widget;

// The shown, enabled widgets of the scene in the order they are drawn, bottom first:
// by effective layer (the highest drawLayer of the widget and its widget ancestors, so
// that children never fall behind their parent), then in scene order.
std::vector<Widget*> widgetsInDrawOrder(Scene& scene);

// The highest drawLayer of the widget and its widget ancestors.
int effectiveDrawLayer(const Widget& w);

UiWork& uiWork();

} // namespace hb
