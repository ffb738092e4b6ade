/*
 * Simulates an advert network as a small state machine for each advert. load() moves an idle
 * advert to Loading, beginFrame() counts its delay down and answer() settles it as Loaded or back
 * to Idle; show() then makes it Showing until endShow() or a scene change uses it up. Results are
 * posted to a queue that uiEvents() empties, so callers are not re-entered. One full-screen advert
 * at most is up at a time, described by showing_ and the fields beside it, and game time is held
 * for just as long. Overlay and strips belong to the scene, so they are dropped on unloading, and
 * strips are rebuilt on loading.
 */
#include "platform/services/adverts/advert_service.hpp"

#include <exception>

#include <fmt/format.h>

#include "platform/engine/debug_log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/adverts/advert_overlay.hpp"

namespace hb {

namespace {
// The switches here have no default, so a compiler can warn when an enumerator is added; the
// question mark answers a value outside the enum.
const char* kindName(AdvertKind k) {
    switch (k) {
    case AdvertKind::Rewarded: return "rewarded";
    case AdvertKind::Interstitial: return "interstitial";
    case AdvertKind::Banner: return "banner";
    }
    return "?";
}
const char* stateName(AdvertState s) {
    switch (s) {
    case AdvertState::Idle: return "idle";
    case AdvertState::Loading: return "loading";
    case AdvertState::Loaded: return "loaded";
    case AdvertState::Showing: return "showing";
    }
    return "?";
}
const char* answerName(AdvertService::Answer a) {
    switch (a) {
    case AdvertService::Answer::ByFillRate: return "by-fill-rate";
    case AdvertService::Answer::Fill: return "fill";
    case AdvertService::Answer::Fail: return "fail";
    }
    return "?";
}
} // namespace

const AdvertSettings& AdvertService::settings() {
    if (!settingsRead_) {
        // Set before reading, so a bad file is read and logged once; the defaults that come back
        // are then kept.
        settingsRead_ = true;
        std::string error;
        settings_ = readAdvertSettings(engine().assetDir / "settings.json", error);
        if (!error.empty())
            logLine(error);
    }
    return settings_;
}

void AdvertService::useSettings(const AdvertSettings& s) {
    settings_ = s;
    // Marks the settings as read, or the next settings() call would replace these with the file's.
    settingsRead_ = true;
}

// Every offer initialises again; the first identifier stays, as the network keeps it.
void AdvertService::initialize(const std::string& applicationId) {
    // If both the argument and the settings are empty, the service stays uninitialised and a later
    // call can still supply an identifier.
    if (applicationId_.empty())
        applicationId_ = applicationId.empty() ? settings().applicationId : applicationId;
}

// Numbers start at 1 and rise, which leaves 0 free to mean none and keeps a destroyed advert's
// number from being handed out again in ordinary use.
AdvertId AdvertService::make(AdvertKind kind, const std::string& unit) {
    const AdvertId id = nextAdvert_++;
    Advert a;
    a.kind = kind;
    a.unit = unit;
    adverts_.emplace(id, std::move(a));
    return id;
}

AdvertId AdvertService::rewardedVideo() {
    // The unit is taken from the settings on first use; later settings do not change it, though
    // load() can.
    if (!rewarded_)
        rewarded_ = make(AdvertKind::Rewarded, settings().rewardedUnit);
    return rewarded_;
}

AdvertId AdvertService::createInterstitial(const std::string& unit) {
    return make(AdvertKind::Interstitial, unit);
}

AdvertId AdvertService::createBanner(const std::string& unit) {
    return make(AdvertKind::Banner, unit);
}

// The map's nodes do not move, so the pointer outlives insertions and stays good until this advert
// is erased. Id 0 gives null, which lets callers pass showing_ unchecked.
AdvertService::Advert* AdvertService::find(AdvertId id) {
    auto it = adverts_.find(id);
    return it == adverts_.end() ? nullptr : &it->second;
}
const AdvertService::Advert* AdvertService::find(AdvertId id) const {
    auto it = adverts_.find(id);
    return it == adverts_.end() ? nullptr : &it->second;
}

void AdvertService::destroy(AdvertId id) {
    Advert* a = find(id);
    if (!a || id == rewarded_)
        return;
    // Has to come before the erase: endShow() still looks the advert up, and skipping it would
    // leave the game's time held for an advert that no longer exists.
    if (showing_ == id)
        endShow(false);
    if (GameObject* strip = a->strip.get())
        strip->destroy();
    adverts_.erase(id);
    for (auto it = listeners_.begin(); it != listeners_.end();)
        it = it->second.advert == id ? listeners_.erase(it) : std::next(it);
    // Results already queued for the advert go too, so none is delivered after it is gone.
    std::erase_if(queue_, [id](const AdvertEvent& e) { return e.advert == id; });
}

void AdvertService::load(AdvertId id, const AdRequest&, const std::string& unit) {
    Advert* a = find(id);
    if (!a)
        return;
    // The new unit is stored even when the state below means no new load starts.
    if (!unit.empty())
        a->unit = unit;
    switch (a->state) {
    case AdvertState::Loading:
    case AdvertState::Showing:
        return;
    case AdvertState::Loaded:
        post(AdvertEventType::Loaded, id);
        return;
    case AdvertState::Idle:
        a->state = AdvertState::Loading;
        a->loadLeft = settings().loadDelay;
        // The load takes the forced answer with it, and forced_ is reset below so that it serves
        // one load.
        a->answer = forced_;
        // A forced load skips the delay but is still settled by the next beginFrame(), not inside
        // this call.
        if (forced_ != Answer::ByFillRate)
            a->loadLeft = 0.0f;
        forced_ = Answer::ByFillRate;
        return;
    }
}

bool AdvertService::isLoaded(AdvertId id) const {
    const Advert* a = find(id);
    return a && a->state == AdvertState::Loaded;
}

AdvertState AdvertService::state(AdvertId id) const {
    const Advert* a = find(id);
    return a ? a->state : AdvertState::Idle;
}

AdvertKind AdvertService::kindOf(AdvertId id) const {
    const Advert* a = find(id);
    return a ? a->kind : AdvertKind::Rewarded;
}

bool AdvertService::show(AdvertId id, ListenerId requester) {
    Advert* a = find(id);
    if (!a || a->state != AdvertState::Loaded)
        return false;
    // Handled before the showing_ check, so a banner can be unhidden while a full-screen advert is
    // up. It stays Loaded and takes no part in the show state.
    if (a->kind == AdvertKind::Banner) {
        unhide(id);
        return true;
    }
    if (showing_)
        return false;
    a->state = AdvertState::Showing;
    showing_ = id;
    showRequester_ = requester;
    showElapsed_ = 0.0f;
    rewardEarned_ = false;
    // The first show gets 0, the next 1 and so on; the overlay wraps the number into its table.
    creative_ = shows_++;
    // Paired with releaseTime() in endShow() and sceneUnloading(); a new way of ending a show must
    // release it as well.
    engine().holdTime(this);
    // Last, because the overlay reads the fields set above as soon as it is made.
    openOverlay();
    return true;
}

void AdvertService::hide(AdvertId id) {
    if (Advert* a = find(id); a && a->kind == AdvertKind::Banner) {
        // Remembered whatever the state, so a banner hidden while still loading stays out of sight
        // once it fills.
        a->hidden = true;
        syncStrip(id, *a);
    }
}

void AdvertService::unhide(AdvertId id) {
    if (Advert* a = find(id); a && a->kind == AdvertKind::Banner) {
        a->hidden = false;
        syncStrip(id, *a);
    }
}

bool AdvertService::bannerVisible(AdvertId id) const {
    const Advert* a = find(id);
    const GameObject* strip = a ? a->strip.get() : nullptr;
    return strip && strip->activeInHierarchy();
}

// Returns 0 for an unknown advert. The owner is held by reference handle, so uiEvents() can tell
// when it has gone.
ListenerId AdvertService::listen(AdvertId id, Component& owner,
                                 std::function<void(const AdvertEvent&)> fn) {
    if (!find(id))
        return 0;
    const ListenerId l = nextListener_++;
    listeners_.emplace(l, Listener{id, Ref<Component>(&owner), std::move(fn)});
    return l;
}

void AdvertService::unlisten(ListenerId id) {
    listeners_.erase(id);
}

// With two loads under way, both take the answer and nothing is left over for a third. With none,
// the answer waits in forced_ for the next load().
void AdvertService::forceNextAnswer(Answer answer) {
    bool anyLoading = false;
    for (auto& [id, a] : adverts_)
        if (a.state == AdvertState::Loading) {
            a.answer = answer;
            a.loadLeft = 0.0f;
            anyLoading = true;
        }
    forced_ = anyLoading ? Answer::ByFillRate : answer;
}

// Moves the clock to the end but leaves the advert open. std::max keeps a show that is already
// past that point from jumping back.
bool AdvertService::finishShowing() {
    Advert* a = find(showing_);
    if (!a)
        return false;
    if (a->kind == AdvertKind::Interstitial) {
        showElapsed_ = std::max(showElapsed_, settings().interstitialCloseDelay);
        return true;
    }
    showElapsed_ = std::max(showElapsed_, settings().videoLength);
    // Both the console and beginFrame() come through here, and this flag keeps the reward to one
    // per show.
    if (!rewardEarned_) {
        rewardEarned_ = true;
        post(AdvertEventType::Rewarded, showing_, showRequester_);
    }
    return true;
}

// Does not ask canClose(); the interstitial's delay is kept by the overlay hiding its button, so
// the console can close earlier.
bool AdvertService::closeShowing() {
    if (!showing_)
        return false;
    endShow(true);
    return true;
}

bool AdvertService::canClose() const {
    const Advert* a = find(showing_);
    if (!a)
        return false;
    // Reads settings_ directly because a const method cannot trigger the lazy read. An advert has
    // to pass through load() before it can show, and that has already filled them.
    return a->kind == AdvertKind::Rewarded || showElapsed_ >= settings_.interstitialCloseDelay;
}

void AdvertService::endShow(bool withEvent) {
    // Copied first, since the fields are cleared before the Closed event needs them.
    const AdvertId id = showing_;
    const ListenerId requester = showRequester_;
    showing_ = 0;
    showRequester_ = 0;
    if (Advert* a = find(id))
        a->state = AdvertState::Idle; // a shown advert is used up
    engine().releaseTime(this);
    dropOverlay();
    if (withEvent)
        post(AdvertEventType::Closed, id, requester);
}

void AdvertService::answer(AdvertId id, Advert& a) {
    bool fill = false;
    switch (a.answer) {
    case Answer::Fill: fill = true; break;
    case Answer::Fail: fill = false; break;
    case Answer::ByFillRate: fill = random_.range(0.0f, 1.0f) < settings().fillRate; break;
    }
    a.answer = Answer::ByFillRate;
    a.state = fill ? AdvertState::Loaded : AdvertState::Idle;
    post(fill ? AdvertEventType::Loaded : AdvertEventType::FailedToLoad, id);
    if (a.kind == AdvertKind::Banner)
        syncStrip(id, a);
}

void AdvertService::post(AdvertEventType type, AdvertId id, ListenerId requester) {
    queue_.push_back({type, id, requester});
}

void AdvertService::beginFrame() {
    // Unscaled time, because a show holds the game's time scale at 0 and its countdown would
    // otherwise stand still.
    const float dt = engine().unscaledDeltaTime();
    for (auto& [id, a] : adverts_)
        if (a.state == AdvertState::Loading) {
            a.loadLeft -= dt;
            // The small tolerance absorbs rounding from repeated subtraction, which could
            // otherwise cost the load an extra frame.
            if (a.loadLeft <= 1e-6f)
                answer(id, a);
        }
    if (Advert* a = find(showing_)) {
        showElapsed_ += dt;
        if (a->kind == AdvertKind::Rewarded && !rewardEarned_ &&
            showElapsed_ >= settings().videoLength)
            finishShowing();
    }
    // Comes after the clock and the reward are updated, so the overlay paints this frame's values.
    if (GameObject* o = overlay_.get())
        if (auto* screen = o->getComponent<AdvertOverlay>())
            screen->refresh(*this);
}

void AdvertService::uiEvents() {
    std::vector<AdvertEvent> now;
    now.swap(queue_); // what handlers cause is delivered next frame
    for (const AdvertEvent& e : now) {
        // Ids are gathered first, because handlers may add or remove listeners while the event is
        // going round. A listener added meanwhile misses this event but can get later ones of the
        // same batch.
        std::vector<ListenerId> targets;
        // A reward whose show named no requester goes to all the advert's listeners.
        const bool toRequester = e.type == AdvertEventType::Rewarded && e.requester != 0;
        for (const auto& [lid, l] : listeners_)
            if (l.advert == e.advert && (!toRequester || lid == e.requester))
                targets.push_back(lid);
        for (ListenerId lid : targets) {
            auto it = listeners_.find(lid); // an earlier handler may have dropped it
            if (it == listeners_.end())
                continue;
            if (!it->second.owner) {
                listeners_.erase(it);
                continue;
            }
            auto fn = it->second.fn; // the handler may unlisten itself
            // One failing handler is logged and the remaining ones still run.
            try {
                fn(e);
            } catch (const std::exception& ex) {
                logLine(std::string("advert handler failed: ") + ex.what());
            }
        }
    }
}

void AdvertService::sceneUnloading() {
    if (showing_) {
        // Does the work of endShow() without destroying the overlay or posting Closed.
        const AdvertId id = showing_;
        overlay_.reset(); // goes with the scene
        showing_ = 0;
        showRequester_ = 0;
        if (Advert* a = find(id))
            a->state = AdvertState::Idle;
        engine().releaseTime(this);
    }
    // Only the handles are dropped: a banner keeps its state and hidden flag, from which
    // sceneLoaded() makes a new strip.
    for (auto& [id, a] : adverts_)
        a.strip.reset();
    // Results still waiting are lost with the scene, even for listeners that survive it.
    queue_.clear();
    for (auto it = listeners_.begin(); it != listeners_.end();)
        it = it->second.owner ? std::next(it) : listeners_.erase(it);
}

void AdvertService::sceneLoaded() {
    for (auto& [id, a] : adverts_)
        if (a.kind == AdvertKind::Banner)
            syncStrip(id, a);
}

std::string AdvertService::describe() const {
    std::string out = fmt::format("adverts app={} next={} showing={}", 
                                  applicationId_.empty() ? "-" : applicationId_,
                                  answerName(forced_), showing_);
    for (const auto& [id, a] : adverts_) {
        out += fmt::format("\nadvert {} {} unit={} {}", id, kindName(a.kind), a.unit,
                           stateName(a.state));
        if (a.kind == AdvertKind::Banner)
            out += bannerVisible(id) ? " visible" : " not-visible";
        if (id == showing_)
            out += fmt::format(" elapsed={:.2f} rewarded={}", showElapsed_,
                               rewardEarned_ ? "true" : "false");
    }
    out += fmt::format("\nlisteners {}", listeners_.size());
    return out;
}

} // namespace hb

