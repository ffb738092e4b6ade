#pragma once

#include <cstdint>
#include <epoxy/gl.h>
#include <string>
#include <vector>

namespace hb {

// A 2-D texture. Pixels may be given before any GL context exists (scenes load headless);
// they reach GL the first time a renderer binds the texture. Render textures derive from it
// so that any material can sample what a camera drew.
class Texture {
  public:
    enum class Format { Rgba8, R8 };

    Texture() = default;
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Tightly packed pixels, first row at the bottom; mipmapped and repeating unless told.
    void setPixels(int width, int height, std::vector<uint8_t> pixels,
                   Format format = Format::Rgba8, bool mipmaps = true, bool repeat = true);
    // The GL name, uploading pending pixels first (a context must be current). 0: nothing.
    virtual GLuint gpuId();
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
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
    std::vector<uint8_t> pending_; // kept after upload, for a later context
    bool hasPending_ = false;
    Format format_ = Format::Rgba8;
    bool mipmaps_ = true;
    bool repeat_ = true;
};

} // namespace hb
