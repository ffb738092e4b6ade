#include "ads/InterstitialPacer.hpp"

#include "ads/ReklamInterstitial.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/system.hpp"

namespace hb {

namespace {
// The count lives on the engine: one engine is one run of the game. An engine made later in
// the same process (a bench or a test running levels one after another) starts from zero, as
// a freshly launched game does, instead of meeting an advert that froze its clock.
struct SceneStarts : System {
    int count = 0;
};
} // namespace

void InterstitialPacer::describe(Schema<InterstitialPacer>& s) {
    s.field("interstitial", &InterstitialPacer::interstitial).field("every", &InterstitialPacer::every);
}

int InterstitialPacer::starts() {
    Engine* e = Engine::current();
    const SceneStarts* s = e ? e->findService<SceneStarts>() : nullptr;
    return s ? s->count : 0;
}

void InterstitialPacer::start() {
    const int n = ++engine().service<SceneStarts>().count;
    if (every > 0 && n % every == 0)
        if (ReklamInterstitial* ads = interstitial.get())
            ads->ReklamAc(true);
}

} // namespace hb
