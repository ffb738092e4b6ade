#pragma once

namespace hb {

// What one quality level turns on. Level 0 is for the software rasteriser, level 2 for GPUs.
struct QualitySettings {
    int shadowResolution = 0; // 0: no shadows
    int shadowFilterTaps = 1; // PCF taps
    // Each tap a hardware 2x2 compare; otherwise the nearest texel alone. On the software
    // rasteriser the 2x2 compare costs as much as a quarter of a frame without shadows.
    bool shadowBilinear = false;
    float shadowDistance = 60.0f;
    // Blend two mip levels per texture read; otherwise read the nearer level alone (a tenth of
    // the frame on the software rasteriser, a difference of a few levels on a few pixels).
    bool trilinear = false;
    int msaaSamples = 0;
    bool effects = false;     // bloom and light shafts may run
    bool smoothEdges = false; // a screen-space pass softens the edges multisampling would
};

constexpr int kQualityLevels = 3;

inline QualitySettings qualitySettings(int level) {
    switch (level <= 0 ? 0 : (level >= 2 ? 2 : 1)) {
    case 0:
        return {0, 1, false, 0.0f, false, 0, false, false};
    case 1:
        return {1024, 1, false, 50.0f, false, 0, true, false};
    default:
        // On the software rasteriser 4x multisampling costs about as much as the rest of the
        // frame; smoothing the edges afterwards costs a tenth of that.
        return {2048, 4, true, 70.0f, true, 0, true, true};
    }
}

} // namespace hb
