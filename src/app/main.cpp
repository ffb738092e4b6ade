// Haulbay: the desktop game, and the same game headless for scripts and replays.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>

#include <CLI/CLI.hpp>

#include "app/desktop_runner.hpp"
#include "app/player_data_notice.hpp"
#include "app/recorder.hpp"
#include "app/register_all.hpp"
#include "app/replay.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/launch_trace.hpp"
#include "platform/render/render_system.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/ui_renderer.hpp"
#include "platform/ui/ui_system.hpp"

namespace {

// The run ended well but its last save failed: what the player did since the last good save
// is gone.
constexpr int kUnsavedExit = 3;

struct Options {
    bool headless = false;
    std::string script;
    std::string replay;
    std::string record;
    std::string data;
    std::string assets;
    std::string scene = "giris";
    uint64_t seed = 1;
    int frames = 600;
};

int runScript(hb::Engine& engine, const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "error: line 0: cannot read the script " << file << "\n";
        return 2;
    }
    return engine.console().runScript(in, std::cout, std::cerr);
}

int runHeadless(hb::Engine& engine, const Options& o) {
    std::string error;
    if (!engine.loadSceneNow(o.scene, &error)) {
        std::cerr << error << "\n";
        return 2;
    }
    for (int i = 0; i < o.frames && !engine.quitRequested(); ++i)
        engine.runFrame(1.0 / 60.0);
    std::cout << "ran " << o.frames << " frames of '" << engine.activeSceneName() << "' headless\n";
    return 0;
}

std::string openStore(const Options& o) {
    std::string notice;
    const auto path =
        o.data.empty() ? hb::PrefsStore::DefaultPath() : std::filesystem::path(o.data);
    auto store = hb::PrefsStore::Open(path, &notice);
    if (!notice.empty())
        std::cerr << notice << "\n";
    if (store)
        hb::PrefsStore::Install(std::move(store));
    else
        std::cerr << "player data at " << path.string()
                  << " cannot be opened; this run keeps it in memory only\n";
    return notice;
}

// The last save of the run; a failure there is the run's failure too.
int finalFlush(int code) {
    hb::PrefsStore& store = hb::PrefsStore::Get();
    store.Flush();
    if (store.lastFlushError().empty())
        return code;
    std::cerr << "haulbay: " << store.lastFlushError()
              << "; what changed since the last save is lost\n";
    return code == 0 ? kUnsavedExit : code;
}

} // namespace

int main(int argc, char** argv) {
    hb::LaunchClock launch;
    Options o;
    CLI::App cli{"Haulbay - park the truck in the bay"};
    cli.add_flag("--headless", o.headless, "run without a window or sound");
    cli.add_option("--script", o.script, "run console commands from FILE (implies --headless)");
    cli.add_option("--replay", o.replay,
                   "play a recorded run from FILE headless and print its outcome");
    cli.add_option("--record", o.record, "write the run played in the window to FILE as a replay");
    cli.add_option("--data", o.data, "player data file (default: the player's data folder)");
    cli.add_option("--assets", o.assets, "folder holding scenes/, prefabs/ and settings.json");
    cli.add_option("--scene", o.scene, "first scene");
    CLI::Option* seedOption = cli.add_option("--seed", o.seed, "seed of the random source");
    cli.add_option("--frames", o.frames, "frames to run headless without a script");
    cli.add_flag("--launch-times", launch.report,
                 "print when the window showed its first frame (for launch measurements)");
    cli.add_option("--quit-after", launch.quitAfter,
                   "close the window this many seconds after its first frame");
    CLI11_PARSE(cli, argc, argv);
    if (launch.report)
        hb::LaunchTrace::start(launch.mainEntered);
    // A file-size limit must come out as a failed save that is reported and retried, not as
    // the end of the game with the progress unsaved.
    std::signal(SIGXFSZ, SIG_IGN);

    // Scripts, replays and headless runs repeat themselves from seed 1; a player in the window
    // gets a new draw every launch (a recording keeps the seed it was played with).
    const bool scripted = !o.script.empty() || !o.replay.empty();
    if (!seedOption->count() && !scripted && !o.headless)
        o.seed = std::random_device{}();

    hb::registerAllTypes();
    hb::Engine engine;
    if (!o.assets.empty())
        engine.assetDir = o.assets;
    engine.random().setSeed(o.seed);
    hb::registerAllCommands(engine.console());
    hb::LaunchTrace::mark("command line, types, engine");

    // A script opens its own data file with `data`; everything else opens it now.
    hb::PlayerDataNotice dataNotice;
    if (!scripted || !o.data.empty())
        dataNotice.opened(openStore(o), 0.0);
    hb::LaunchTrace::mark("player data");
    // The periodic flush follows the wall clock, so that it goes on while the game is paused.
    const auto began = std::chrono::steady_clock::now();
    engine.addFrameHook([began, &engine, &dataNotice] {
        const std::chrono::duration<double> up = std::chrono::steady_clock::now() - began;
        hb::PrefsStore& store = hb::PrefsStore::Get();
        store.flushIfDue(up.count());
        dataNotice.logChanges(store);
        // Headless runs have no interface until something needs one; a notice does.
        std::string notice = dataNotice.text(store, up.count());
        auto* ui = engine.findService<hb::UiSystem>();
        if (!ui && !notice.empty())
            ui = &engine.service<hb::UiSystem>();
        if (ui)
            ui->notice = std::move(notice);
    });

    // Headless screenshots show the interface too: its drawer starts with the first
    // offscreen frame and goes before the GL context does.
    std::unique_ptr<hb::UiRenderer> offscreenUi;
    bool offscreenUiFailed = false;
    hb::RenderSystem& render = engine.service<hb::RenderSystem>();
    render.overlays.push_back([&] {
        if (!engine.scene() || offscreenUiFailed)
            return;
        if (!offscreenUi) {
            offscreenUi = std::make_unique<hb::UiRenderer>(engine);
            std::string error;
            if (!offscreenUi->init(&error)) {
                hb::logLine("the interface cannot be drawn offscreen: " + error);
                offscreenUi.reset();
                offscreenUiFailed = true;
                return;
            }
        }
        offscreenUi->drawUi(*engine.scene(), {render.screenWidth(), render.screenHeight()});
    });

    int code = 0;
    if (!o.replay.empty()) {
        code = hb::playReplay(engine, o.replay, std::cout, std::cerr);
    } else if (!o.script.empty()) {
        code = runScript(engine, o.script);
    } else if (o.headless) {
        code = runHeadless(engine, o);
    } else {
        std::string why;
        hb::Recorder recorder;
        if (!o.record.empty() && !recorder.open(o.record, engine, o.seed, o.scene))
            std::cerr << "haulbay: cannot write the recording to " << o.record << "\n";
        if (!hb::runDesktop(engine, o.scene, code, &why, recorder.active() ? &recorder : nullptr,
                             launch)) {
            std::cout << "haulbay: no window (" << why << "); running headless instead\n";
            code = runHeadless(engine, o);
        }
    }
    render.overlays.clear();
    offscreenUi.reset();
    return finalFlush(code);
}
