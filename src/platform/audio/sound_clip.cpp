/*
 * Validates sound names while scene data is read, throwing for a bad one; a JSON null clears the
 * field instead.
 */
#include "platform/audio/sound_clip.hpp"

#include "platform/audio/clip_library.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace hb {

void checkSoundClip(const std::string& name) {
    if (name.empty())
        return;
    if (!isValidClipName(name))
        throw FieldError("'" + name + "' is not a sound name (letters, digits, _ and - only)");
    std::error_code ec;
    std::filesystem::path dir(soundDir());
    // A folder whose status cannot be read counts as absent, which leaves only the spelling
    // checked.
    if (std::filesystem::is_directory(dir, ec) &&
        !std::filesystem::exists(dir / (name + ".wav"), ec))
        throw FieldError("no sound named '" + name + "'");
}

void fields::soundClipFromJson(SoundClip& v, const nlohmann::json& j) {
    if (j.is_null()) {
        v.name.clear();
        return;
    }
    std::string name = stringFromJson(j);
    // Checked before the assignment, so a rejected name leaves v unchanged.
    checkSoundClip(name);
    v.name = std::move(name);
}

} // namespace hb
