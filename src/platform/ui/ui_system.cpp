#include "platform/ui/ui_system.hpp"

namespace hb {

void UiSystem::post(Component& source, std::function<void()> fire) {
    queue_.push_back({Ref<Component>(&source), std::move(fire)});
}

void UiSystem::uiEvents() {
    std::vector<Event> now;
    now.swap(queue_); // what handlers post goes to the next frame
    for (Event& e : now)
        if (e.source)
            e.fire();
}

void UiSystem::render() {
    const auto drawers = overlays; // a drawer may register or drop others
    for (const auto& draw : drawers)
        if (draw)
            draw();
}

void UiSystem::sceneUnloading() {
    queue_.clear();
    interaction_.reset();
}

} // namespace hb
