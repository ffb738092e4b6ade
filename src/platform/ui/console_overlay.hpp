#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

class Console;

// The in-game console (F1): one line being typed, the lines printed so far, and the lines
// run before (Up / Down). Enter runs the line through the same Console that scripts use;
// a bad line prints its error instead of stopping anything.
class ConsoleOverlay {
  public:
    static constexpr size_t kKeptLines = 200;
    static constexpr size_t kKeptHistory = 50;

    explicit ConsoleOverlay(Console& console) : console_(console) {}

    bool isOpen() const { return open_; }
    void setOpen(bool open) { open_ = open; }
    void toggle() { open_ = !open_; }

    const std::string& line() const { return line_; }
    // Control characters and broken UTF-8 are dropped.
    void typeText(std::string_view utf8);
    void backspace();
    // Runs the line (echoed with "> "), prints what it printed, clears the line.
    void submit();
    void historyUp();
    void historyDown();

    // Oldest first.
    const std::deque<std::string>& output() const { return output_; }
    void print(std::string_view text); // one entry per line of text

  private:
    Console& console_;
    bool open_ = false;
    std::string line_;
    std::deque<std::string> output_;
    std::vector<std::string> history_;
    size_t historyAt_ = 0; // == history_.size(): the fresh line
};

} // namespace hb
