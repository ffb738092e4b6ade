// Console scripts as the headless runner reads them, with every command of the game.
// Commands that would write files where the fuzzer runs are replaced by ones that
// only read their arguments, and each input gets a budget of frames.
#include <cstdint>
#include <sstream>
#include <string>

#include "app/register_all.hpp"
#include "platform/store/prefs_store.hpp"
#include "fuzz_scratch.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"

namespace {

constexpr uint64_t kFrameBudget = 60;

const std::filesystem::path& assets() {
    static const std::filesystem::path dir = [] {
        hb::registerAllTypes();
        return hb::fuzz::assetFolder("console_script");
    }();
    return dir;
}

void replaceFileWriters(hb::Console& console) {
    for (const char* name : {"data", "screenshot"})
        console.add(name, [name](const hb::CommandArgs& a, std::ostream& out) {
            a.require(2, name);
            out << a.rest(1) << "\n";
        });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& dir = assets();
    hb::PrefsStore::Install(nullptr);
    {
        hb::Engine engine;
        engine.assetDir = dir;
        hb::registerAllCommands(engine.console());
        replaceFileWriters(engine.console());
        engine.addFrameHook([&engine] {
            if (engine.frameCount() >= kFrameBudget) engine.requestQuit();
        });
        std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
        std::ostringstream out, err;
        const int code = engine.console().runScript(in, out, err);
        if (code < 0 || code > 2) std::abort();
        // An error line stays one bounded line, whatever the input was.
        if (err.str().size() > 1000 || (code != 0 && err.str().find('\n') + 1 != err.str().size())) std::abort();
    }
    hb::PrefsStore::Install(nullptr);
    return 0;
}
