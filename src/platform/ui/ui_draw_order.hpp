#pragma once
#include <vector>

namespace hb {

class Scene;
class Widget;

// The shown, enabled widgets of the scene in the order they are drawn, bottom first, as
// the UI system's widget list keeps them (see WidgetList): a copy, for tests and tools.
std::vector<Widget*> widgetsInDrawOrder(Scene& scene);

} // namespace hb
