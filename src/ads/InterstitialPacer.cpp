#include "ads/InterstitialPacer.hpp"

#include "ads/ReklamInterstitial.hpp"

namespace hb {

namespace {
int g_starts = 0;
}

void InterstitialPacer::describe(Schema<InterstitialPacer>& s) {
    s.field("interstitial", &InterstitialPacer::interstitial).field("every", &InterstitialPacer::every);
}

int InterstitialPacer::starts() {
    return g_starts;
}

void InterstitialPacer::start() {
    ++g_starts;
    if (every > 0 && g_starts % every == 0)
        if (ReklamInterstitial* ads = interstitial.get())
            ads->ReklamAc(true);
}

} // namespace hb
