/*
 * Keeps the stored control scheme, the button colours and the description text in step. At start
 * the stored number is checked and becomes `chosen`; a press goes through choose, which checks it
 * again and stores it. Both paths end in highlight, which draws purely from `chosen`, so that
 * field has to be set first.
 */
#include "menus/ControlSchemeMenu.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
constexpr glm::vec4 kChosen{0.15f, 0.66f, 0.3f, 0.96f};
constexpr glm::vec4 kOther{0.3f, 0.33f, 0.4f, 0.96f};

// The values have a gap: 2 lies between kArrows and kTilt but is no scheme, so a plain range test
// would not do.
bool known(int type) {
    return type == ControlSchemeMenu::kWheel || type == ControlSchemeMenu::kArrows ||
           type == ControlSchemeMenu::kTilt || type == ControlSchemeMenu::kKeys;
}
const char* explain(int type) {
    switch (type) {
    case ControlSchemeMenu::kArrows:
        return "Steer with the arrow buttons on screen.";
    case ControlSchemeMenu::kTilt:
        return "Steer by tilting the device.";
    case ControlSchemeMenu::kKeys:
        return "Drive with the keyboard or a gamepad; no controls on screen.";
    // Also the kWheel case.
    default:
        return "Steer with the wheel on screen.";
    }
}
} // namespace

void ControlSchemeMenu::describe(Schema<ControlSchemeMenu>& s) {
    s.field("wheelButton", &ControlSchemeMenu::wheelButton)
        .field("arrowsButton", &ControlSchemeMenu::arrowsButton)
        .field("tiltButton", &ControlSchemeMenu::tiltButton)
        .field("keysButton", &ControlSchemeMenu::keysButton)
        .field("description", &ControlSchemeMenu::description)
        .field("chosen", &ControlSchemeMenu::chosen);
    s.handler("choose", &ControlSchemeMenu::choose);
}

void ControlSchemeMenu::start() {
    const int stored = PrefsStore::Get().ReadInt(keys::ControlType);
    // The fallback is not written back: a stored 2 shows the wheel as chosen, yet the store keeps
    // 2 until a button is pressed.
    chosen = known(stored) ? stored : kWheel; // what the driving input falls back to as well
    highlight();
}

void ControlSchemeMenu::choose(int type) {
    if (!known(type)) {
        logLine("ControlSchemeMenu: there is no control scheme " + std::to_string(type));
        return;
    }
    chosen = type;
    PrefsStore::Get().WriteInt(keys::ControlType, type);
    highlight();
}

void ControlSchemeMenu::highlight() {
    const std::pair<Ref<Button>*, int> buttons[] = {
        {&wheelButton, kWheel}, {&arrowsButton, kArrows}, {&tiltButton, kTilt}, {&keysButton, kKeys}};
    // Buttons or a label the scene leaves out are skipped.
    for (auto [ref, type] : buttons)
        if (Button* b = ref->get())
            b->color = type == chosen ? kChosen : kOther;
    if (Label* l = description.get())
        l->text = explain(chosen);
}

} // namespace hb
