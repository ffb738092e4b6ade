/*
 * Holds the GLSL bodies for drawing objects, sky, depth and screen effects. None carries a version
 * line, since ShaderProgram::build puts that and the defines in front. Stages meet by variable
 * name: the lit, unlit, mirror and text fragments read what litVertex writes, skyFragment reads
 * skyVertex, and the effect fragments that take vUv get it from fullscreenVertex. Bloom goes from
 * prefilter through blur, shafts from mask through radial blur, and compositeFragment adds both to
 * the scene. Renaming an output or uniform means changing its readers and the code that sets it.
 */
#include "platform/render/shader_sources.hpp"

namespace hb::shaders {

// A matrix attribute takes one location per column, so aModel fills 3 to 6 and aNormalMatrix 7 to
// 9, leaving 10 for the colour. With uWorldUV above zero the texture follows world x and z, so it
// runs on across neighbouring objects. Shadow coordinates are not divided by w, which suits only
// an affine shadow matrix. Light fades as the square of 1 - distance^2 / range^2: at range 10 and
// distance 5 that is 0.75 squared, about 0.56, and it reaches zero at the range. uVertexLights
// must not exceed the array size of 4.
const char* const litVertex = R"GLSL(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;        // per instance, to 6
layout(location = 7) in mat3 aNormalMatrix; // per instance, to 9
layout(location = 10) in vec4 aColor;       // per instance

uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uMainTexST;
uniform float uWorldUV;
uniform int uVertexLights;
uniform vec4 uVertexLightPos[4];   // xyz, 1 / range^2
uniform vec3 uVertexLightColor[4];

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShadowCoord;
out vec3 vVertexLight;
out vec4 vClip;
flat out vec4 vColor;

void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(aNormalMatrix * aNormal);
    vColor = aColor;
    vec2 uv = uWorldUV > 0.0 ? world.xz * uWorldUV : aUv;
    vUv = uv * uMainTexST.xy + uMainTexST.zw;
    vShadowCoord = (uShadowMatrix * world).xyz;
    vec3 vl = vec3(0.0);
#ifdef VERTEX_LIGHTS
    for (int i = 0; i < uVertexLights; ++i) {
        vec3 d = uVertexLightPos[i].xyz - world.xyz;
        float x = clamp(1.0 - dot(d, d) * uVertexLightPos[i].w, 0.0, 1.0);
        vl += uVertexLightColor[i] * (x * x) * max(dot(vNormal, normalize(d)), 0.0);
    }
#endif
    vVertexLight = vl;
    gl_Position = uViewProj * world;
    vClip = gl_Position;
}
)GLSL";

// Built once per LitVariant: SHADOW_TAPS (0, 1 or 4) and the optional TEXTURED, GLOSS,
// PIXEL_LIGHTS and ALPHA_CUTOFF decide what each pixel computes.
const char* const litFragment = R"GLSL(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec3 vShadowCoord;
in vec3 vVertexLight;
in vec4 vClip;
flat in vec4 vColor;

uniform sampler2D uMainTex;
uniform vec3 uEmission;
uniform float uCutoff;
uniform float uGloss;
uniform vec3 uSunDir;       // toward the sun
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform int uPixelLights;
uniform vec4 uLightPos[4];     // xyz, 1 / range^2
uniform vec3 uLightColor[4];
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;             // start, 1 / (end - start), on

out vec4 fragColor;

float sunShadow() {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    // A small constant bias on top of the slope-scaled offset of the shadow pass, which is
    // zero for surfaces facing the sun.
    vec3 c = vShadowCoord - vec3(0.0, 0.0, 0.0004);
    if (c.x <= 0.0 || c.y <= 0.0 || c.x >= 1.0 || c.y >= 1.0 || c.z >= 1.0)
        return 1.0;
#if SHADOW_TAPS >= 4
    float o = uShadowTexel;
    float lit = (texture(uShadowMap, c + vec3(-o, -o, 0.0)) + texture(uShadowMap, c + vec3(o, -o, 0.0)) +
                 texture(uShadowMap, c + vec3(-o, o, 0.0)) + texture(uShadowMap, c + vec3(o, o, 0.0))) * 0.25;
#else
    float lit = texture(uShadowMap, c);
#endif
    return 1.0 - uShadowStrength * (1.0 - lit);
#endif
}

void main() {
#ifdef TEXTURED
    vec4 albedo = texture(uMainTex, vUv) * vColor;
#else
    vec4 albedo = vColor;
#endif
#ifdef ALPHA_CUTOFF
    if (albedo.a < uCutoff)
        discard;
#endif
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, uSunDir), 0.0);
    float shadow = ndl > 0.0 ? sunShadow() : 1.0;
    vec3 light = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5) + uSunColor * (ndl * shadow) + vVertexLight;
#ifdef PIXEL_LIGHTS
    for (int i = 0; i < uPixelLights; ++i) {
        vec3 d = uLightPos[i].xyz - vWorldPos;
        float x = clamp(1.0 - dot(d, d) * uLightPos[i].w, 0.0, 1.0);
        light += uLightColor[i] * (x * x) * max(dot(n, normalize(d)), 0.0);
    }
