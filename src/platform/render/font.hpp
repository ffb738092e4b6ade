#pragma once

#include "platform/render/mesh.hpp"
#include "platform/render/texture.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hb {

enum class TextAnchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter };

// Glyphs of one TrueType face baked into a coverage atlas (Latin-1 and Latin Extended-A, which
// covers Turkish). Needs a current GL context for the atlas texture.
class Font {
  public:
    // False with a reason when the file cannot be read or is not a usable font.
    bool load(const std::string& path, std::string* error, float pixelHeight = 48.0f);
    bool loaded() const { return atlas_ != nullptr; }
    std::shared_ptr<Texture> atlas() const { return atlas_; }

    // Quads for `text` (UTF-8) laid out in the XY plane, one unit per `characterSize` em,
    // facing -Z so that a camera looking along +Z reads it. '\n' starts a new line; unknown
    // characters show as '?'.
    MeshData buildText(std::string_view text, float characterSize, TextAnchor anchor,
                       float lineSpacing = 1.0f) const;

    static const std::string& defaultPath();

  private:
    struct Glyph {
        float x0, y0, x1, y1; // quad relative to the pen, pixels, y down
        float s0, t0, s1, t1; // atlas coordinates
        float advance;
    };
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::shared_ptr<Texture> atlas_;
    float pixelHeight_ = 48.0f;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
};

} // namespace hb
