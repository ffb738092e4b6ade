#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/system.hpp"
#include "platform/services/adverts/advert_settings.hpp"

namespace hb {

class GameObject;

using AdvertId = uint32_t;   // 0: none
using ListenerId = uint32_t; // 0: none

enum class AdvertKind { Rewarded, Interstitial, Banner };
enum class AdvertState { Idle, Loading, Loaded, Showing };
enum class AdvertEventType { Loaded, FailedToLoad, Rewarded, Closed };

struct AdvertEvent {
    AdvertEventType type = AdvertEventType::Loaded;
    AdvertId advert = 0;
    // The listener that asked for the show this event answers (0 for loads).
    ListenerId requester = 0;
};

// What a caller may put in a request; the game builds them empty.
struct AdRequest {
    std::vector<std::string> keywords;
};

// Our own advertising network, simulated on this machine: it serves house adverts.
//
// A load answers after the settings' delay, filled or not by the fill rate (or as the
// console forced it). A shown rewarded video or interstitial is a full-screen overlay in
// the running scene, with the game paused (time scale 0) until it closes; a loaded banner
// is a strip at the top of the screen until hidden or destroyed.
//
// Events never run inside the caller's call: they are queued and delivered in the
// UI-events phase of the frame, after the controls' handlers. A listener belongs to a
// component and is skipped once that component is gone. A rewarded event goes only to the
// listener that asked for the show, once; the other events go to every listener of the
// advert. Leaving a scene closes a showing advert without events and forgets the
// listeners whose owners went with it.
class AdvertService : public System {
  public:
    static constexpr float kBannerWidthDp = 320.0f, kBannerHeightDp = 50.0f;
    // Reference canvas pixels per density-independent pixel.
    static constexpr float kDpScale = 2.0f;

    int priority() const override { return 110; }

    // Settings are read from the engine's assets the first time they are needed;
    // tests may hand in their own.
    const AdvertSettings& settings();
    void useSettings(const AdvertSettings& s);
    const AdvertSettings& settingsSeen() const { return settings_; }

    void initialize(const std::string& applicationId);
    bool initialized() const { return !applicationId_.empty(); }
    const std::string& applicationId() const { return applicationId_; }

    // The one rewarded-video object of the process, made on first use.
    AdvertId rewardedVideo();
    AdvertId createInterstitial(const std::string& unit);
    AdvertId createBanner(const std::string& unit);
    // Forgets the advert, its listeners and its strip or overlay (a showing one closes
    // without events). The shared rewarded video cannot be destroyed.
    void destroy(AdvertId id);
    bool exists(AdvertId id) const { return adverts_.count(id) != 0; }

    // Starts a load. Loading already: nothing new. Loaded: answers "loaded" again.
    // Showing: refused. `unit` empty keeps the advert's own unit.
    void load(AdvertId id, const AdRequest& request, const std::string& unit = {});
    bool isLoaded(AdvertId id) const;
    AdvertState state(AdvertId id) const;
    // Shows a loaded advert; false (and nothing happens) when it is not loaded or
    // another full-screen advert is showing. `requester` is the listener the reward
    // is for.
    bool show(AdvertId id, ListenerId requester = 0);
    // A banner's strip only: hidden until shown again.
    void hide(AdvertId id);
    void unhide(AdvertId id);
    bool bannerVisible(AdvertId id) const;

    ListenerId listen(AdvertId id, Component& owner, std::function<void(const AdvertEvent&)> fn);
    void unlisten(ListenerId id);
    size_t listenerCount() const { return listeners_.size(); }

    // Steering, for the console and tests.
    enum class Answer { ByFillRate, Fill, Fail };
    // The loads under way, or the next one if none is: answered this way at once.
    void forceNextAnswer(Answer a);
    // Runs the showing video to its end (the rewarded event); false when none shows.
    bool finishShowing();
    // Closes the showing advert as its close button does; false when none shows.
    bool closeShowing();
    // One line per advert, then the forced answer: what `ad` prints.
    std::string describe() const;

    // What the overlay draws.
    AdvertId showing() const { return showing_; }
    AdvertKind kindOf(AdvertId id) const;
    float showElapsed() const { return showElapsed_; }
    bool rewardEarned() const { return rewardEarned_; }
    bool canClose() const;
    int creative() const { return creative_; }

    void beginFrame() override;
    void uiEvents() override;
    void sceneUnloading() override;
    void sceneLoaded() override;

  private:
    struct Advert {
        AdvertKind kind = AdvertKind::Rewarded;
        std::string unit;
        AdvertState state = AdvertState::Idle;
        float loadLeft = 0.0f;
        Answer answer = Answer::ByFillRate;
        bool hidden = false;
        Ref<GameObject> strip; // a banner's, once loaded
    };
    struct Listener {
        AdvertId advert = 0;
        Ref<Component> owner;
        std::function<void(const AdvertEvent&)> fn;
    };

    Advert* find(AdvertId id);
    const Advert* find(AdvertId id) const;
    AdvertId make(AdvertKind kind, const std::string& unit);
    void answer(AdvertId id, Advert& a);
    void post(AdvertEventType type, AdvertId id, ListenerId requester = 0);
    void endShow(bool withEvent);
    void syncStrip(AdvertId id, Advert& a);
    void openOverlay();
    void dropOverlay();

    bool settingsRead_ = false;
    AdvertSettings settings_;
    std::string applicationId_;
    std::map<AdvertId, Advert> adverts_;
    std::map<ListenerId, Listener> listeners_;
    std::vector<AdvertEvent> queue_;
    AdvertId nextAdvert_ = 1;
    ListenerId nextListener_ = 1;
    AdvertId rewarded_ = 0;
    Answer forced_ = Answer::ByFillRate;
    Random random_{0xad5};

    AdvertId showing_ = 0;
    ListenerId showRequester_ = 0;
    float showElapsed_ = 0.0f;
    bool rewardEarned_ = false;
    int creative_ = 0;
    int shows_ = 0;
    Ref<GameObject> overlay_;
};

// The advertising types scene files and the service use.
void registerAdvertTypes(class TypeRegistry& registry);
void registerAdvertCommands(class Console& console);

} // namespace hb
