/*
 * Polls the current vehicle every frame and turns its hitch state into timed panel messages
 * through say(). A newly hitched trailer is announced at once; while none is hitched, a timer runs
 * as long as the truck rests near a trailer's kingpin, and ends in advice on how to try again. A
 * time of -1 means that no message is up or no rest is being timed.
 */
#include "driving/HitchNotice.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/vehicle/trailer.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace hb {

namespace {
constexpr float kAtRest = 0.3f; // m/s
}

void HitchNotice::describe(Schema<HitchNotice>& s) {
    s.field("panel", &HitchNotice::panel)
        .field("text", &HitchNotice::text)
        .field("showFor", &HitchNotice::showFor)
        .field("nearDistance", &HitchNotice::nearDistance)
        .field("stoppedFor", &HitchNotice::stoppedFor);
}

// A new message replaces the old one and restarts the showFor seconds.
void HitchNotice::say(const std::string& message) {
    message_ = message;
    shownAt_ = engine().time();
    if (Label* l = text.get())
        l->text = message;
    if (GameObject* p = panel.get())
        p->setActive(true);
}

void HitchNotice::update() {
    const double now = engine().time();
    if (shownAt_ >= 0.0 && now - shownAt_ >= showFor) {
        shownAt_ = -1.0;
        message_.clear();
        if (GameObject* p = panel.get())
            p->setActive(false);
    }
    VehicleController* v = VehicleController::current();
    if (!v)
        return;
    Trailer* nowHitched = v->trailer();
    if (nowHitched && nowHitched != hitched_.get())
        say("TRAILER HITCHED");
    // Stored even when null, so that hitching the same trailer again after letting it go is
    // announced again.
    hitched_ = Ref<Trailer>(nowHitched);
    if (nowHitched)
        return;

    // Said once per try: driving off and coming back is the next try.
    // Looked for again at most twice a second while there is none, so the notice may come
    // that much later.
    if (!trailer_ && now >= nextTrailerLook_) {
        trailer_ = Ref<Trailer>(trailers_.find(gameObject().scene()));
        nextTrailerLook_ = now + 0.5;
    }
    const Trailer* t = trailer_.get();
    if (t && !t->isActiveAndEnabled())
        t = nullptr;
    const bool near = t && glm::length(t->kingpinWorld() - v->hitchWorld()) < nearDistance;
    const bool still = std::fabs(v->forwardSpeed()) < kAtRest;
    if (!near)
        refusedSaid_ = false;
    // Moving starts the rest over: with the defaults, 0.8 s at rest, a nudge and 0.8 s more say
    // nothing.
    if (!near || !still || refusedSaid_) {
        stoppedSince_ = -1.0;
        return;
    }
    if (stoppedSince_ < 0.0)
        stoppedSince_ = now;
    if (now - stoppedSince_ >= stoppedFor) {
        say("NOT HITCHED: PULL FORWARD, LINE UP, BACK STRAIGHT UNDER IT");
        refusedSaid_ = true;
    }
}

} // namespace hb
