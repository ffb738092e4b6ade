#pragma once
#include "platform/engine/schema.hpp"
#include "platform/ui/widget.hpp"

namespace hb {

class AdvertService;
class Button;

// The full-screen house advert: a dimmed screen, an animated card, a countdown and a
// close button. The service makes one in the running scene while an advert shows and
// removes it when the advert closes; pressing its "Close" child closes the advert.
class AdvertOverlay : public Widget {
  public:
    static void describe(Schema<AdvertOverlay>& s);

    // A new overlay with its close button, on top of everything in `scene`.
    static AdvertOverlay* create(class Scene& scene);

    // Takes what it draws from the service (once a frame, before handlers run).
    void refresh(const AdvertService& service);
    void closeAdvert();
    void paint(UiPainter& p) override;

  private:
    bool rewarded_ = true;
    bool earned_ = false;
    bool canClose_ = false;
    float elapsed_ = 0.0f;
    float length_ = 15.0f;
    float closeDelay_ = 3.0f;
    int creative_ = 0;
};

// A loaded banner: a strip at the top centre of the screen.
class BannerStrip : public Widget {
  public:
    std::string unit;
    static void describe(Schema<BannerStrip>& s);
    static BannerStrip* create(class Scene& scene, const std::string& unit);
    void paint(UiPainter& p) override;
};

} // namespace hb
