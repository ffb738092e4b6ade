/*
 * Compares today's day number with the stored one and shows the panel when they differ. The check
 * runs only in start(), so a scene left open past midnight shows nothing new by itself.
 */
#include "economy/DailyBonus.hpp"

#include <chrono>

#include "platform/store/prefs_store.hpp"

namespace hb {

namespace {
int systemDay() {
    using namespace std::chrono;
    // Whole days are counted in UTC, so the number changes at midnight UTC.
    return static_cast<int>(floor<days>(system_clock::now()).time_since_epoch().count());
}
} // namespace

void DailyBonus::describe(Schema<DailyBonus>& s) {
    s.field("panel", &DailyBonus::panel).field("dayKey", &DailyBonus::dayKey).field("registeredKey",
                                                                                   &DailyBonus::registeredKey);
}

void DailyBonus::start() {
    PrefsStore& prefs = PrefsStore::Get();
    if (prefs.ReadInt(registeredKey) != 1)
        return; // the welcome comes first
    const int day = today ? today() : systemDay();
    if (prefs.ReadInt(dayKey) == day)
        return;
    prefs.WriteInt(dayKey, day);
    if (GameObject* p = panel.get())
        p->setActive(true);
}

} // namespace hb
