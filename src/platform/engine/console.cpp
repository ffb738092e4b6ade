/*
 * Splits lines of text into words, looks the first word up in a map of handlers and runs the one
 * it finds. runScript feeds a stream through execute and turns the first CommandError or
 * ExpectFailed into an exit code. Handlers reach the scene through findObject, object and field;
 * get, set and expect try a fixed table of GameObject and Transform properties before they look
 * for a component. registerEngineCommands fills the map with lambdas, and those that run frames
 * share the console's frameTime as the length of each frame.
 */
#include "platform/engine/console.hpp"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/engine/engine.hpp"
#include "platform/engine/field_traits.hpp"
#include "platform/engine/schema.hpp"

namespace hb {

namespace {

// Counts and durations past these would run for days, or overflow the frame count.
constexpr long long kMaxFrames = 10'000'000;
constexpr double kMaxRunSeconds = 24.0 * 60 * 60;
// A whole error line, whatever a command put into it.
constexpr size_t kMessageLimit = 3 * kEchoLimit;

std::string clipped(std::string_view text, size_t limit) { return clipEcho(text, limit); }

// Takes the original text along with the number so that the error quotes what was typed rather
// than a reformatted value.
float finiteFloat(double v, const std::string& text) {
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) throw CommandError("out of range for a float: " + quoteInput(text));
    return f;
}

} // namespace

std::string quoteInput(std::string_view text) {
    return "'" + clipEcho(text) + "'";
}

// Records for each word both its text without quotes and its raw span in the line; rest() needs
// the spans to restore the blanks between words. A quote opens a quoted word only at the start of
// a word, so a"b c" gives the two words a"b and c".
CommandArgs::CommandArgs(std::string line) : line_(std::move(line)) {
    size_t i = 0;
    while (i < line_.size()) {
        while (i < line_.size() && std::isspace(static_cast<unsigned char>(line_[i]))) ++i;
        if (i >= line_.size()) break;
        const size_t begin = i;
        std::string word;
        if (line_[i] == '"') {
            ++i;
            while (i < line_.size() && line_[i] != '"') word += line_[i++];
            // Steps over the closing quote. A quote that is never closed takes everything up to
            // the end of the line, and then there is nothing to step over.
            if (i < line_.size()) ++i;
        } else {
            while (i < line_.size() && !std::isspace(static_cast<unsigned char>(line_[i]))) word += line_[i++];
        }
        spans_.push_back({begin, i});
        words_.push_back(std::move(word));
    }
}

// Joins the unquoted words with the raw gaps between their spans. For the line: set /A X.y "a b"
// c, rest(3) is a b, then the two blanks as typed, then c. An index past the last word gives an
// empty string.
std::string CommandArgs::rest(size_t i) const {
    if (i >= words_.size()) return {};
    std::string r = words_[i];
    for (size_t j = i + 1; j < words_.size(); ++j) {
        r.append(line_, spans_[j - 1].end, spans_[j].begin - spans_[j - 1].end);
        r += words_[j];
    }
    // Blanks after the last word belong to the value too; only line ends are taken off, so a
    // script with CRLF lines gives the same values as one with LF.
    r.append(line_, spans_.back().end);
    while (!r.empty() && (r.back() == '\r' || r.back() == '\n')) r.pop_back();
    return r;
}

void CommandArgs::require(size_t minWords, const char* usage) const {
    if (words_.size() < minWords) throw CommandError(std::string("usage: ") + usage);
}

// The whole word must be used up, so 12x is refused, and so is a number too large for an int. A
// leading plus sign is refused as well, because from_chars does not accept one.
int CommandArgs::intAt(size_t i) const {
    const std::string& s = words_.at(i);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) throw CommandError("not an integer: " + quoteInput(s));
    return v;
}

double CommandArgs::numberAt(size_t i) const {
    const std::string& s = words_.at(i);
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars reads inf and nan as numbers, so the finite check is needed on top of the error
    // code. Callers can then compare the result against limits without a NaN slipping past.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        throw CommandError("not a number: " + quoteInput(s));
    return v;
}

float CommandArgs::floatAt(size_t i) const { return finiteFloat(numberAt(i), words_.at(i)); }

void Console::add(const std::string& name, Handler handler) { commands_[name] = std::move(handler); }

