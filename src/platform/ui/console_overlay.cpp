/*
 * Keeps the console's typed line, printed output and history, and runs submitted lines. A
 * submitted line is filed in the history, echoed and executed, and its collected output is printed
 * once the command returns or throws. Output and history are capped by dropping the oldest
 * entries.
 */
#include "platform/ui/console_overlay.hpp"

#include <sstream>

#include "platform/engine/console.hpp"
#include "platform/ui/ui_text.hpp"

namespace hb {

void ConsoleOverlay::typeText(std::string_view utf8) {
    line_ += cleanTypedText(utf8);
}

void ConsoleOverlay::backspace() {
    line_ = dropLastCharacter(line_);
}

void ConsoleOverlay::print(std::string_view text) {
    // One final newline ends the last line and does not start an empty one: "a\n" gives one entry,
    // "a\n\nb" gives three.
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    for (size_t from = 0;;) {
        const size_t end = text.find('\n', from);
        // A command's output may carry anything; keep what is shown printable.
        output_.push_back(cleanTypedText(text.substr(from, end - from)));
        if (end == std::string_view::npos)
            break;
        from = end + 1;
    }
    while (output_.size() > kKeptLines)
        output_.pop_front();
}

void ConsoleOverlay::submit() {
    // Copied and cleared first, so the prompt is empty again even when the command throws.
    const std::string line = line_;
    line_.clear();
    historyAt_ = history_.size();
    if (line.find_first_not_of(' ') == std::string::npos)
        return;
    if (history_.empty() || history_.back() != line)
        history_.push_back(line);
    if (history_.size() > kKeptHistory)
        history_.erase(history_.begin());
    // Set again because the push and the erase above change the size.
    historyAt_ = history_.size();
    print("> " + line);
    std::ostringstream out;
    try {
        console_.execute(line, out);
        if (!out.str().empty())
            print(out.str());
    } catch (const ExpectFailed& e) {
        // What the command wrote before it threw is still shown, ahead of the error.
        if (!out.str().empty())
            print(out.str());
        print(std::string("expect failed: ") + e.what());
    } catch (const std::exception& e) {
        if (!out.str().empty())
            print(out.str());
        print(std::string("error: ") + e.what());
    }
}

void ConsoleOverlay::historyUp() {
    if (historyAt_ == 0)
        return;
    line_ = history_[--historyAt_];
}

void ConsoleOverlay::historyDown() {
    if (historyAt_ >= history_.size())
        return;
    ++historyAt_;
    // Stepping past the newest entry gives an empty line; text typed before Up is not brought
    // back.
    line_ = historyAt_ == history_.size() ? std::string() : history_[historyAt_];
}

} // namespace hb
