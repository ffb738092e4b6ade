#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/text_clip.hpp"

namespace hb {

class Engine;
class GameObject;
class Component;
class FieldAccess;

// A bad command, path or value: the runner prints "error: line N: ..." and exits 2.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A failed expectation: the runner prints both values and exits 1.
struct ExpectFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The text as an error message quotes it: 'text', cut to kEchoLimit characters.
std::string quoteInput(std::string_view text);

// One parsed console line. Words are split on blanks; "double quotes" keep blanks.
class CommandArgs {
  public:
    explicit CommandArgs(std::string line);
    size_t size() const { return words_.size(); }
    const std::string& operator[](size_t i) const { return words_.at(i); }
    // The text from word i to the end of the line (a string value, typed text, a path),
    // with the blanks between words as typed and quotes taken off as from single words.
    std::string rest(size_t i) const;
    const std::string& line() const { return line_; }
    void require(size_t minWords, const char* usage) const;
    int intAt(size_t i) const;
    // A finite number.
    double numberAt(size_t i) const;
    // A number that stays finite as a float (1e39 does not).
    float floatAt(size_t i) const;

  private:
    struct Span {
        size_t begin, end; // raw text of the word, quotes included
    };
    std::string line_;
    std::vector<std::string> words_;
    std::vector<Span> spans_;
};

// The headless and in-game console: a registry of commands that subsystems extend.
// Every command acts at a frame boundary.
class Console {
  public:
    using Handler = std::function<void(const CommandArgs&, std::ostream&)>;
    explicit Console(Engine& e) : engine_(e) {}

    void add(const std::string& name, Handler handler);
    // A command that a later subsystem brings; until then it answers "unavailable".
    void reserve(const std::string& name);
    bool has(const std::string& name) const { return commands_.count(name) != 0; }
    // `dump NAME` prints what this returns (one JSON document on one line).
    void addDump(const std::string& name, std::function<std::string()> dump) {
        dumps_[name] = std::move(dump);
    }

    // Runs one line (comments and blank lines do nothing). Throws CommandError or
    // ExpectFailed.
    void execute(const std::string& line, std::ostream& out);
    // Runs a script; returns 0, 1 (an expectation failed) or 2 (a bad line).
    int runScript(std::istream& in, std::ostream& out, std::ostream& err);

    // "/Root/Child", "#id", "tag:Name" or "type:Component"; throws CommandError.
    GameObject& object(const std::string& path) const;
    GameObject* findObject(const std::string& path) const;
    // "Component.field" on the object at path: the component and its field.
    std::pair<Component*, const FieldAccess*> field(GameObject& g, const std::string& fieldName) const;
    std::string fieldText(GameObject& g, const std::string& fieldName) const;

    std::string dump(const std::string& name) const;
    double frameTime = 1.0 / 60.0;
    Engine& engine() const { return engine_; }

  private:
    Engine& engine_;
    std::map<std::string, Handler> commands_;
    std::map<std::string, std::function<std::string()>> dumps_;
};

void registerEngineCommands(Console& console);
std::string dumpObjectsJson(Engine& e);
// True when two printed values agree (numbers within a relative 1e-6, word by word).
bool sameValueText(const std::string& a, const std::string& b);

} // namespace hb
