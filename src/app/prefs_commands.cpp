/*
 * Gives console scripts access to the player data: open another file, change, read, save and check
 * values. The commands look up the installed PrefsStore when they run, so those after `data` work
 * on the file it opened. Unknown operations and failed opens or flushes end in CommandError, a
 * wrong value in ExpectFailed.
 */
#include "app/prefs_commands.hpp"

#include <charconv>
#include <ostream>

#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/field_traits.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

namespace {

// A float the store can hold and read back: 1e39 fits a double but not a float.
float storedFloatAt(const CommandArgs& a, size_t i) { return a.floatAt(i); }

} // namespace

void registerPrefsCommands(Console& console) {
    Console* c = &console;
    c->add("data", [c](const CommandArgs& a, std::ostream& out) {
        a.require(2, "data PATH");
        // A loaded scene may already hold values from the old store, as T_Money does with its
        // balance from awake() on.
        if (c->engine().scene())
            throw CommandError("data must come before the first scene");
        std::string notice;
        PrefsStore::Install(nullptr); // lets go of the file the game opened, if it is this one
        auto store = PrefsStore::Open(a.rest(1), &notice);
        if (!store)
            throw CommandError("cannot open player data at " + a.rest(1) +
                               (notice.empty() ? "" : ": " + notice));
        if (!notice.empty())
            out << notice << "\n";
        PrefsStore::Install(std::move(store));
    });
    c->add("prefs", [](const CommandArgs& a, std::ostream& out) {
        a.require(2, "prefs set int|float|string KEY VALUE | get KEY | erase | flush");
        PrefsStore& p = PrefsStore::Get();
        const std::string& op = a[1];
        if (op == "set") {
            // The count includes the command's own name: `prefs set int Coins 5` is five words, so
            // index 4 is the value.
            a.require(5, "prefs set int|float|string KEY VALUE");
            const std::string& type = a[2];
            const std::string& key = a[3];
            if (type == "int")
                p.WriteInt(key, a.intAt(4));
            else if (type == "float")
                p.WriteFloat(key, storedFloatAt(a, 4));
            else if (type == "string")
                p.WriteString(key, a.rest(4));
            else
                throw CommandError("prefs set takes int, float or string, not '" + type + "'");
        } else if (op == "get") {
            a.require(3, "prefs get KEY");
            out << p.formatEntry(a[2]) << "\n";
        } else if (op == "erase") {
            p.EraseAll();
        } else if (op == "flush") {
            p.Flush();
            // The outcome of Flush() is read from the error text it leaves; throwing makes a
            // failed save fail the command too.
            if (!p.lastFlushError().empty())
                throw CommandError(p.lastFlushError());
        } else {
            throw CommandError("unknown prefs operation '" + op + "'");
        }
    });
    c->add("expect-pref", [](const CommandArgs& a, std::ostream&) {
        a.require(3, "expect-pref KEY VALUE");
        const auto actual = PrefsStore::Get().formatValue(a[1]);
        // A key without a value compares as this text, so `expect-pref Coins <absent>` passes when
        // Coins was never stored.
        const std::string got = actual ? *actual : "<absent>";
        const std::string want = a.rest(2);
        if (!sameValueText(got, want))
            throw ExpectFailed(a[1] + ": expected " + want + ", got " + got);
    });
    c->addDump("prefs", [] { return PrefsStore::Get().dumpJson(); });
}

} // namespace hb
