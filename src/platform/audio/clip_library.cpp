/*
 * Keeps decoded clips by name, along with the names that failed. A cached clip is reused only
 * while its rate and channel count match the request; otherwise it is decoded again and the new
 * result takes over the entry.
 */
#include "platform/audio/clip_library.hpp"

#include "platform/audio/wav_loader.hpp"

#include <algorithm>
#include <cctype>

namespace hb {

namespace {
// A function-local static is built on first use, so the folder is ready even for a caller running
// during static initialisation.
std::string& currentSoundDir() {
#ifdef HB_SOUND_DIR
    static std::string dir = HB_SOUND_DIR;
#else
    static std::string dir = "sounds";
#endif
    return dir;
}
} // namespace

const std::string& soundDir() {
    return currentSoundDir();
}

void setSoundDir(std::string dir) {
    currentSoundDir() = std::move(dir);
}

bool isValidClipName(std::string_view name) {
    if (name.empty() || name.size() > 64)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // isalnum is undefined for negative values other than EOF, which a plain char can hold;
        // hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

ClipPtr ClipLibrary::get(std::string_view name, int sampleRate, int channels, std::string& error) {
    std::string key(name);
    if (auto it = clips_.find(key); it != clips_.end()) {
        const ClipPtr& clip = it->second;
        // A null entry is a remembered failure and returns with error untouched. A mono clip
        // cached at 22050 is passed over when 48000 is asked for.
        if (!clip || (clip->sampleRate == sampleRate && clip->channels == channels))
            return clip;
        // The mixer changed format (a device opened): load again in the new one.
    }
    ClipPtr clip;
    if (!isValidClipName(name)) {
        error = "sound name '" + key + "' is not allowed (letters, digits, _ and - only)";
    } else {
        std::string reason;
        clip = loadWavFile(dir_ + "/" + key + ".wav", key, sampleRate, channels, reason);
        if (!clip)
            error = "sound '" + key + "': " + reason;
    }
    clips_[key] = clip;
    return clip;
}

} // namespace hb
