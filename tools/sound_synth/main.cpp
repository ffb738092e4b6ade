// Writes the game's sounds as WAV files. The build runs it so that no sound ships as a
// binary: sound_synth OUTDIR NAME...
#include "recipes.hpp"
#include "wav_writer.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    // Wrong usage exits with 2, while a failure during the work exits with 1.
    if (argc < 3) {
        std::fprintf(stderr, "usage: sound_synth OUTDIR NAME...\nknown sounds:");
        for (const auto& r : synth::recipes())
            std::fprintf(stderr, " %s", r.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::filesystem::path dir(argv[1]);
    std::error_code ec;
    // A folder that already exists is not an error, so repeated builds can write to the same
    // place.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "sound_synth: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        // An unknown name stops the run at once; files written for earlier names stay.
        const synth::Recipe* recipe = synth::findRecipe(argv[i]);
        if (!recipe) {
            std::fprintf(stderr, "sound_synth: no recipe for sound '%s'\n", argv[i]);
            return 1;
        }
        auto samples = recipe->make(synth::sampleRate);
        // This is the same rounding silence() uses, so 0.04 s is 882 samples in both. A difference
        // means the table's length and the recipe's own have drifted apart, and no file is written
        // for it.
        auto expected = static_cast<size_t>(std::lround(recipe->seconds * synth::sampleRate));
        if (samples.size() != expected) {
            std::fprintf(stderr, "sound_synth: %s came out %zu samples long, not %zu\n",
                         recipe->name, samples.size(), expected);
            return 1;
        }
        std::string path = (dir / (std::string(recipe->name) + ".wav")).string();
        if (!synth::writeWav16Mono(path, samples, synth::sampleRate)) {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
