#pragma once
#include <string>

#include "platform/engine/system.hpp"

namespace hb {

// Sharing plain text. A desktop has no share sheet, so the text goes to the clipboard
// and a short "Copied" notice tells the player where it went. Without a desktop the text
// is only recorded (and logged); the notice shows all the same.
class ShareSheet : public System {
  public:
    void share(const std::string& text);
    const std::string& lastShared() const { return lastShared_; }
    int shareCount() const { return count_; }

  private:
    std::string lastShared_;
    int count_ = 0;
};

// What the game builds and hands over: text only.
class ShareRequest {
  public:
    ShareRequest& setText(std::string text) {
        text_ = std::move(text);
        return *this;
    }
    void share() const;

  private:
    std::string text_;
};

} // namespace hb
