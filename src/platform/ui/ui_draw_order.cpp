#include "platform/ui/ui_draw_order.hpp"

#include <algorithm>

#include "platform/engine/scene.hpp"
#include "platform/ui/widget.hpp"

namespace hb {

UiWork& uiWork() {
    static UiWork w;
    return w;
}

int effectiveDrawLayer(const Widget& w) {
    int layer = w.drawLayer;
    for (Transform* t = w.transform().parent(); t; t = t->parent()) {
        ++uiWork().parentSteps;
        uiWork().componentsVisited += t->gameObject().components().size();
        for (Widget* p : t->gameObject().getComponents<Widget>())
            layer = std::max(layer, p->drawLayer);
    }
    return layer;
}

std::vector<Widget*> widgetsInDrawOrder(Scene& scene) {
    ++uiWork().orderRequests;
    ++uiWork().sorts;
    std::vector<std::pair<int, Widget*>> found;
    for (GameObject* g : scene.objectsInOrder()) {
        ++uiWork().objectsVisited;
        if (!g->activeInHierarchy())
            continue;
        uiWork().componentsVisited += g->components().size();
        for (Widget* w : g->getComponents<Widget>())
            if (w->isActiveAndEnabled())
                found.emplace_back(effectiveDrawLayer(*w), w);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Widget*> out;
    out.reserve(found.size());
    for (auto& [layer, w] : found)
        out.push_back(w);
    return out;
}

} // namespace hb
