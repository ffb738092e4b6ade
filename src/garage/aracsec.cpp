/*
 * Steps a five-place carousel whose position lives in sayi. start() loads and clamps it; after
 * that each button moves it by one, stores it and redraws.
 */
#include "garage/aracsec.hpp"

#include <algorithm>

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"
#include "platform/engine/debug_log.hpp"

namespace hb {

namespace {
// Highest position; the array in show() must hold kLast + 1 entries.
constexpr int kLast = 4;
}

void aracsec::describe(Schema<aracsec>& s) {
    s.field("bir", &aracsec::bir)
        .field("iki", &aracsec::iki)
        .field("uc", &aracsec::uc)
        .field("dort", &aracsec::dort)
        .field("bes", &aracsec::bes);
    s.handler("aracdegisileri", &aracsec::aracdegisileri).handler("aracdegisgeri", &aracsec::aracdegisgeri);
}

void aracsec::start() {
    const int stored = PrefsStore::Get().ReadInt(keys::TruckBilgi);
    // Older saves may hold 5 (stored before the cap) or a damaged value.
    sayi = std::clamp(stored, 0, kLast);
    // Only sayi is corrected here: a stored 5 shows position 4, and the store keeps 5 until a
    // button is pressed.
    if (sayi != stored)
        logLine("aracsec: TruckBilgi " + std::to_string(stored) + " is not a position (0 to 4); " +
                std::to_string(sayi) + " is shown");
    show(sayi);
}

void aracsec::show(int p) {
    if (p < 0 || p > kLast) return;
    Ref<GameObject>* all[] = {&bir, &iki, &uc, &dort, &bes};
    for (int k = 0; k <= kLast; ++k)
        if (*all[k]) (*all[k])->setActive(k == p);
}

void aracsec::store() {
    PrefsStore::Get().WriteInt(keys::TruckBilgi, sayi);
}

void aracsec::aracdegisileri() {
    // The ends do not wrap: at 4, min(5, 4) stays 4 and the same position is stored and shown
    // again.
    sayi = std::min(sayi + 1, kLast);
    store();
    show(sayi);
    logLine(std::to_string(sayi));
}

void aracsec::aracdegisgeri() {
    sayi = std::max(sayi - 1, 0);
    store();
    show(sayi);
}

} // namespace hb
