#include "platform/kit/core/button_repeat.hpp"

#include "platform/ui/widgets.hpp"

namespace hb {

void ButtonRepeat::update() {
    auto* button = gameObject().getComponent<Button>();
    if (!button || !button->held())
        return;
    const Bindings calls = whileHeld; // a handler may change the list
    for (const Binding& b : calls)
        b.invoke();
}

} // namespace hb
