#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "ads/RewardedOffer.hpp"

namespace hb {

class Material;

// The two wheel-colour offers: a video paints the wheel material; `reds` and `yellov`
// paint it at once, with no video. Nothing is stored: the colour lasts for the scene.
class WheelColourOffer : public RewardedOffer {
  public:
    static constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    std::shared_ptr<Material> teker;

    void reds();
    void yellov();

  protected:
    void paint(const glm::vec4& colour);
};

} // namespace hb
