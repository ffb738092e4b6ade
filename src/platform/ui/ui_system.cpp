#include "platform/ui/ui_system.hpp"

namespace hb {

void UiSystem::post(Component& source, std::function<void()> fire) {
    queue_.push_back({Ref<Component>(&source), std::move(fire)});
}

void UiSystem::uiEvents() {
    std::vector<Event> now;
    now.swap(queue_); // what handlers post goes to the next frame
    for (Event& e : now)
        if (e.source) e.fire();
}

} // namespace hb
