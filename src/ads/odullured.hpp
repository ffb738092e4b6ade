#pragma once
#include "ads/WheelColourOffer.hpp"

namespace hb {

// Watch a video for red wheels.
class odullured : public WheelColourOffer {
  public:
    static void describe(Schema<odullured>& s);

  protected:
    void OyuncuyuOdullendir() override { paint(kRed); }
};

} // namespace hb
