#pragma once
// The offscreen GL side of the drawing tests, kept apart from the UI headers: the
// renderer's pixel image and the UI's Image widget used to share a name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace hb::test {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // rows top-down
    glm::ivec4 at(glm::vec2 p) const;
};

// A surfaceless EGL context (one per process) and a renderer with an offscreen screen.
class GlCanvas {
  public:
    // False (with the reason) when this machine has no offscreen GL.
    static bool available(std::string* why);
    GlCanvas();
    ~GlCanvas();
    // Makes the screen `size` and clears it to `clear`; the screen stays bound for drawing.
    void begin(glm::ivec2 size, glm::vec4 clear);
    // Draws a small yard under a daytime sky, then binds the screen for drawing over it.
    void drawYard(glm::ivec2 size);
    Pixels read() const;
    bool save(const Pixels& p, const std::string& file, std::string* error) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hb::test
