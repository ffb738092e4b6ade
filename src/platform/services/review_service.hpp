#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ref.hpp"
#include "platform/engine/system.hpp"

namespace hb {

class ReviewDialog;

enum class ReviewErrorCode { NoError = 0, ServiceUnavailable = 1, InvalidToken = 2 };
const char* reviewErrorName(ReviewErrorCode code);

// Permission to show the review dialog once; zero is no token.
struct ReviewToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// An asynchronous operation of the review service. It completes on the frame loop, never
// inside the call that started it. A routine keeps the shared_ptr in a local and waits with
// until([raw = op.get()] { return raw->isDone; }): GCC 12 releases a shared_ptr captured
// by a closure inside a co_await expression once too often.
struct ReviewRequestOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewToken token; // set when error is NoError
};
struct ReviewLaunchOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    int stars = 0; // what the player gave in the dialog, 0 for none
};

// The store's in-app review, played by the game itself: a request hands out a token at
// the end of the next frame (or fails, when told to), and a launch with that token shows
// the rating dialog in the active scene and completes when the player closes it, or when
// the scene goes. Each token launches once.
class ReviewService : public System {
  public:
    std::shared_ptr<ReviewRequestOperation> requestReviewFlow();
    std::shared_ptr<ReviewLaunchOperation> launchReviewFlow(ReviewToken token);

    // Makes the following requests fail with `code` (NoError lets them succeed again).
    void failRequestsWith(ReviewErrorCode code) { failWith_ = code; }

    int requestCount() const { return requests_; }
    int launchCount() const { return launches_; }
    bool dialogOpen() const;
    // Closes the open dialog as its "Not now" button would.
    void closeDialog();

    void endFrame() override;
    void sceneUnloading() override;

  private:
    friend class ReviewDialog;
    void dialogClosed(int stars);

    struct PendingRequest {
        std::shared_ptr<ReviewRequestOperation> op;
        uint64_t frame = 0;
    };
    struct PendingLaunch {
        std::shared_ptr<ReviewLaunchOperation> op;
        uint64_t frame = 0;
        Ref<ReviewDialog> dialog;
        bool closed = false;
    };
    std::vector<PendingRequest> requestsPending_;
    std::vector<PendingLaunch> launchesPending_;
    std::vector<uint64_t> unusedTokens_;
    uint64_t nextToken_ = 1;
    ReviewErrorCode failWith_ = ReviewErrorCode::NoError;
    int requests_ = 0;
    int launches_ = 0;
};

// A client of the review service, as the game holds one; it only forwards to the
// running engine's service.
class ReviewClient {
  public:
    std::shared_ptr<ReviewRequestOperation> requestReviewFlow();
    std::shared_ptr<ReviewLaunchOperation> launchReviewFlow(ReviewToken token);
};

} // namespace hb
