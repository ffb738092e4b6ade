#pragma once

namespace hb::shaders {

// GLSL 3.30 sources (the "#version" line is added when compiling). Kept lean on purpose: the
// software rasteriser runs every fragment on the CPU.
extern const char* const litVertex;
extern const char* const litFragment;
extern const char* const unlitFragment;
extern const char* const mirrorFragment;
extern const char* const textFragment;
extern const char* const depthVertex;
extern const char* const depthFragment;
extern const char* const skyVertex;
extern const char* const skyFragment;
extern const char* const fullscreenVertex;
extern const char* const bloomPrefilterFragment;
extern const char* const blurFragment;
extern const char* const shaftsMaskFragment;
extern const char* const shaftsBlurFragment;
extern const char* const compositeFragment;
extern const char* const smoothEdgesFragment;
extern const char* const copyFragment;

} // namespace hb::shaders
