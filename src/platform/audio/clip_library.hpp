#pragma once
#include "platform/audio/audio_clip.hpp"

#include <string>
#include <string_view>
#include <unordered_map>

namespace hb {

// The folder clips are read from: where the build put the synthesised game sounds,
// unless the runner points elsewhere.
const std::string& soundDir();
void setSoundDir(std::string dir);

// True for names made of letters, digits, '_' and '-' only (1 to 64 of them); a clip
// name never becomes anything but "<dir>/<name>.wav".
bool isValidClipName(std::string_view name);

// Clips by name, loaded from "<dir>/<name>.wav" on first use and kept for the life of
// the library. A name that fails (bad name, missing or damaged file) is remembered
// too, so the reason is reported once and the disk is not retried every frame.
class ClipLibrary {
  public:
    explicit ClipLibrary(std::string dir = soundDir()) : dir_(std::move(dir)) {}

    // The clip, converted to the given mixer format; null with `error` set when it
    // cannot be had (error stays empty on later calls for the same bad name).
    ClipPtr get(std::string_view name, int sampleRate, int channels, std::string& error);
    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
    std::unordered_map<std::string, ClipPtr> clips_;
};

} // namespace hb
