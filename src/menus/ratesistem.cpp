#include "menus/ratesistem.hpp"

#include "core/prefs_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/system.hpp"
#include "platform/services/adverts/advert_service.hpp"
#include "platform/services/review_service.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

namespace {
// Lives as long as the game runs: a player welcomed in this run is new all through it,
// however often the menu loads again.
struct NewPlayerRun : System {
    bool welcomed = false;
};
} // namespace

void ratesistem::describe(Schema<ratesistem>& s) {
    s.field("ratepanel", &ratesistem::ratepanel).field("cards", &ratesistem::cards);
    s.handler("ratekaydet", &ratesistem::ratekaydet);
}

void ratesistem::start() {
    const PrefsStore& prefs = PrefsStore::Get();
    NewPlayerRun& run = engine().service<NewPlayerRun>();
    if (prefs.ReadInt(keys::kayit) != 1)
        run.welcomed = true;
    GameObject* panel = ratepanel.get();
    if (!panel)
        return;
    const bool ask = prefs.ReadInt(keys::rate) != 1 && !run.welcomed;
    steppedAside_ = ask && anotherCardShown();
    panel->setActive(ask && !steppedAside_);
}

// Cards come and go after start (the daily bonus opens on the first frame, the player opens
// the yards), so the panel looks every frame.
void ratesistem::update() {
    GameObject* panel = ratepanel.get();
    if (!panel)
        return;
    const bool covered = anotherCardShown();
    if (panel->activeSelf() && covered) {
        panel->setActive(false);
        steppedAside_ = true;
    } else if (steppedAside_ && !covered) {
        steppedAside_ = false;
        if (PrefsStore::Get().ReadInt(keys::rate) != 1)
            panel->setActive(true);
    }
}

// The store's own review dialog and a full-screen advert count as cards too.
bool ratesistem::anotherCardShown() const {
    if (const auto* review = engine().findService<ReviewService>(); review && review->dialogOpen())
        return true;
    if (const auto* ads = engine().findService<AdvertService>(); ads && ads->showing() != 0)
        return true;
    for (const Ref<GameObject>& card : cards)
        if (const GameObject* c = card.get(); c && c->activeInHierarchy())
            return true;
    return false;
}

void ratesistem::ratekaydet() {
    PrefsStore& prefs = PrefsStore::Get();
    prefs.WriteInt(keys::rate, 1);
    prefs.Flush();
}

} // namespace hb
