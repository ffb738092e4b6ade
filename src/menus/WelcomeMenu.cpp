/*
 * Prefills a text field with the stored profile name, and writes the trimmed text back to the
 * preferences when the save handler runs.
 */
#include "menus/WelcomeMenu.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void WelcomeMenu::describe(Schema<WelcomeMenu>& s) {
    s.field("nameField", &WelcomeMenu::nameField);
    s.handler("save", &WelcomeMenu::save);
}

void WelcomeMenu::start() {
    if (InputField* f = nameField.get())
        if (f->text.empty())
            f->text = PrefsStore::Get().ReadString(keys::profilename);
}

void WelcomeMenu::save() {
    InputField* f = nameField.get();
    if (!f)
        return;
    const std::string& t = f->text;
    // Both searches fail together on blank text, so testing a is enough. "  Ada " gives a = 2 and
    // b = 4, and the three characters between are stored.
    const size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
    if (a == std::string::npos)
        return;
    PrefsStore& prefs = PrefsStore::Get();
    prefs.WriteString(keys::profilename, t.substr(a, b - a + 1));
    prefs.Flush();
}

} // namespace hb
