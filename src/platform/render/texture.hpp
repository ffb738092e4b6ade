#pragma once

#include <cstdint>
#include <epoxy/gl.h>
#include <functional>
#include <string>
#include <vector>

namespace hb {

// A 2-D texture. Pixels may be given before any GL context exists (scenes load headless);
// they reach GL the first time a renderer binds the texture. Render textures derive from it
// so that any material can sample what a camera drew.
class Texture {
  public:
    enum class Format { Rgba8, R8 };
    // Makes the pixels again, exactly as first given, for a context made later.
    using PixelSource = std::function<std::vector<uint8_t>()>;

    Texture() = default;
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Tightly packed pixels, first row at the bottom; mipmapped and repeating unless told.
    // Without `remake` the pixels stay in memory for a later context. With it they are freed
    // once uploaded, and `remake` is asked for them when a new context needs them.
    void setPixels(int width, int height, std::vector<uint8_t> pixels,
                   Format format = Format::Rgba8, bool mipmaps = true, bool repeat = true,
                   PixelSource remake = {});
    // The GL name, uploading pending pixels first (a context must be current). 0: nothing.
    virtual GLuint gpuId();
    // What the GL texture was made with (valid once gpuId() has uploaded it).
    bool hasGlMipmaps() const { return id_ != 0 && glMipmaps_; }
    bool repeats() const { return repeat_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // Bytes of pixels held on the CPU side (0 once uploaded when they can be remade).
    size_t heldPixelBytes() const { return pending_.capacity(); }
    void setName(std::string name) { name_ = std::move(name); }

  protected:
    // Forgets the GL name if it belongs to a context that is gone.
    bool ownsLiveGlObject() const;
    void adoptGlObject(GLuint id);

    GLuint id_ = 0;
    uint64_t epoch_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string name_;

  private:
    void upload();
    size_t expectedBytes() const;

    std::vector<uint8_t> pending_; // kept after upload only when nothing can remake it
    PixelSource remake_;
    bool hasPending_ = false;
    Format format_ = Format::Rgba8;
    bool mipmaps_ = true;
    bool repeat_ = true;
    bool glMipmaps_ = false;
};

} // namespace hb
