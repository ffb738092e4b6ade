// Scene files as the loader meets them: parsed, built, brought live and run for a few
// frames, then replaced by a scene with nothing in it. The input is a scene, optionally
// followed by a line "@prefab" and a prefab that the scene can name as "fuzz".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/register_all.hpp"
#include "platform/store/prefs_store.hpp"
#include "fuzz_scratch.hpp"
#include "platform/engine/engine.hpp"

namespace {

const std::filesystem::path& assets() {
    static const std::filesystem::path dir = [] {
        hb::registerAllTypes();
        return hb::fuzz::assetFolder("scene_loader");
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& dir = assets();
    const auto [scene, prefab] =
        hb::fuzz::splitAt({reinterpret_cast<const char*>(data), size}, "\n@prefab\n");
    hb::fuzz::writeFile(dir / "scenes" / "fuzz.json", scene);
    hb::fuzz::writeFile(dir / "prefabs" / "fuzz.json", prefab);

    hb::PrefsStore::Install(nullptr);
    {
        hb::Engine engine;
        engine.assetDir = dir;
        std::string error;
        if (engine.loadSceneNow("fuzz", &error)) {
            engine.runFrames(3, 1.0 / 60.0);
            if (!engine.loadSceneNow("nothing", &error)) {
                std::fprintf(stderr, "the empty scene did not load after a good one: %s\n", error.c_str());
                std::abort();
            }
            engine.runFrames(2, 1.0 / 60.0);
        } else if (error.empty()) {
            std::fprintf(stderr, "a scene was refused without a reason\n");
            std::abort();
        }
    }
    hb::PrefsStore::Install(nullptr);
    return 0;
}
