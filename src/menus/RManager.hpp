#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/game_object.hpp"
#include "platform/engine/schema.hpp"
#include "platform/services/review_service.hpp"

namespace hb {

// Counts the starts of its scene and, from the third on, asks the store's review service
// for its rating dialog, until the dialog has been shown once.
class RManager : public Component {
  public:
    std::optional<ReviewClient> _reviewManager;
    std::optional<ReviewToken> _playReviewInfo;
    int32_t launchCount = 0;

    static void describe(Schema<RManager>& s);
    void start() override;

  private:
    Routine RequestReviews();
};

} // namespace hb
