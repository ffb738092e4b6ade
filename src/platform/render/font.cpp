/*
 * Turns a TrueType file into one coverage atlas plus a table of glyph boxes, then lays UTF-8 text
 * out as textured quads. load() tries growing atlas heights through bakeAtlas(), fills glyphs_
 * from the packer's results and hands the pixels to a texture together with a function that can
 * bake them again. buildText() works from that table and the font metrics, so it needs a
 * successful load() first. Boxes, advances and metrics are all in pixels of the baked size and
 * become world units only as vertices are written.
 */
#include "platform/render/font.hpp"

#include <fstream>
#include <iterator>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#include <vector>

namespace hb {

namespace {

constexpr int kAtlasWidth = 1024;

// Decodes one UTF-8 code point; malformed bytes come back as '?' and advance by one.
uint32_t nextCodepoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    uint8_t b = byte(i);
    int extra = b < 0x80           ? 0
                : (b >> 5) == 0x6  ? 1
                : (b >> 4) == 0xe  ? 2
                : (b >> 3) == 0x1e ? 3
                                   : -1;
    // Also catches a sequence cut short by the end of the text, so the loop below never reads past
    // it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return '?';
    }
    // The mask drops the length bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1f: C3
    // leaves 3, then (3 << 6) | 0x29 gives 0xE9.
    uint32_t cp = extra == 0 ? b : (b & (0x3fu >> extra));
    for (int k = 1; k <= extra; ++k) {
        uint8_t c = byte(i + static_cast<size_t>(k));
        if ((c & 0xc0) != 0x80) {
            // Skips the lead byte alone, so the byte that broke the sequence is decoded on its own
            // next: C3 41 gives '?' and then 'A'.
            ++i;
            return '?';
        }
        cp = (cp << 6) | (c & 0x3fu);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

} // namespace

const std::string& Font::defaultPath() {
    static const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return path;
}

namespace {

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Range {
    int first, count;
};
// First code point and count: 32-126, 160-255 and 256-383. The first range must keep '?', which
// buildText() falls back to without checking that it exists.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {256, 128}};

// Packs the glyphs into a kAtlasWidth x height coverage atlas; empty when they do not fit.
// The same file and sizes always give the same pixels, so the atlas can be baked again.
std::vector<uint8_t> bakeAtlas(const std::vector<unsigned char>& file, float pixelHeight,
                               int height, std::vector<std::vector<stbtt_packedchar>>& chars) {
    stbtt_fontinfo info;
    if (file.empty() || stbtt_GetNumberOfFonts(file.data()) <= 0 ||
        !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0)))
        return {}; // the file changed on disk since it was first read
    std::vector<uint8_t> pixels(static_cast<size_t>(kAtlasWidth) * height);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows, and 2 is the gap in pixels kept between glyphs.
    if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasWidth, height, 0, 2, nullptr))
        return {};
    chars.clear();
    for (const Range& r : kRanges)
        chars.emplace_back(static_cast<size_t>(r.count));
    std::vector<stbtt_pack_range> packRanges;
    for (size_t k = 0; k < std::size(kRanges); ++k) {
        stbtt_pack_range pr{};
        pr.font_size = pixelHeight;
        pr.first_unicode_codepoint_in_range = kRanges[k].first;
        pr.num_chars = kRanges[k].count;
        // The packer writes its results straight into chars[k], so each inner vector must already
        // have its full size.
        pr.chardata_for_range = chars[k].data();
        packRanges.push_back(pr);
    }
    const int packed = stbtt_PackFontRanges(&pack, file.data(), 0, packRanges.data(),
                                            static_cast<int>(packRanges.size()));
    stbtt_PackEnd(&pack);
    if (!packed)
        return {};
    return pixels;
}

} // namespace

// Members change only after baking has succeeded, so a failed load leaves an earlier font usable.
// The file buffer has to live until the metrics are read, because info points into it.
bool Font::load(const std::string& path, std::string* error, float pixelHeight) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = path + ": " + why;
        return false;
    };
    std::vector<unsigned char> file = readFile(path);
    if (file.empty())
        return fail("cannot open the font");
    stbtt_fontinfo info;
    if (stbtt_GetNumberOfFonts(file.data()) <= 0 ||
        !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0)))
        return fail("not a TrueType font");

    // The shortest atlas that holds every glyph: at the usual sizes a quarter of a square one.
    std::vector<std::vector<stbtt_packedchar>> chars;
    std::vector<uint8_t> pixels;
    // Tries heights 256, 512 and 1024; the one that works also sets the scale of the t
    // coordinates.
    int height = kAtlasWidth / 4;
    for (; height <= kAtlasWidth; height *= 2) {
        pixels = bakeAtlas(file, pixelHeight, height, chars);
        if (!pixels.empty())
            break;
    }
    if (pixels.empty())
        return fail("glyphs do not fit the atlas");

    glyphs_.clear();
    // Packer boxes are in atlas pixels: x0 = 512 becomes s0 = 0.5, and y0 = 128 in an atlas 256
    // high becomes t0 = 0.5.
    const float invW = 1.0f / kAtlasWidth, invH = 1.0f / static_cast<float>(height);
    for (size_t k = 0; k < std::size(kRanges); ++k) {
        for (int c = 0; c < kRanges[k].count; ++c) {
            const stbtt_packedchar& p = chars[k][static_cast<size_t>(c)];
            glyphs_[static_cast<uint32_t>(kRanges[k].first + c)] =
                Glyph{p.xoff,      p.yoff,      p.xoff2,     p.yoff2,   p.x0 * invW,
                      p.y0 * invH, p.x1 * invW, p.y1 * invH, p.xadvance};
        }
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The packer scales glyphs the same way for a positive font size, so these metrics match the
    // boxes. Descent is normally negative in stb_truetype, hence the subtraction below.
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    ascent_ = static_cast<float>(ascent) * scale;
    lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
    pixelHeight_ = pixelHeight;

    // Once uploaded the atlas lives in GL alone; a later context bakes it again from the file.
    auto remake = [path, pixelHeight, height] {
        std::vector<std::vector<stbtt_packedchar>> unused;
        return bakeAtlas(readFile(path), pixelHeight, height, unused);
    };
    auto atlas = std::make_shared<Texture>();
    // Rows from the packer run top-down; the quads' atlas coordinates follow them.
    atlas->setPixels(kAtlasWidth, height, std::move(pixels), Texture::Format::R8, true, false,
                     std::move(remake));
    atlas->setName("font:" + path);
    atlas_ = atlas;
    return true;
}

