/*
 * Leaves the lookup to a routine, which replaces whatever bannerreklam held with the banner found
 * in the scene.
 */
#include "ads/removebanner.hpp"

#include "ads/banner.hpp"
#include "platform/engine/scene.hpp"

namespace hb {

void removebanner::describe(Schema<removebanner>& s) {
    s.field("bannerreklam", &removebanner::bannerreklam);
}

void removebanner::start() {
    startRoutine(hideBanner());
}

Routine removebanner::hideBanner() {
    co_await endOfFrame();
    bannerreklam = gameObject().scene().findObjectOfType<banner>();
    // A banner whose reklamObjesi is 0 has no view to hide.
    if (banner* b = bannerreklam.get(); b && b->reklamObjesi)
        b->bannerkapat();
}

} // namespace hb
