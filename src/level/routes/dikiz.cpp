/*
 * Shows and hides one object on request, looking it up by tag after a delay when the reference is
 * empty.
 */
#include "level/routes/dikiz.hpp"

#include "platform/engine/scene.hpp"

namespace hb {

void dikiz::describe(Schema<dikiz>& s) {
    s.field("respawns", &dikiz::respawns);
    s.handler("ac", &dikiz::ac)
        .handler("kapat", &dikiz::kapat)
        .handler("guncelle", &dikiz::guncelle);
}

void dikiz::start() {
    startRoutine(lookUp());
}

void dikiz::guncelle() {
    startRoutine(lookUp());
}

void dikiz::ac() {
    if (GameObject* g = respawns.get())
        g->setActive(true);
}

void dikiz::kapat() {
    if (GameObject* g = respawns.get())
        g->setActive(false);
}

Routine dikiz::lookUp() {
    co_await wait(4.0);
    // A reference already set is kept, so guncelle cannot replace it; while it is empty, ac and
    // kapat do nothing.
    if (!respawns)
        respawns = gameObject().scene().findWithTag("dikiz");
}

} // namespace hb
