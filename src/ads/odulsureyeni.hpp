#pragma once
#include "platform/engine/game_object.hpp"
#include "platform/services/adverts/advert_service.hpp"

namespace hb {

class Button;
class ParkingManager;

// The time offer with its own button: a press asks for a video and shows it as soon as
// it loads; the button reads "Loading..." meanwhile and "More Points" once the video has
// closed. It listens to the shared video only while its own request runs.
class odulsureyeni : public Component {
  public:
    static constexpr const char* kLoading = "Loading...";
    static constexpr const char* kMorePoints = "More Points";
    static constexpr const char* kNoVideo = "No video - try again";

    AdvertId adReward = 0;
    std::string idApp;
    std::string idReward;
    Ref<Button> BtnReward;
    Ref<ParkingManager> park;
    Ref<GameObject> failkapat;

    static void describe(Schema<odulsureyeni>& s);

    void start() override;
    void onDestroy() override;

    void OnGetMorePointsClicked();
    void RequestRewardAd();
    void ShowRewardAd();
    void HandleOnRewardedAdLoaded();
    void HandleOnAdRewarded();
    void HandleOnRewardedAdClosed();

  private:
    static AdRequest AdRequestBuild() { return {}; }
    void onAdvert(const AdvertEvent& e);
    void detach();
    void setButton(bool usable, const char* caption);
    ListenerId listener_ = 0;
    bool showing_ = false;
};

} // namespace hb