namespace hb {

// Without a running scene there is no overlay, yet the show still counts its time and can be
// closed.
void AdvertService::openOverlay() {
    dropOverlay();
    if (Scene* scene = engine().scene())
        if (AdvertOverlay* o = AdvertOverlay::create(*scene)) {
            overlay_ = Ref<GameObject>(&o->gameObject());
            o->refresh(*this);
        }
}

void AdvertService::dropOverlay() {
    if (GameObject* o = overlay_.get())
        o->destroy();
    overlay_.reset();
}

// A banner shows once it has loaded, until hidden; its strip lives in the running scene.
void AdvertService::syncStrip(AdvertId, Advert& a) {
    // An existing strip is switched on or off, not remade. If there is no scene yet, the handle
    // stays empty and sceneLoaded() tries again.
    const bool wanted = a.state == AdvertState::Loaded && !a.hidden;
    GameObject* strip = a.strip.get();
    if (!strip && wanted)
        if (Scene* scene = engine().scene())
            if (BannerStrip* s = BannerStrip::create(*scene, a.unit))
                a.strip = Ref<GameObject>(strip = &s->gameObject());
    if (strip)
        strip->setActive(wanted);
}

void registerAdvertTypes(TypeRegistry& registry) {
    registry.add<AdvertOverlay>("AdvertOverlay");
    registry.add<BannerStrip>("BannerStrip");
}

} // namespace hb
