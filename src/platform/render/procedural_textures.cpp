/*
 * Paints small tiling textures from integer hashes and layered value noise, with no image files
 * involved. A request first looks for a result started earlier on a worker thread and otherwise
 * paints on the calling thread. The table of pending results is the only changing state, guarded
 * by its mutex; the painters depend only on texel position and fixed seeds, so both routes give
 * the same pixels.
 */
#include "platform/render/procedural_textures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <glm/glm.hpp>
#include <map>
#include <mutex>
#include <system_error>

namespace hb {

namespace {

// Side of the painted textures in texels. The stripes repeat every 64 texels and the concrete
// joints every 128, so another size must be a multiple of 128 to keep both seamless.
constexpr int kSize = 256;

// Unsigned arithmetic wraps by definition, so the same inputs give the same bits on any thread.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float lattice(int x, int y, int period, uint32_t seed) {
    // The second modulo handles negatives: with period 8, -1 gives -1, then 7, and stays 7.
    auto wrap = [period](int v) { return static_cast<uint32_t>(((v % period) + period) % period); };
    return static_cast<float>(hash(wrap(x), wrap(y), seed) & 0xffffu) / 65535.0f;
}

// Value noise that repeats every `period` cells, so the texture tiles without seams.
float valueNoise(float x, float y, int period, uint32_t seed) {
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    // The smoothstep curve has zero slope at both ends, which hides creases along cell borders;
    // 0.25 becomes about 0.16.
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    float a = lattice(xi, yi, period, seed), b = lattice(xi + 1, yi, period, seed);
    float c = lattice(xi, yi + 1, period, seed), d = lattice(xi + 1, yi + 1, period, seed);
    return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fy);
}

// Fractal noise in 0..1 at texel (x, y) of a kSize texture; `cells` is the coarsest period.
float fbm(int x, int y, int cells, int octaves, uint32_t seed) {
    float sum = 0.0f, amplitude = 0.5f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Over the full width the coordinate advances by exactly the octave's period, which is
        // what makes the noise tile. With 8 cells the first octave has 32-texel cells and the
        // fourth 4-texel cells.
        float scale = static_cast<float>(cells << o) / kSize;
        sum += amplitude * valueNoise(x * scale, y * scale, cells << o, seed + o);
        norm += amplitude;
        amplitude *= 0.5f;
    }
    // Dividing by the summed weights, 0.875 for three octaves, brings the result back to 0..1. At
    // least one octave is required.
    return sum / norm;
}

uint8_t toByte(float v) {
    // Clamping comes first because converting an out-of-range float to a byte is undefined; adding
    // 0.5 rounds to nearest.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

template <class F> TextureImage paint(F&& colourAt) {
    TextureImage image{kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            glm::vec4 c = colourAt(x, y);
            uint8_t* p = &image.rgba[static_cast<size_t>(y * kSize + x) * 4];
            p[0] = toByte(c.r);
            p[1] = toByte(c.g);
            p[2] = toByte(c.b);
            p[3] = toByte(c.a);
        }
    return image;
}

glm::vec4 asphaltAt(int x, int y) {
    float base = fbm(x, y, 8, 4, 11);
    float grain =
        static_cast<float>(hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 5) & 0xffu) /
        255.0f;
    // Stays within 0.28 to 0.44 before stones. A stone needs a grain byte of 252 or more, about
    // one texel in 64.
    float v = 0.36f + 0.10f * (base - 0.5f) + 0.06f * (grain - 0.5f);
    // A few light stones catch the sun.
    if (grain > 0.985f)
        v += 0.12f;
    return {v, v, v * 1.03f, 1.0f};
}

} // namespace

// Drives the prefetch, so a name painted below but not listed here is still available, just never
// prepared ahead.
const std::vector<std::string>& proceduralTextureNames() {
    static const std::vector<std::string> names = {"asphalt", "bay_lines", "grass", "concrete",
                                                   "stripes", "noise",     "white"};
    return names;
}

namespace {
// Holds results not yet collected; the mutex guards the map, not the painting.
struct Prefetched {
    std::mutex mutex;
    std::map<std::string, std::future<std::optional<TextureImage>>, std::less<>> images;
};

Prefetched& prefetched() {
    static Prefetched p;
    return p;
}

std::optional<TextureImage> paintTexture(std::string_view name);
} // namespace