// Leaves an existing command alone, while add() overwrites, so a real handler wins whether it is
// added before or after the placeholder.
void Console::reserve(const std::string& name) {
    if (has(name)) return;
    commands_[name] = [name](const CommandArgs&, std::ostream& out) { out << "unavailable: " << name << "\n"; };
}

void Console::execute(const std::string& line, std::ostream& out) {
    CommandArgs args(line);
    // A quoted empty first word is not a blank line: it reaches the lookup as an empty name.
    if (args.size() == 0 || args[0][0] == '#') return;
    auto it = commands_.find(args[0]);
    if (it == commands_.end()) throw CommandError("unknown command " + quoteInput(args[0]));
    // A FieldError from parsing a value becomes a CommandError, which lets runScript report it
    // with a line number. ExpectFailed is not converted here, because it leads to a different exit
    // code.
    try {
        it->second(args, out);
    } catch (const FieldError& e) {
        throw CommandError(e.what());
    }
}

// Stops at the first failing line. Blank and comment lines count towards n, so the reported number
// matches the line in the script. Exceptions other than the two caught here pass through to the
// caller.
int Console::runScript(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        try {
            execute(line, out);
        } catch (const CommandError& e) {
            // Flushed first so that the output of earlier commands comes before the error when
            // both streams go to the same place.
            out.flush();
            err << "error: line " << n << ": " << clipped(e.what(), kMessageLimit) << "\n";
            return 2;
        } catch (const ExpectFailed& e) {
            out.flush();
            err << "expect failed: line " << n << ": " << clipped(e.what(), kMessageLimit) << "\n";
            return 1;
        }
        // A quit ends the script early with success; the lines after it are not run.
        if (engine_.quitRequested()) break;
    }
    return 0;
}

std::string Console::dump(const std::string& name) const {
    auto it = dumps_.find(name);
    if (it == dumps_.end()) throw CommandError("nothing to dump under " + quoteInput(name));
    return it->second();
}

// Returns null when there is no scene, the path is empty or nothing matches, but throws when the
// path has no known form or names an unknown component type. Callers that accept a missing object,
// such as expect-shown, rely on that difference.
GameObject* Console::findObject(const std::string& path) const {
    Scene* s = engine_.scene();
    if (!s || path.empty()) return nullptr;
    if (path[0] == '/') return s->findByPath(path);
    if (path[0] == '#') return fields::asGameObject(s->findById(path.substr(1)));
    if (path.rfind("tag:", 0) == 0) return s->findWithTag(path.substr(4));
    if (path.rfind("type:", 0) == 0) {
        const TypeInfo* t = TypeRegistry::instance().find(path.substr(5));
        if (!t) throw CommandError("unknown component " + quoteInput(path.substr(5)));
        Component* c = s->findComponentOfType(*t);
        return c ? &c->gameObject() : nullptr;
    }
    throw CommandError("bad path " + quoteInput(path) + ": use /Root/Child, #id, tag:Name or type:Component");
}

GameObject& Console::object(const std::string& path) const {
    GameObject* g = findObject(path);
    if (!g) throw CommandError("no object at " + quoteInput(path));
    return *g;
}

// Splits at the first dot: A.b.c means component A and field b.c. Both returned pointers are
// non-null, since each failed lookup throws. Built-in properties are not looked up here; fieldText
// and set try those first.
std::pair<Component*, const FieldAccess*> Console::field(GameObject& g, const std::string& fieldName) const {
    const size_t dot = fieldName.find('.');
    if (dot == std::string::npos) throw CommandError("expected Component.field, got " + quoteInput(fieldName));
    const std::string type = fieldName.substr(0, dot), name = fieldName.substr(dot + 1);
    Component* c = g.getComponent(type);
    if (!c) throw CommandError(quoteInput(g.name()) + " has no component " + clipped(type, kEchoLimit));
    const FieldAccess* f = c->type()->field(name);
    if (!f) throw CommandError(clipped(type, kEchoLimit) + " has no field " + quoteInput(name));
    return {c, f};
}

