#pragma once

// Stored keys that only the menus use, beside the shared catalogue in core/prefs_keys.hpp.
namespace hb::keys {

inline constexpr char ReviewShown[] = "ReviewShown";     // int: 1 once the review dialog was shown
inline constexpr char MasterVolume[] = "MasterVolume";   // float 0..1, absent: 1
inline constexpr char MusicVolume[] = "MusicVolume";     // float 0..1, absent: 1
inline constexpr char EffectsVolume[] = "EffectsVolume"; // float 0..1, absent: 1
inline constexpr char KeyBinding[] = "KeyBinding";       // text: KeyBinding + action name
inline constexpr char PadBinding[] = "PadBinding";       // text: PadBinding + action name

} // namespace hb::keys
