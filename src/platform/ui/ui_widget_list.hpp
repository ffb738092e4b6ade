#pragma once
#include <unordered_set>
#include <vector>

#include "platform/engine/ref.hpp"
#include "platform/ui/ui_work.hpp"

namespace hb {

class Component;
class Control;
class Scene;
class Widget;

// The shown, enabled widgets, kept in the order they are drawn, bottom first: by
// effective layer (the highest drawLayer of the widget and its widget ancestors, so that
// children never fall behind their parent), then in scene order. Widgets add and remove
// themselves as they are shown and hidden; the order is rebuilt only after such a change,
// a reparenting or a changed drawLayer, and painting and hit tests share it.
class WidgetList {
  public:
    struct Entry {
        Widget* widget = nullptr;
        Control* control = nullptr; // the widget itself, when it is a control
        Control* owner = nullptr;   // the control a press on it goes to (itself or above)
        bool catchesPointer = true; // labels let presses through
        int layer = 0;              // effective draw layer
        int ownLayer = 0;           // the widget's drawLayer when sorted
    };

    WidgetList() = default;
    WidgetList(const WidgetList&) = delete;
    WidgetList& operator=(const WidgetList&) = delete;
    ~WidgetList();

    void add(Widget& w);
    void remove(Widget& w);
    // Something the order depends on changed (an object moved to another parent).
    void markDirty() { dirty_ = true; }

    // The widgets of `scene` in draw order, rebuilt first when something changed.
    const std::vector<Entry>& inOrder(Scene& scene);
    size_t size() const { return registered_.size(); }

    const UiWork& work() const { return work_; }
    UiWork& work() { return work_; }

  private:
    using Shown = std::unordered_set<const Component*>;
    bool layersChanged();
    void rebuild(Scene& scene);
    Entry entryFor(Widget& w, const Shown& shown, std::unordered_set<const Widget*>& sources);

    std::vector<Widget*> registered_; // in no particular order
    std::vector<Entry> order_;
    // Widgets that are not drawn (switched off) but lift the layer of shown children.
    struct LayerSource {
        Ref<Widget> widget;
        int layer = 0;
    };
    std::vector<LayerSource> hiddenLayerSources_;
    const Scene* sortedFor_ = nullptr;
    bool dirty_ = true;
    UiWork work_;
};

} // namespace hb