namespace {

// The object's own properties and its transform read like component fields.
bool builtInField(GameObject& g, const std::string& fieldName, std::string* read, const std::string* write) {
    // Passes the three components as one float array, which works because a glm::vec3 stores them
    // next to each other.
    auto vec = [&](glm::vec3 v) { return fields::floatsToText(&v[0], 3); };
    auto parseVec = [&](const std::string& t) {
        glm::vec3 v;
        fields::floatsFromText(t, &v[0], 3);
        return v;
    };
    Transform& t = g.transform();
    struct Prop {
        const char* name;
        std::function<std::string()> get;
        std::function<void(const std::string&)> set;
    };
    // The table is rebuilt on each call because its lambdas refer to this call's g and t; they
    // must not be kept after the function returns.
    const Prop props[] = {
        {"GameObject.name", [&] { return g.name(); }, [&](const std::string& v) { g.setName(v); }},
        {"GameObject.tag", [&] { return g.tag(); }, [&](const std::string& v) { g.setTag(v); }},
        {"GameObject.layer", [&] { return std::to_string(g.layer()); },
         [&](const std::string& v) { g.setLayer(fields::intFromText(v)); }},
        {"GameObject.active", [&] { return std::string(g.activeSelf() ? "true" : "false"); },
         [&](const std::string& v) { g.setActive(fields::boolFromText(v)); }},
        {"Transform.position", [&] { return vec(t.position()); },
         [&](const std::string& v) { t.setPosition(parseVec(v)); }},
        {"Transform.localPosition", [&] { return vec(t.localPosition()); },
         [&](const std::string& v) { t.setLocalPosition(parseVec(v)); }},
        {"Transform.eulerAngles", [&] { return vec(t.eulerAngles()); },
         [&](const std::string& v) { t.setEulerAngles(parseVec(v)); }},
        {"Transform.localEulerAngles", [&] { return vec(t.localEulerAngles()); },
         [&](const std::string& v) { t.setLocalEulerAngles(parseVec(v)); }},
        {"Transform.localScale", [&] { return vec(t.localScale()); },
         [&](const std::string& v) { t.setLocalScale(parseVec(v)); }},
    };
    // Returns false only for a name that is not in the table, which tells the caller to go on to
    // the component fields. Either pointer may be null: a read passes no write text, and a write
    // passes no read target.
    for (const Prop& p : props) {
        if (fieldName != p.name) continue;
        if (read) *read = p.get();
        if (write) p.set(*write);
        return true;
    }
    return false;
}

// Lets a reference field be set with the same path forms that commands take. It holds the console
// by reference, so it must not outlive it; set creates one just for a single fromText call.
class ConsoleResolver final : public RefResolver {
  public:
    explicit ConsoleResolver(const Console& c) : c_(c) {}
    Object* resolve(const std::string& name) const override { return c_.findObject(name); }

