#include <ostream>

#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
TextSource* textOf(GameObject& g) {
    for (auto& c : g.components())
        if (!c->destroyed())
            if (auto* t = dynamic_cast<TextSource*>(c.get()))
                return t;
    if (auto* b = g.getComponent<Button>())
        return b->label(); // a button reads as its caption
    return nullptr;
}

template <class W> W& control(Console& c, const std::string& path, const char* what) {
    GameObject& g = c.object(path);
    auto* w = g.getComponent<W>();
    if (!w)
        throw CommandError("'" + g.name() + "' is not " + what);
    return *w;
}
} // namespace

// press / type / slide / select / toggle act as a player would (nothing happens to a
// hidden or non-interactable control), then run one frame so that the handlers
// (delivered in the UI-events phase) have run before the next line.
void registerUiCommands(Console& console) {
    Console* c = &console;
    c->add("press", [c](const CommandArgs& a, std::ostream&) {
        a.require(2, "press PATH");
        GameObject& g = c->object(a[1]);
        auto* b = g.getComponent<Button>();
        if (!b)
            throw CommandError("'" + g.name() + "' is not a button");
        b->click(); // hidden or not interactable: nothing happens, as for a player
        c->engine().runFrame(c->frameTime);
    });
    // Holding a button (pedals): takes effect in the next frame's UI phase, like a finger
    // that stays down; runs no frame itself.
    c->add("hold", [c](const CommandArgs& a, std::ostream&) {
        a.require(3, "hold PATH down|up");
        GameObject& g = c->object(a[1]);
        auto* b = g.getComponent<Button>();
        if (!b) throw CommandError("'" + g.name() + "' is not a button");
        if (a[2] != "down" && a[2] != "up") throw CommandError("hold takes down or up, not '" + a[2] + "'");
        b->setHeld(a[2] == "down");
    });
    c->add("text", [c](const CommandArgs& a, std::ostream& out) {
        a.require(2, "text PATH [Component.field]");
        GameObject* g = &c->object(a[1]);
        if (a.size() > 2) {
            auto [comp, f] = c->field(*g, a[2]);
            const std::string path = f->toText(*comp);
            g = path == "null" ? nullptr : c->findObject(path);
            if (!g)
                throw CommandError(a[2] + " refers to nothing");
        }
        TextSource* t = textOf(*g);
        if (!t)
            throw CommandError("'" + g->name() + "' shows no text");
        out << t->displayText() << "\n";
    });
    c->add("type", [c](const CommandArgs& a, std::ostream&) {
        a.require(2, "type PATH TEXT");
        GameObject& g = c->object(a[1]);
        auto* f = g.getComponent<InputField>();
        if (!f)
            throw CommandError("'" + g.name() + "' is not an input field");
        f->type(a.rest(2));
        f->endEdit();
        c->engine().runFrame(c->frameTime);
    });
    c->add("slide", [c](const CommandArgs& a, std::ostream&) {
        a.require(3, "slide PATH VALUE");
        control<Slider>(*c, a[1], "a slider").slideTo(static_cast<float>(a.numberAt(2)));
        c->engine().runFrame(c->frameTime);
    });
    c->add("select", [c](const CommandArgs& a, std::ostream&) {
        a.require(3, "select PATH INDEX");
        control<Dropdown>(*c, a[1], "a drop-down").choose(a.intAt(2));
        c->engine().runFrame(c->frameTime);
    });
    c->add("toggle", [c](const CommandArgs& a, std::ostream&) {
        a.require(2, "toggle PATH [on|off]");
        Toggle& t = control<Toggle>(*c, a[1], "a toggle");
        if (a.size() < 3)
            t.click();
        else if (a[2] == "on" || a[2] == "off") {
            if (t.isOn != (a[2] == "on"))
                t.click();
        } else
            throw CommandError("toggle takes on or off, got '" + a[2] + "'");
        c->engine().runFrame(c->frameTime);
    });
}

} // namespace hb
