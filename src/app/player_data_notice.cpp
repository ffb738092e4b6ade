/*
 * Picks the one line about player data to show and logs when saving starts or stops failing.
 * opened() and text() must get times from the same clock, and a save error goes before the open
 * notice.
 */
#include "app/player_data_notice.hpp"

#include "platform/engine/debug_log.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

void PlayerDataNotice::opened(std::string notice, double nowSeconds) {
    openNotice_ = std::move(notice);
    openedAt_ = nowSeconds;
}

std::string PlayerDataNotice::text(const PrefsStore& store, double nowSeconds) const {
    if (!store.lastFlushError().empty())
        return "Saving failed and is being retried: " + store.lastFlushError();
    if (!openNotice_.empty() && nowSeconds - openedAt_ < kOpenNoticeSeconds)
        return openNotice_;
    return {};
}

void PlayerDataNotice::logChanges(const PrefsStore& store) {
    const std::string& error = store.lastFlushError();
    // main() calls this every frame, so an unchanged state logs nothing.
    if (error == loggedError_)
        return;
    if (!error.empty())
        logLine(error + "; retrying every " +
                std::to_string(static_cast<int>(PrefsStore::kFlushInterval)) + " s");
    else
        logLine("player data saved again");
    loggedError_ = error;
}

} // namespace hb
