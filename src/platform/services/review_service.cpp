/*
 * Keeps requests and launches in pending lists and completes them in endFrame, the one place where
 * isDone is set. A successful request yields a token; launchReviewFlow spends it and opens the
 * dialog, whose closing comes back through dialogClosed and marks the launch for the next
 * endFrame. Callers therefore request, wait, launch with the token, and wait again.
 */
#include "platform/services/review_service.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/review_dialog.hpp"

namespace hb {

const char* reviewErrorName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::ServiceUnavailable:
        return "ServiceUnavailable";
    case ReviewErrorCode::InvalidToken:
        return "InvalidToken";
    }
    return "?";
}

std::shared_ptr<ReviewRequestOperation> ReviewService::requestReviewFlow() {
    ++requests_;
    auto op = std::make_shared<ReviewRequestOperation>();
    requestsPending_.push_back({op, engine().frameCount()});
    return op;
}

std::shared_ptr<ReviewLaunchOperation> ReviewService::launchReviewFlow(ReviewToken token) {
    auto op = std::make_shared<ReviewLaunchOperation>();
    PendingLaunch launch{op, engine().frameCount(), {}, false};
    auto it = std::find(unusedTokens_.begin(), unusedTokens_.end(), token.id);
    Scene* scene = engine().scene();
    // Only ids listed in unusedTokens_ are accepted, so zero, a made-up id and a second launch
    // with the same token are refused. With no scene the launch fails too, but the token stays
    // unused.
    if (!token || it == unusedTokens_.end() || !scene) {
        op->error = ReviewErrorCode::InvalidToken;
        launch.closed = true; // completes at the frame's end, like every operation
    } else {
        unusedTokens_.erase(it);
        ++launches_;
        launch.dialog = ReviewDialog::open(*scene, engine().service<AppServices>().store().appName);
    }
    launchesPending_.push_back(std::move(launch));
    return op;
}

bool ReviewService::dialogOpen() const {
    for (const PendingLaunch& l : launchesPending_)
        if (!l.closed && l.dialog)
            return true;
    return false;
}

void ReviewService::closeDialog() {
    // NotNow leads back into dialogClosed, which walks this same list but only changes entries, so
    // the loop stays valid.
    for (PendingLaunch& l : launchesPending_)
        if (ReviewDialog* d = l.dialog.get())
            d->NotNow();
}

void ReviewService::dialogClosed(int stars) {
    for (PendingLaunch& l : launchesPending_)
        if (!l.closed) {
            l.closed = true;
            l.op->stars = stars;
            return;
        }
}

void ReviewService::endFrame() {
    const uint64_t frame = engine().frameCount();
    std::erase_if(requestsPending_, [&](PendingRequest& r) {
        // A request made at frame count 10 is held while endFrame sees 10 and completes once it
        // sees 11.
        if (r.frame >= frame)
            return false;
        // The outcome is decided here, not at the request, so a failWith_ set in between still
        // applies.
        r.op->error = failWith_;
        if (failWith_ == ReviewErrorCode::NoError) {
            r.op->token.id = nextToken_++;
            unusedTokens_.push_back(r.op->token.id);
        }
        r.op->isDone = true;
        return true;
    });
    std::erase_if(launchesPending_, [&](PendingLaunch& l) {
        // A dialog that went with its scene counts as closed without a rating.
        if (!l.closed && !l.dialog)
            l.closed = true;
        if (!l.closed)
            return false;
        l.op->isDone = true;
        return true;
    });
}

void ReviewService::sceneUnloading() {
    // The launches are only marked; the next endFrame sets isDone, with stars still 0 where nobody
    // rated.
    for (PendingLaunch& l : launchesPending_)
        l.closed = true;
}

std::shared_ptr<ReviewRequestOperation> ReviewClient::requestReviewFlow() {
    return engine().service<ReviewService>().requestReviewFlow();
}

std::shared_ptr<ReviewLaunchOperation> ReviewClient::launchReviewFlow(ReviewToken token) {
    return engine().service<ReviewService>().launchReviewFlow(token);
}

} // namespace hb
