#pragma once
#include <string>

namespace hb {

class PrefsStore;

// The line the window shows about the player's data: while saving fails (it is retried at
// the store's flush interval) that it failed and why; otherwise, for the first seconds of
// the run, what was found wrong with the file when it was opened.
class PlayerDataNotice {
  public:
    static constexpr double kOpenNoticeSeconds = 12.0;

    void opened(std::string notice, double nowSeconds);
    std::string text(const PrefsStore& store, double nowSeconds) const;

    // One debug-log line when saving starts failing and one when it works again.
    void logChanges(const PrefsStore& store);

  private:
    std::string openNotice_;
    double openedAt_ = 0.0;
    std::string loggedError_;
};

} // namespace hb
