#pragma once

#include "platform/render/camera_effects.hpp"
#include "platform/render/frame_target.hpp"
#include "platform/render/shader_program.hpp"

#include <string>

namespace hb {

// Bloom and light shafts: quarter-resolution passes over a resolved scene, then one
// full-resolution composite into the destination. Each effect's programs are compiled the
// first time it runs: on the software rasteriser a compiled program costs about a megabyte
// and most players never switch the effects on.
class PostEffects {
  public:
    bool init(std::string* error);
    // How many of the effect programs are compiled so far.
    int programsBuilt() const;

    // `scene` holds colour and depth of the frame; `sunUv` is the sun's position on screen
    // (valid only when `sunVisible`). Writes the result into `destination` at the viewport.
    // Returns the number of draw calls made.
    int apply(const FrameTarget& scene, const CameraEffects& effects, bool sunVisible,
              const glm::vec2& sunUv, GLuint destination, const glm::ivec4& viewport);

    // Copies a colour texture into the destination viewport (no effects).
    void copy(GLuint texture, GLuint destination, const glm::ivec4& viewport);

  private:
    enum class Stage { Bloom, Shafts, Composite, Copy };
    // False (logged once per stage) when the driver refuses the programs.
    bool ready(Stage stage);
    void pass(ShaderProgram& program, FrameTarget& target);
    ShaderProgram prefilter_;
    ShaderProgram blur_;
    ShaderProgram shaftsMask_;
    ShaderProgram shaftsBlur_;
    ShaderProgram composite_;
    ShaderProgram copy_;
    FrameTarget bloomA_, bloomB_, shaftsA_, shaftsB_;
    GLuint emptyVao_ = 0;
    bool built_[4] = {};
    bool failed_[4] = {};
};

} // namespace hb
