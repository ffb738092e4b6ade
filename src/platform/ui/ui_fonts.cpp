/*
 * Loads the UI's font faces into an ImGui atlas at several sizes and picks one for a wanted
 * height. load reads and checks each file, then records the baked fonts in faces_, which pick
 * searches. load must run before pick, as it sets both faces_ and fallback_.
 */
#include "platform/ui/ui_fonts.hpp"

#include <fstream>
#include <iterator>

#include <imgui.h>
#include <stb_truetype.h>

namespace hb {

namespace {
// Latin-1 and Latin Extended-A (Turkish needs both), dashes, quotes, the ellipsis, the
// euro sign and arrows.
const ImWchar kRanges[] = {0x0020, 0x00ff, 0x0100, 0x017f, 0x2010, 0x2027,
                           0x20ac, 0x20ac, 0x2190, 0x2193, 0};

std::vector<unsigned char> readFontFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
    // ImGui stops the program on a file it cannot parse, so check it here first.
    stbtt_fontinfo info;
    // An empty buffer gets -1 here, so stb_truetype never reads from it.
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset))
        return {};
    return data;
}
} // namespace

const char* UiFonts::path(Face face) {
    switch (face) {
    case Bold:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case Mono:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    default:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    }
}

void UiFonts::load(ImFontAtlas& atlas, std::string* warning) {
    fallback_ = atlas.AddFontDefault();
    for (int f = 0; f < kFaces; ++f) {
        faces_[f].clear();
        const std::vector<unsigned char> data = readFontFile(path(Face(f)));
        if (data.empty()) {
            if (warning)
                *warning += std::string("cannot read the font ") + path(Face(f)) + "; ";
            continue;
        }
        // Sizes stay in ascending order because pick takes the first that is large enough.
        const std::vector<float> sizes =
            f == Mono ? std::vector<float>{16, 24, 32} : std::vector<float>{16, 24, 36, 54, 80};
        for (float size : sizes) {
            ImFontConfig config;
            config.OversampleH = size < 30 ? 2 : 1;
            config.OversampleV = 1;
            // The atlas frees what it owns with ImGui's allocator.
            void* copy = ImGui::MemAlloc(data.size());
            std::copy(data.begin(), data.end(), static_cast<unsigned char*>(copy));
            // The atlas takes over this buffer and frees it, so each size needs its own copy;
            // kRanges is kept by pointer and must outlive the build.
            ImFont* font = atlas.AddFontFromMemoryTTF(copy, static_cast<int>(data.size()), size,
                                                      &config, kRanges);
            if (font)
                faces_[f].push_back({size, font});
        }
    }
}

ImFont* UiFonts::pick(Face face, float pixels) const {
    // A face that failed to load borrows Regular; if that is empty too, ImGui's default font
    // serves.
    const auto& baked = faces_[face].empty() ? faces_[Regular] : faces_[face];
    if (baked.empty())
        return fallback_;
    // The 5% slack allows a slight enlargement: in Regular, 25 pixels needs 23.75 and gets 24,
    // while 26 needs 24.7 and gets 36.
    for (const Baked& b : baked)
        if (b.size >= pixels * 0.95f)
            return b.font;
    return baked.back().font;
}

} // namespace hb
