#pragma once
#include <array>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace hb {

// The TrueType faces the UI draws with (DejaVu Sans, Bold and Mono), baked at a few sizes
// into ImGui's atlas. Text of any size draws with the nearest baked size at or above it,
// scaled down, so it stays sharp at every window size.
class UiFonts {
  public:
    enum Face { Regular, Bold, Mono, kFaces };

    // Adds the faces to `atlas` before it is built. A face that cannot be read (missing
    // package, broken file) falls back to ImGui's built-in font; `warning` says which.
    void load(ImFontAtlas& atlas, std::string* warning);
    // The font to draw text `pixels` high with.
    ImFont* pick(Face face, float pixels) const;

    static const char* path(Face face);

  private:
    struct Baked {
        float size;
        ImFont* font;
    };
    std::array<std::vector<Baked>, kFaces> faces_;
    ImFont* fallback_ = nullptr;
};

} // namespace hb