  private:
    const Console& c_;
};

long long frameCountAt(const CommandArgs& a, size_t i) {
    const std::string& s = a[i];
    long long n = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // On overflow from_chars still moves past all the digits, so a count like 99999999999999999999
    // goes on to the range message below instead of being called not an integer.
    if (p != s.data() + s.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
        throw CommandError("not an integer: " + quoteInput(s));
    if (ec != std::errc() || n < 0 || n > kMaxFrames)
        throw CommandError("frames takes a count from 0 to " + std::to_string(kMaxFrames) + ", not " + quoteInput(s));
    return n;
}

// A handler without an argument ignores the text. An object argument breaks out of the switch to
// the error at the end.
Value valueFromText(ArgKind kind, const std::string& text) {
    switch (kind) {
    case ArgKind::None: return {};
    case ArgKind::Bool: return fields::boolFromText(text);
    case ArgKind::Int: return fields::intFromText(text);
    case ArgKind::Float: return finiteFloat(fields::numberFromText(text), text);
    case ArgKind::String: return text;
    case ArgKind::Object: break;
    }
    throw CommandError("this handler's argument cannot be given on the console");
}

} // namespace

std::string Console::fieldText(GameObject& g, const std::string& fieldName) const {
    std::string out;
    if (builtInField(g, fieldName, &out, nullptr)) return out;
    auto [c, f] = field(g, fieldName);
    return f->toText(*c);
}

// Splits both texts on blanks, so the amount of blank space does not matter but the number of
// words does. Words that are not identical must both parse fully as numbers: 1.0 matches 1, while
// 1.0s does not.
bool sameValueText(const std::string& a, const std::string& b) {
    std::istringstream ia(a), ib(b);
    std::vector<std::string> wa, wb;
    for (std::string w; ia >> w;) wa.push_back(w);
    for (std::string w; ib >> w;) wb.push_back(w);
    if (wa.size() != wb.size()) return false;
    for (size_t i = 0; i < wa.size(); ++i) {
        if (wa[i] == wb[i]) continue;
        double x, y;
        auto r1 = std::from_chars(wa[i].data(), wa[i].data() + wa[i].size(), x);
        auto r2 = std::from_chars(wb[i].data(), wb[i].data() + wb[i].size(), y);
        if (r1.ec != std::errc() || r2.ec != std::errc() || r1.ptr != wa[i].data() + wa[i].size() ||
            r2.ptr != wb[i].data() + wb[i].size())
            return false;
        // The floor of 1.0 makes the tolerance a flat 1e-6 for small values, so 0 and 0.0000005
        // agree. Larger ones scale: around 5000 the allowed difference is about 0.005.
        if (std::abs(x - y) > 1e-6 * std::max({1.0, std::abs(x), std::abs(y)})) return false;
    }
    return true;
}

// The lambdas capture raw pointers to the console and its engine, so neither may be destroyed
// while the commands can still run. The Engine constructor calls this, when no scene is loaded
// yet, so it only registers.
void registerEngineCommands(Console& console) {
    Console* c = &console;
    Engine* e = &console.engine();
    c->add("seed", [e](const CommandArgs& a, std::ostream&) {
        a.require(2, "seed N");
        // Parsed as a whole number: a double cast to an unsigned is undefined for -1 or 1e30.
        const std::string& s = a[1];
        uint64_t seed = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), seed);
        if (ec != std::errc() || p != s.data() + s.size())
            throw CommandError("not a seed (a whole number, 0 or more): " + quoteInput(s));
        e->random().setSeed(seed);
    });
    c->add("dt", [c](const CommandArgs& a, std::ostream&) {
        a.require(2, "dt SECONDS");
        const double dt = a.numberAt(1);
        // Zero has to be excluded because run divides by frameTime.
        if (dt <= 0 || dt > 1) throw CommandError("dt must be above 0 and at most 1 second");
        c->frameTime = dt;
    });
    c->add("scene", [c, e](const CommandArgs& a, std::ostream&) {
        a.require(2, "scene NAME");
        std::string error;
        if (!e->loadSceneNow(a[1], &error)) throw CommandError(error);
        // Runs one frame at once, so that starts queued while the scene goes live are done before
        // the next command looks at it.
        e->runFrame(c->frameTime);
    });
    c->add("frames", [c, e](const CommandArgs& a, std::ostream&) {
        a.require(2, "frames N");
        const long long n = frameCountAt(a, 1);
        // Checks for a quit before each frame, so a long count ends as soon as the game asks to
        // stop.
        for (long long i = 0; i < n && !e->quitRequested(); ++i) e->runFrame(c->frameTime);
    });
    c->add("run", [c, e](const CommandArgs& a, std::ostream&) {
        a.require(2, "run SECONDS");
        const double s = a.numberAt(1);
        if (s < 0 || s > kMaxRunSeconds)
            throw CommandError("run takes 0 to " + fields::formatDouble(kMaxRunSeconds) +
                               " seconds (24 h of game time), not " + quoteInput(a[1]));
        // Rounds up to whole frames: 0.51 s at 1/60 s is 30.6 frames and runs 31. The small
        // subtraction keeps a quotient that lands a hair above a whole number, such as
        // 60.00000000001, from costing an extra frame.
        const double frames = std::ceil(s / c->frameTime - 1e-9);
        // Compared as a double before the cast, since converting a double that does not fit in a
        // long long is undefined. A full day at 1/60 s is 5,184,000 frames and passes; at a dt of
        // 0.001 it is 86,400,000 and is refused.
        if (frames > static_cast<double>(kMaxFrames))
            throw CommandError("run " + fields::formatDouble(s) + " at dt " + fields::formatDouble(c->frameTime) + " is " +
                               fields::formatDouble(frames) + " frames, more than the limit of " +
                               std::to_string(kMaxFrames));
        const long long n = static_cast<long long>(frames);
        for (long long i = 0; i < n && !e->quitRequested(); ++i) e->runFrame(c->frameTime);
    });
    c->add("call", [c](const CommandArgs& a, std::ostream&) {
        a.require(3, "call PATH Component.handler [ARG]");
        GameObject& g = c->object(a[1]);
        const size_t dot = a[2].find('.');
        if (dot == std::string::npos) throw CommandError("expected Component.handler, got " + quoteInput(a[2]));
        Component* comp = g.getComponent(a[2].substr(0, dot));
        if (!comp) throw CommandError(quoteInput(g.name()) + " has no component " + clipped(a[2].substr(0, dot), kEchoLimit));
        const HandlerInfo* h = comp->type()->handler(a[2].substr(dot + 1));
        if (!h) throw CommandError(comp->type()->name + " has no handler " + quoteInput(a[2].substr(dot + 1)));
        // Takes the rest of the line, so a string argument may hold blanks without quotes. With no
        // argument typed the handler gets an empty Value.
        Value v = a.size() > 3 ? valueFromText(h->arg, a.rest(3)) : Value{};
        bool ok = true;
        v = detail::normalizeArg(h->arg, v, ok);
        h->call(*comp, v);
    });
    c->add("get", [c](const CommandArgs& a, std::ostream& out) {
        a.require(3, "get PATH Component.field");
        out << c->fieldText(c->object(a[1]), a[2]) << "\n";
    });
    c->add("set", [c](const CommandArgs& a, std::ostream&) {
        a.require(4, "set PATH Component.field VALUE");
        GameObject& g = c->object(a[1]);
        const std::string value = a.rest(3);
        // Built-in names are tried first, so they take precedence over a component field of the
        // same name.
        if (builtInField(g, a[2], nullptr, &value)) return;
        auto [comp, f] = c->field(g, a[2]);
        f->fromText(*comp, value, ConsoleResolver(*c));
    });
    // With only a path, prints whether that object is active in the hierarchy. With a field, reads
    // the field's text as a path and reports on the object it leads to; null or a path that finds
    // nothing prints false. The starting object itself must exist.
    c->add("shown", [c](const CommandArgs& a, std::ostream& out) {
        a.require(2, "shown PATH [Component.field]");
        GameObject* g = c->findObject(a[1]);
        if (g && a.size() > 2) {
            auto [comp, f] = c->field(*g, a[2]);
            const std::string path = f->toText(*comp);
            g = path == "null" ? nullptr : c->findObject(path);
        } else if (!g) {
            throw CommandError("no object at " + quoteInput(a[1]));
        }
        out << (g && g->activeInHierarchy() ? "true" : "false") << "\n";
    });
    // Prints what was logged since the last takeNew call, so a second log right after the first
    // prints nothing.
    c->add("log", [e](const CommandArgs&, std::ostream& out) {
        for (const std::string& l : e->log().takeNew()) out << l << "\n";
    });
    c->add("dump", [c](const CommandArgs& a, std::ostream& out) {
        a.require(2, "dump prefs|objects");
        out << c->dump(a[1]) << "\n";
    });
    c->add("expect", [c](const CommandArgs& a, std::ostream&) {
        a.require(4, "expect PATH Component.field VALUE");
        // Reads through fieldText, the same way as get, so the text that get prints can be used as
        // the expected value.
        const std::string actual = c->fieldText(c->object(a[1]), a[2]);
        const std::string expected = a.rest(3);
        if (!sameValueText(actual, expected))
            throw ExpectFailed(a[1] + " " + a[2] + ": expected " + expected + ", got " + actual);
    });
    c->add("expect-shown", [c](const CommandArgs& a, std::ostream&) {
        a.require(3, "expect-shown PATH true|false");
        const bool want = fields::boolFromText(a[2]);
        GameObject* g = c->findObject(a[1]);
        // A missing object counts as not shown, so expecting false also passes for an object that
        // is gone. The shown command throws in that case.
        const bool shown = g && g->activeInHierarchy();
        if (shown != want)
            throw ExpectFailed(a[1] + ": expected shown " + (want ? "true" : "false") + ", got " +
                               (shown ? "true" : "false"));
    });
    c->addDump("objects", [e] { return dumpObjectsJson(*e); });
    // These names answer with a line of output instead of an unknown command error, so a script
    // that uses them keeps running.
    for (const char* later : {"drive", "place", "press", "text", "type", "screenshot", "ad", "key",
                              "data", "prefs", "expect-pref"})
        c->reserve(later);
}

} // namespace hb
