#include "menus/RManager.hpp"

#include <climits>

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"
#include "menus/menu_keys.hpp"
#include "platform/engine/engine.hpp"

namespace hb {

void RManager::describe(Schema<RManager>& s) {
    s.field("launchCount", &RManager::launchCount);
}

void RManager::start() {
    PrefsStore& prefs = PrefsStore::Get();
    const int n = prefs.ReadInt(keys::TimesLaunched, 0);
    // A count that has reached the top stays there rather than turning negative.
    launchCount = n == INT_MAX ? INT_MAX : (n < 0 ? 1 : n + 1);
    prefs.WriteInt(keys::TimesLaunched, launchCount);
    logLine("the app has been launched " + std::to_string(launchCount) + " times");
    if (launchCount > 2 && prefs.ReadInt(keys::ReviewShown) != 1) {
        startRoutine(RequestReviews());
        logLine("ReviewRequestSent");
    }
}

Routine RManager::RequestReviews() {
    _reviewManager.emplace();
    // The locals keep the operations alive; the predicates only look at them (a closure
    // owning a shared_ptr inside a co_await expression is released once too often by GCC 12).
    auto request = _reviewManager->requestReviewFlow();
    const ReviewRequestOperation* requested = request.get();
    co_await until([requested] { return requested->isDone; });
    if (request->error != ReviewErrorCode::NoError)
        co_return;
    _playReviewInfo = request->token;
    auto launch = _reviewManager->launchReviewFlow(*_playReviewInfo);
    const ReviewLaunchOperation* launched = launch.get();
    // Asked once: a player who has seen the dialog is not asked at every start after it.
    PrefsStore::Get().WriteInt(keys::ReviewShown, 1);
    co_await until([launched] { return launched->isDone; });
    _playReviewInfo.reset();
}

} // namespace hb
