#include "platform/ui/ui_widget_list.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/scene.hpp"
#include "platform/ui/control.hpp"

namespace hb {

WidgetList::~WidgetList() {
    for (Widget* w : registered_)
        w->list_ = nullptr;
}

void WidgetList::add(Widget& w) {
    if (w.list_ == this)
        return;
    if (w.list_)
        w.list_->remove(w);
    w.list_ = this;
    registered_.push_back(&w);
    dirty_ = true;
}

void WidgetList::remove(Widget& w) {
    if (w.list_ != this)
        return;
    w.list_ = nullptr;
    registered_.erase(std::find(registered_.begin(), registered_.end(), &w));
    // Entries may name it, as a widget or as the owner of others: the next look rebuilds.
    // (Its memory lasts until the frame ends, so a walk of the order already under way
    // stays safe.)
    dirty_ = true;
}

bool WidgetList::layersChanged() {
    for (const Entry& e : order_) {
        ++work_.widgetsChecked;
        if (e.widget->drawLayer != e.ownLayer)
            return true;
    }
    for (const LayerSource& s : hiddenLayerSources_) {
        ++work_.widgetsChecked;
        if (!s.widget || s.widget->drawLayer != s.layer)
            return true;
    }
    return false;
}

const std::vector<WidgetList::Entry>& WidgetList::inOrder(Scene& scene) {
    ++work_.orderRequests;
    if (dirty_ || sortedFor_ != &scene || layersChanged())
        rebuild(scene);
    return order_;
}

WidgetList::Entry WidgetList::entryFor(Widget& w, const Shown& shown,
                                      std::unordered_set<const Widget*>& sources) {
    Entry e;
    e.widget = &w;
    e.control = w.asControl();
    e.catchesPointer = w.catchesPointer();
    e.ownLayer = e.layer = w.drawLayer;
    // A press goes to the first shown control on the widget's own object or the nearest
    // object above it; the layer comes from the objects above alone.
    for (Transform* t = &w.transform(); t; t = t->parent()) {
        const bool above = t != &w.transform();
        if (above)
            ++work_.parentSteps;
        work_.componentsVisited += t->gameObject().components().size();
        for (Widget* p : t->gameObject().getComponents<Widget>()) {
            const bool drawn = shown.count(p) != 0;
            if (!e.owner && drawn)
                e.owner = p->asControl();
            if (!above)
                continue;
            e.layer = std::max(e.layer, p->drawLayer);
            if (!drawn && sources.insert(p).second)
                hiddenLayerSources_.push_back({Ref<Widget>(p), p->drawLayer});
        }
    }
    return e;
}

void WidgetList::rebuild(Scene& scene) {
    ++work_.sorts;
    order_.clear();
    hiddenLayerSources_.clear();
    const Shown shown(registered_.begin(), registered_.end());
    std::unordered_set<const Widget*> sources;
    for (GameObject* g : scene.objectsInOrder()) {
        ++work_.objectsVisited;
        if (!g->activeInHierarchy())
            continue;
        for (const auto& c : g->components()) {
            ++work_.componentsVisited;
            if (shown.count(c.get()))
                order_.push_back(entryFor(*static_cast<Widget*>(c.get()), shown, sources));
        }
    }
    std::stable_sort(order_.begin(), order_.end(),
                     [](const Entry& a, const Entry& b) { return a.layer < b.layer; });
    sortedFor_ = &scene;
    dirty_ = false;
}

} // namespace hb
