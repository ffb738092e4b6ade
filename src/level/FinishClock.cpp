/*
 * Watches the finish card and fills in its times: start notes the engine time, lateUpdate catches
 * the card becoming visible and fixes the elapsed time, and fill writes the labels while it shows.
 * With a time limit only the caption is written, and the figures are left alone.
 */
#include "level/FinishClock.hpp"

#include <cmath>

#include <fmt/format.h>

#include "level/ParkingManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void FinishClock::describe(Schema<FinishClock>& s) {
    s.field("card", &FinishClock::card)
        .field("currentCaption", &FinishClock::currentCaption)
        .field("current", &FinishClock::current)
        .field("bestCaption", &FinishClock::bestCaption)
        .field("best", &FinishClock::best);
}

void FinishClock::start() {
    started_ = engine().time();
}

// Taken once, as the card comes up; then written every frame while it shows, since the
// judge fills the card after showing it.
void FinishClock::lateUpdate() {
    const GameObject* c = card.get();
    const bool shown = c && c->activeInHierarchy();
    // Only the change from hidden to shown takes the time, so the figure stands still while the
    // card stays up.
    if (shown && !cardShown_)
        taken_ = engine().time() - started_;
    cardShown_ = shown;
    if (shown)
        fill();
}

void FinishClock::fill() {
    const ParkingManager* judge = ParkingManager::instance.get();
    // With no judge present the yard counts as untimed.
    const bool timed = judge && judge->timeLimit;
    if (Label* c = currentCaption.get())
        c->text = timed ? "TIME LEFT" : "TIME TAKEN";
    if (timed)
        return;
    if (Label* l = current.get()) {
        // Fractions are cut off: 125.9 becomes 125 and shows as 02:05. Minutes are not wrapped, so
        // a full hour shows as 60:00.
        const int whole = static_cast<int>(taken_);
        l->text = fmt::format("{:02}:{:02}", whole / 60, whole % 60);
    }
    if (Label* c = bestCaption.get())
        c->text = "";
    if (Label* l = best.get())
        l->text = "";
}

} // namespace hb