void prefetchGeneratedTextures() {
    Prefetched& p = prefetched();
    std::lock_guard lock(p.mutex);
    try {
        // Names already pending are skipped. Each task gets its own copy of the string, which
        // keeps the string_view inside paintTexture valid while it runs. If starting a thread
        // throws, the tasks already stored remain usable.
        for (const std::string& name : proceduralTextureNames())
            if (!p.images.count(name))
                p.images.emplace(name, std::async(std::launch::async, paintTexture, name));
    } catch (const std::system_error&) {
        // No thread to be had: the rest are painted when first asked for, as without this.
    }
}

std::optional<TextureImage> generateTexture(std::string_view name) {
    std::future<std::optional<TextureImage>> made;
    {
        // The entry is moved out and erased under the lock, since a future yields its value once;
        // a later request for that name paints again. The lock ends with this block, so waiting in
        // get() doesn't hold up other requests.
        Prefetched& p = prefetched();
        std::lock_guard lock(p.mutex);
        if (auto it = p.images.find(name); it != p.images.end()) {
            made = std::move(it->second);
            p.images.erase(it);
        }
    }
    if (made.valid()) {
        try {
            // Waits for the worker if needed and rethrows whatever it threw, such as a failed
            // allocation.
            return made.get();
        } catch (const std::exception&) {
            // painted again below
        }
    }
    return paintTexture(name);
}

namespace {
std::optional<TextureImage> paintTexture(std::string_view name) {
    if (name == "asphalt")
        return paint([](int x, int y) { return asphaltAt(x, y); });
    if (name == "bay_lines") {
        // Painted bay outline: a white frame with worn edges on a clear background, drawn over
        // the asphalt by a cut-out material.
        return paint([](int x, int y) {
            const int border = 14;
            // Distance to the nearest edge: texel (5, 100) gives 5, inside the 14-texel frame.
            // Clear texels keep their near-white colour, so blending across the edge brings in no
            // dark fringe.
            int d = std::min({x, y, kSize - 1 - x, kSize - 1 - y});
            float wear = fbm(x, y, 16, 3, 29);
            float a = d < border ? 1.0f : 0.0f;
            if (a > 0.0f && wear < 0.28f)
                a = 0.0f; // chipped paint
            float v = 0.92f + 0.08f * wear;
            return glm::vec4(v, v, v, a);
        });
    }
    if (name == "grass") {
        return paint([](int x, int y) {
            float patches = fbm(x, y, 4, 3, 41);
            float blades = fbm(x, y, 64, 2, 43);
            glm::vec3 dark(0.30f, 0.50f, 0.20f), light(0.44f, 0.64f, 0.27f);
            // The weights add up to 1, so the colour stays between dark and light: broad patches
            // dominate and fine blades add detail.
            glm::vec3 c = glm::mix(dark, light, patches * 0.7f + blades * 0.3f);
            return glm::vec4(c, 1.0f);
        });
    }
    if (name == "concrete") {
        return paint([](int x, int y) {
            float n = fbm(x, y, 8, 4, 61);
            float v = 0.74f + 0.12f * (n - 0.5f);
            // Expansion joints every half texture.
            if (x % 128 < 2 || y % 128 < 2)
                v -= 0.18f;
            return glm::vec4(v, v * 0.99f, v * 0.96f, 1.0f);
        });
    }
    if (name == "stripes") {
        // Yellow and black hazard stripes for barriers and kerbs.
        return paint([](int x, int y) {
            // Bands run diagonally, 32 texels of x + y each: 0 to 31 is yellow, 32 to 63 black.
            bool yellow = ((x + y) / 32) % 2 == 0;
            return yellow ? glm::vec4(0.98f, 0.80f, 0.10f, 1.0f)
                          : glm::vec4(0.12f, 0.12f, 0.13f, 1.0f);
        });
    }
    if (name == "noise") {
        // Soft clouds for the sky: two octaves of value noise, grey.
        return paint([](int x, int y) {
            float n = fbm(x, y, 8, 2, 71);
            return glm::vec4(n, n, n, 1.0f);
        });
    }
    // One texel is enough for a flat colour, so callers must read width and height from the image.
    if (name == "white")
        return TextureImage{1, 1, {255, 255, 255, 255}};
    return std::nullopt;
}
} // namespace

} // namespace hb
