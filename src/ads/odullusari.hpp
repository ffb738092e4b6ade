#pragma once
#include "ads/WheelColourOffer.hpp"

namespace hb {

// Watch a video for yellow wheels.
class odullusari : public WheelColourOffer {
  public:
    static void describe(Schema<odullusari>& s);

  protected:
    void OyuncuyuOdullendir() override { paint(kYellow); }
};

} // namespace hb
