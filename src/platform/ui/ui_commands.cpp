#include <ostream>

#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
TextSource* textOf(GameObject& g) {
    for (auto& c : g.components())
        if (!c->destroyed())
            if (auto* t = dynamic_cast<TextSource*>(c.get())) return t;
    return nullptr;
}
} // namespace

// press / text / type act as a player would, then run one frame so that the handlers
// (delivered in the UI-events phase) have run before the next line.
void registerUiCommands(Console& console) {
    Console* c = &console;
    c->add("press", [c](const CommandArgs& a, std::ostream&) {
        a.require(2, "press PATH");
        GameObject& g = c->object(a[1]);
        auto* b = g.getComponent<Button>();
        if (!b) throw CommandError("'" + g.name() + "' is not a button");
        b->click(); // hidden or not interactable: nothing happens, as for a player
        c->engine().runFrame(c->frameTime);
    });
    c->add("text", [c](const CommandArgs& a, std::ostream& out) {
        a.require(2, "text PATH [Component.field]");
        GameObject* g = &c->object(a[1]);
        if (a.size() > 2) {
            auto [comp, f] = c->field(*g, a[2]);
            const std::string path = f->toText(*comp);
            g = path == "null" ? nullptr : c->findObject(path);
            if (!g) throw CommandError(a[2] + " refers to nothing");
        }
        TextSource* t = textOf(*g);
        if (!t) throw CommandError("'" + g->name() + "' shows no text");
        out << t->displayText() << "\n";
    });
    c->add("type", [c](const CommandArgs& a, std::ostream&) {
        a.require(2, "type PATH TEXT");
        GameObject& g = c->object(a[1]);
        auto* f = g.getComponent<InputField>();
        if (!f) throw CommandError("'" + g.name() + "' is not an input field");
        f->type(a.rest(2));
        f->endEdit();
        c->engine().runFrame(c->frameTime);
    });
}

} // namespace hb