// Works in two passes: the first places every line from x = 0 and records its width, the second
// shifts each line to suit the anchor, which needs widths and the line count that are known only
// at the end.
MeshData Font::buildText(std::string_view text, float characterSize, TextAnchor anchor,
                         float lineSpacing) const {
    MeshData mesh;
    if (!loaded())
        return mesh;
    const float unit = characterSize / pixelHeight_; // world units per atlas pixel
    struct Line {
        size_t firstVertex;
        float width;
    };
    std::vector<Line> lines{{0, 0.0f}};
    // The pen sits on the baseline, so starting one ascent down puts the top of the first line at
    // y = 0.
    float penX = 0.0f, penY = ascent_;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = nextCodepoint(text, i);
        if (cp == '\n') {
            lines.back().width = penX;
            // The new line starts at the next vertex to be written. A trailing '\n' therefore adds
            // an empty line, which still counts towards the height.
            lines.push_back({mesh.positions.size(), 0.0f});
            penX = 0.0f;
            penY += lineHeight_ * lineSpacing;
            continue;
        }
        auto it = glyphs_.find(cp);
        if (it == glyphs_.end())
            it = glyphs_.find('?');
        const Glyph& g = it->second;
        // Glyphs without area, such as a space, add no quad but still move the pen.
        if (g.x1 > g.x0 && g.y1 > g.y0) {
            auto base = static_cast<uint32_t>(mesh.positions.size());
            // Atlas rows grow downward, world Y grows upward.
            const float xs[4] = {penX + g.x0, penX + g.x1, penX + g.x1, penX + g.x0};
            const float ys[4] = {penY + g.y1, penY + g.y1, penY + g.y0, penY + g.y0};
            const float ss[4] = {g.s0, g.s1, g.s1, g.s0};
            const float ts[4] = {g.t1, g.t1, g.t0, g.t0};
            for (int k = 0; k < 4; ++k) {
                mesh.positions.emplace_back(xs[k] * unit, -ys[k] * unit, 0.0f);
                mesh.normals.emplace_back(0.0f, 0.0f, -1.0f);
                mesh.uvs.emplace_back(ss[k], ts[k]);
            }
            // Corners run bottom left, bottom right, top right, top left. This winding makes the
            // triangles face -Z, in agreement with the normals.
            mesh.indices.insert(mesh.indices.end(),
                                {base, base + 2, base + 1, base, base + 3, base + 2});
        }
        penX += g.advance;
    }
    lines.back().width = penX;
    // Spacing stretches only the steps between lines. With ascent 40, line height 50, spacing 1.5
    // and three lines this is 40 + 150 + 10 = 200 pixels before scaling.
    const float totalHeight =
        (ascent_ + lineHeight_ * lineSpacing * (lines.size() - 1) + (lineHeight_ - ascent_)) * unit;
    for (size_t l = 0; l < lines.size(); ++l) {
        // A line's vertices end where the next line's begin; an empty line has none to move.
        size_t end = l + 1 < lines.size() ? lines[l + 1].firstVertex : mesh.positions.size();
        float w = lines[l].width * unit;
        float dx = 0.0f, dy = 0.0f;
        switch (anchor) {
        case TextAnchor::UpperLeft:
            break;
        case TextAnchor::UpperCenter:
            dx = -w * 0.5f;
            break;
        case TextAnchor::MiddleLeft:
            dy = totalHeight * 0.5f;
            break;
        case TextAnchor::MiddleCenter:
            dx = -w * 0.5f, dy = totalHeight * 0.5f;
            break;
        case TextAnchor::LowerCenter:
            dx = -w * 0.5f, dy = totalHeight;
            break;
        }
        for (size_t v = lines[l].firstVertex; v < end; ++v)
            mesh.positions[v] += glm::vec3(dx, dy, 0.0f);
    }
    return mesh;
}

} // namespace hb