#endif
    vec3 color = albedo.rgb * light;
    vec3 toEye = uCameraPos - vWorldPos;
#ifdef GLOSS
    vec3 h = normalize(uSunDir + normalize(toEye));
    color += uSunColor * (pow(max(dot(n, h), 0.0), 8.0 + 120.0 * uGloss) * uGloss * shadow);
#endif
    color += uEmission;
    if (uFog.z > 0.0) {
        float f = clamp((length(toEye) - uFog.x) * uFog.y, 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, albedo.a);
}
)GLSL";

// Writes the surface colour with no light, shadow or fog. Texturing is a runtime switch here,
// while the cutoff is compiled in, so programs without it contain no discard. The test uses the
// product of both alphas: texture 0.8 times colour 0.6 gives 0.48, which a cutoff of 0.5 drops,
// while an alpha equal to the cutoff stays.
const char* const unlitFragment = R"GLSL(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uMainTex;
uniform bool uTextured;
uniform float uCutoff;
out vec4 fragColor;
void main() {
    vec4 c = uTextured ? texture(uMainTex, vUv) * vColor : vColor;
#ifdef ALPHA_CUTOFF
    if (c.a < uCutoff)
        discard;
#endif
    fragColor = c;
}
)GLSL";

// Looks up the reflection at the pixel's own place on screen, so that texture must cover the same
// view as the picture being drawn. Clip x and y divided by w run from -1 to 1 and are mapped to 0
// to 1: x 2, y -1 and w 4 give 0.5 and -0.25, then 0.75 and 0.375. The division is done per pixel
// because its result is not linear across a triangle in perspective. The output is opaque whatever
// the instance alpha.
const char* const mirrorFragment = R"GLSL(
in vec4 vClip;
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uReflectionTex;
out vec4 fragColor;
void main() {
    vec2 uv = vClip.xy / vClip.w * 0.5 + 0.5;
    fragColor = vec4(texture(uReflectionTex, uv).rgb * vColor.rgb, 1.0);
}
)GLSL";

const char* const textFragment = R"GLSL(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    float coverage = texture(uMainTex, vUv).r;
    if (coverage <= 0.01)
        discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)GLSL";

// Reads position and model matrix from the same locations as litVertex, so one vertex layout can
// serve both. Keep them in step when either changes. The brackets make two matrix-vector products
// instead of a costlier matrix-matrix one for each vertex.
const char* const depthVertex = R"GLSL(
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel; // per instance
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (aModel * vec4(aPos, 1.0)); }
)GLSL";

// Empty because the rasteriser supplies the depth value and no colour is output.
const char* const depthFragment = R"GLSL(
void main() {}
)GLSL";

// The view ray's near and far points are linear in screen position as homogeneous vectors,
// so they are unprojected per vertex and divided per pixel: no matrix work per pixel.
const char* const skyVertex = R"GLSL(
uniform mat4 uInvViewProj;
noperspective out vec4 vNear;
noperspective out vec4 vFar;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNear = uInvViewProj * vec4(p, -1.0, 1.0);
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)GLSL";

// The view direction is the far point minus the near point, each divided by its w first. The
// square root makes the gradient change fastest at the horizon: at height 0.25 it is already
// halfway to uTop, and the ground colour is complete at -0.25. The sun is a wide glow plus a disc;
// with uSunSize 0.01 its edge runs from cosine 0.99 to 0.994, so uSunDir must have unit length.
// Adding 0.15 to y keeps cloud coordinates finite at the horizon, where the clouds also fade out.
// uClouds 0.5 shows noise from 0.5 up, full at 0.8.
const char* const skyFragment = R"GLSL(
noperspective in vec4 vNear;
noperspective in vec4 vFar;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform float uClouds;
uniform vec3 uCloudColor;
uniform sampler2D uNoise; // tiling value noise in the red channel
out vec4 fragColor;

void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
    float y = dir.y;
    vec3 color = y >= 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uGround, sqrt(min(-y * 4.0, 1.0)));
    float s = max(dot(dir, uSunDir), 0.0);
    float s2 = s * s;
    color += uSunColor * (s2 * s2 * s2 * 0.25 + smoothstep(1.0 - uSunSize, 1.0 - uSunSize * 0.6, s));
    if (uClouds > 0.0 && y > 0.0) {
        vec2 p = dir.xz / (y + 0.15) * 0.2;
        float n = texture(uNoise, p).r * 0.6 + texture(uNoise, p * 2.7 + 0.31).r * 0.4;
        float c = smoothstep(1.0 - uClouds, 1.05 - uClouds * 0.5, n) * smoothstep(0.0, 0.25, y);
        color = mix(color, uCloudColor, c * 0.85);
    }
    fragColor = vec4(color, 1.0);
}
)GLSL";

