#pragma once
#include "ads/RewardedOffer.hpp"
#include "platform/engine/missing_refs.hpp"

namespace hb {

class T_Money;

// Watch a video for 500 coins through the scene's wallet, which redraws at once.
class odullupara : public RewardedOffer {
  public:
    Ref<T_Money> parasistem;
    static void describe(Schema<odullupara>& s);

  protected:
    void OyuncuyuOdullendir() override;

  private:
    MissingRefs missing_;
};

} // namespace hb