// Makes one triangle from the vertex index alone, so no vertex buffer is read; draw three vertices
// starting at index 0. They give p as (0,0), (2,0) and (0,2), hence corners at (-1,-1), (3,-1) and
// (-1,3). The part inside the screen has vUv from 0 to 1, and a single triangle has no diagonal
// seam where pixels would be shaded twice.
const char* const fullscreenVertex = R"GLSL(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

// Quarter-resolution bright pass: four bilinear taps average a 4x4 block of the source.
const char* const bloomPrefilterFragment = R"GLSL(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;       // source texel size
uniform float uThreshold;
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb +
             texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    c *= 0.25;
    float brightness = max(c.r, max(c.g, c.b));
    float soft = clamp(brightness - uThreshold + 0.25, 0.0, 0.5);
    soft = soft * soft * 2.0;
    float contribution = max(soft, brightness - uThreshold) / max(brightness, 1e-4);
    fragColor = vec4(c * contribution, 1.0);
}
)GLSL";

// Nine-tap Gaussian in five linear taps along uDirection.
const char* const blurFragment = R"GLSL(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uDirection;   // texel step along the blur axis
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 0.2270270270;
    c += texture(uSource, vUv + uDirection * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv - uDirection * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv + uDirection * 3.2307692308).rgb * 0.0702702703;
    c += texture(uSource, vUv - uDirection * 3.2307692308).rgb * 0.0702702703;
    fragColor = vec4(c, 1.0);
}
)GLSL";

// Sky pixels near the sun, the source of the shafts (quarter resolution).
const char* const shaftsMaskFragment = R"GLSL(
in vec2 vUv;
uniform sampler2D uSource;
uniform sampler2D uDepth;
uniform vec2 uSunUv;
uniform float uAspect;
uniform float uThreshold;
out vec4 fragColor;
void main() {
    float sky = texture(uDepth, vUv).r >= 0.99999 ? 1.0 : 0.0;
    vec3 c = texture(uSource, vUv).rgb;
    float brightness = max(max(c.r, c.g), c.b);
    vec2 d = (vUv - uSunUv) * vec2(uAspect, 1.0);
    float falloff = clamp(1.0 - length(d) * 1.4, 0.0, 1.0);
    fragColor = vec4(vec3(sky * max(brightness - uThreshold, 0.0) * falloff), 1.0);
}
)GLSL";

// One radial blur step toward the sun; run twice with a growing step for long shafts.
const char* const shaftsBlurFragment = R"GLSL(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uSunUv;
uniform float uStep;
out vec4 fragColor;
void main() {
    vec2 delta = (uSunUv - vUv) * uStep;
    vec2 uv = vUv;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 12; ++i) {
        sum += texture(uSource, uv).rgb;
        uv += delta;
    }
    fragColor = vec4(sum / 12.0, 1.0);
}
)GLSL";

// Effects are added, so they can only brighten: scene 0.6 with bloom 0.25 at intensity 0.8 gives
// 0.8. The sum is not clamped here; a fixed-point target does that on write. A zero intensity or
// colour skips the lookup, so the result does not depend on what that sampler holds when its
// effect is off.
const char* const compositeFragment = R"GLSL(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform sampler2D uShafts;
uniform float uBloomIntensity;   // 0: off
uniform vec3 uShaftColor;        // 0: off
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uBloomIntensity > 0.0)
        c += texture(uBloom, vUv).rgb * uBloomIntensity;
    if (uShaftColor != vec3(0.0))
        c += texture(uShafts, vUv).rgb * uShaftColor;
    fragColor = vec4(c, 1.0);
}
)GLSL";

// Edge softening after the picture is drawn, for when multisampling costs too much: where
// the next pixel across or up differs in brightness, the pixel is blended with its two
// neighbours across that edge. Flat areas cost three unfiltered reads and keep their pixel.
const char* const smoothEdgesFragment = R"GLSL(
uniform sampler2D uSource;
uniform ivec2 uOrigin; // the viewport's corner on the target
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy) - uOrigin;
    ivec2 last = textureSize(uSource, 0) - 1;
    vec3 c = texelFetch(uSource, p, 0).rgb;
    vec3 east = texelFetch(uSource, min(p + ivec2(1, 0), last), 0).rgb;
    vec3 north = texelFetch(uSource, min(p + ivec2(0, 1), last), 0).rgb;
    float lc = luma(c);
    float dx = abs(luma(east) - lc);
    float dy = abs(luma(north) - lc);
    if (max(dx, dy) < 0.06) {
        fragColor = vec4(c, 1.0);
        return;
    }
    vec3 across = dx > dy ? east + texelFetch(uSource, max(p - ivec2(1, 0), ivec2(0)), 0).rgb
                          : north + texelFetch(uSource, max(p - ivec2(0, 1), ivec2(0)), 0).rgb;
    fragColor = vec4(mix(c, across * 0.5, 0.5), 1.0);
}
)GLSL";

// Passes alpha through unchanged, where compositeFragment forces it to 1. Scaling follows the
// source texture's own filter when the sizes differ.
const char* const copyFragment = R"GLSL(
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() { fragColor = texture(uSource, vUv); }
)GLSL";

} // namespace hb::shaders
