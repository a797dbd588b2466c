/*
 * Supplies the GLSL from which the sky and surface programs are put together, each behind a set of
 * defines. The atmosphere text must come before the surface text, which uses its `saturate`, its
 * colours and its uniforms. One surface text serves both stages: VERTEX selects the vertex main,
 * and VARYING has to be defined by whoever compiles it. The vertex stage places and tints a
 * vertex, lighting walls and ground there; the fragment stage then drops or thins what fades,
 * applies the texture, calls the one Shade that the defines leave in, and adds emission and haze.
 */
#include "engine/render/gl/shader_sources.h"

namespace korvath::gl {

// Directions must have unit length. HazeColor is pure glow facing the sun, about a fifth glow at
// right angles to it (0.45 squared), and pure horizon facing away. SkyColor is pure zenith from a
// height of about 0.67 upwards; at 0.2, `low` is 0.7 squared, or 0.49, so the horizon takes half
// and the haze then a quarter of the result. At the horizon and below it equals HazeColor, the
// colour that distant surfaces fade to, so the two meet without a seam. Changing one function
// alone would break that.
const std::string_view AtmosphereGlsl = R"glsl(
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGlow;

float saturate(float value) { return clamp(value, 0.0, 1.0); }

// The colour of the air along a direction: warmer towards the sun.
vec3 HazeColor(vec3 direction) {
    float sunward = saturate(dot(direction, uToSun) * 0.6 + 0.45);
    return mix(uHorizon, uGlow, sunward * sunward);
}

vec3 SkyColor(vec3 direction) {
    float low = saturate(1.0 - direction.y * 1.5);
    low *= low;
    // By way of the horizon's pink, since blue mixed straight into yellow turns grey.
    return mix(mix(uZenith, uHorizon, low), HazeColor(direction), low * low);
}
)glsl";

// Fading splits fragments at a cover of 0.98: pass 0 keeps those above, passes 1 and 2 those
// below, and under 0.02 nothing is drawn. The moving shadows weaken over the outer twentieth of
// their map, from 0.45 to 0.5 off centre, so its border does not show. Damaged-away triangles are
// moved outside the clip volume, which needs all their corners to share one u. Haze grows with
// range times density: 1 gives 1.25 / 2.25 * 1.12, about 0.62. Blended colour leaves already
// multiplied by alpha, and haze by `uCover`, so additive surfaces fade to nothing in the distance.
const std::string_view SurfaceGlsl = R"glsl(
#if defined(SCENERY) || defined(FIGURE) || defined(FACADE) || defined(REFLECTIVE) || defined(WATER)
#define LIT
#endif
// Walls and ground take the light of the sky and the sun at their vertices: it depends only on the
// normal, and their faces are flat.
#if defined(SCENERY) || defined(FACADE)
#define VERTEX_LIT
#endif

#ifndef DEPTH
VARYING vec3 vPosition;
VARYING vec4 vColor;
VARYING vec2 vUv;
#endif
#ifdef LIT
VARYING vec3 vNormal;
#endif
#ifdef SCENERY_SHADOWS
VARYING vec3 vSceneryShadow;
#endif
#ifdef MOVING_SHADOWS
VARYING vec3 vMovingShadow;
#endif
#ifdef VERTEX_LIT
VARYING vec3 vSkyLight;
VARYING vec3 vSunLight; // Where nothing shadows it.
#endif

uniform highp sampler2DShadow uSceneryShadowMap;
uniform highp sampler2DShadow uMovingShadowMap;
uniform vec3 uAmbient;
uniform vec3 uBounce;
uniform float uGloss;
uniform highp int uLampCount;
uniform vec4 uLampPlaces[MAX_LAMPS]; // Position, and one over the range squared.
uniform vec4 uLampColors[MAX_LAMPS];

#ifdef LIT

float Sunlight() {
    float light = 1.0;
#ifdef SCENERY_SHADOWS
    light = texture(uSceneryShadowMap, vSceneryShadow);
#endif
#ifdef MOVING_SHADOWS
    vec2 offCentre = abs(vMovingShadow.xy - 0.5);
    float outside = saturate(max(offCentre.x, offCentre.y) * 20.0 - 9.0);
    light *= max(texture(uMovingShadowMap, vMovingShadow), outside);
#endif
    return light;
}

// Two soft steps between shade and full sun.
float Bands(float facing) {
    return 0.68 * saturate(facing * 9.0) + 0.32 * saturate(facing * 9.0 - 3.6);
}

vec3 SkyLight(vec3 normal) {
    // The bright side of the sky keeps shaded faces that meet from looking like one.
    return mix(uBounce, uAmbient, normal.y * 0.35 + 0.65) +
           uGlow * (0.045 * normal.x + 0.06 * abs(normal.z) + 0.04 * normal.y);
}

vec3 LampLight(vec3 normal, vec3 position) {
    vec3 light = vec3(0.0);
#ifdef LAMPS
    for (int lamp = 0; lamp < uLampCount; ++lamp) {
        vec3 toLamp = uLampPlaces[lamp].xyz - position;
        float falloff = saturate(1.0 - dot(toLamp, toLamp) * uLampPlaces[lamp].w);
        light += uLampColors[lamp].rgb * falloff * falloff * saturate(dot(normal, toLamp) + 0.5);
    }
#endif
    return light;
}

vec3 FillLight(vec3 normal, vec3 position) { return SkyLight(normal) + LampLight(normal, position); }

#endif

#ifdef VERTEX

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in uvec4 aJoints;
layout(location = 5) in vec4 aWeights;

uniform mat4 uModel;
uniform vec4 uColor;
uniform vec2 uUvOffset;
uniform float uDamageStage;
uniform vec2 uOutlineShell; // Its thickness, and how far it is pushed from the eye.
uniform mat4 uSceneryShadowMatrix;
uniform mat4 uMovingShadowMatrix;

#ifdef SKINNED
uniform vec4 uJointRows[3 * MAX_JOINTS];

mat3x4 Joint(uint joint) {
    int row = 3 * int(joint);
    return mat3x4(uJointRows[row], uJointRows[row + 1], uJointRows[row + 2]);
}
#endif

void main() {
#ifdef SKINNED
    mat3x4 skin = Joint(aJoints.x) * aWeights.x + Joint(aJoints.y) * aWeights.y;
#if SKINNED > 2
    skin += Joint(aJoints.z) * aWeights.z + Joint(aJoints.w) * aWeights.w;
#endif
    vec3 position = vec4(aPosition, 1.0) * skin;
    vec3 normal = vec4(aNormal, 0.0) * skin;
#else
    vec3 position = (uModel * vec4(aPosition, 1.0)).xyz;
    vec3 normal = mat3(uModel) * aNormal;
#endif
    normal *= inversesqrt(dot(normal, normal) + 1e-12);

#ifdef OUTLINE
    // A shell around the figure, pushed back so that it shows only at the silhouette.
    vec3 away = position - uEye;
    float range = length(away);
    position += normal * uOutlineShell.x * clamp(range * 0.2, 0.5, 4.0);
    position += away / range * uOutlineShell.y;
#endif
    gl_Position = uViewProjection * vec4(position, 1.0);
#if defined(FIGURE) && defined(SKINNED) && !defined(TEXTURED)
    // With no texture, u is the stage of damage from which a triangle shows.
    if (aUv.x > uDamageStage + 0.5) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    }
#endif

#ifndef DEPTH
    vPosition = position;
    vUv = aUv + uUvOffset;
#ifdef OUTLINE
    vColor = uColor;
#else
    vColor = aColor * uColor;
#endif
#endif
#ifdef LIT
    vNormal = normal;
#endif
#ifdef SCENERY_SHADOWS
    vSceneryShadow = (uSceneryShadowMatrix * vec4(position + normal * vec3(0.17, 0.04, 0.17), 1.0)).xyz;
#endif
#ifdef MOVING_SHADOWS
    vMovingShadow = (uMovingShadowMatrix * vec4(position, 1.0)).xyz;
#endif
#ifdef VERTEX_LIT
    vSkyLight = SkyLight(normal);
    vSunLight = uSunColor * Bands(dot(normal, uToSun));
#endif
}

#elif defined(DEPTH)

void main() {}

#else

out vec4 oColor;

uniform sampler2D uTexture;
uniform sampler2D uSecondTexture;
uniform vec3 uEmission;
uniform float uHazeDensity;
uniform float uCover; // 1 hides what is behind; 0 adds to it.
uniform float uTime;
uniform vec4 uFocus;
uniform float uProbeBlend;
uniform vec3 uSubject;
// What fades is drawn in parts: 0, with what is solid, its part that stays whole; then, over the
// rest of the scene, 1, the depth of the part that is seen through, and 2, that part's colour.
uniform float uFadePass;

#ifdef LIT

vec3 LitScenery(vec3 albedo, vec3 normal, float sun) {
    float nearStreet = saturate(1.0 - vPosition.y * 0.06) * (1.0 - abs(normal.y));
    // A little greyer than painted, so that whatever moves stands out.
    albedo = mix(albedo, vec3(dot(albedo, vec3(0.34, 0.5, 0.16))), 0.12) * (1.0 - 0.2 * nearStreet);
#ifdef VERTEX_LIT
    // Lamps are near enough for their light to bend across a face.
    return albedo * (vSkyLight + LampLight(normal, vPosition) + vSunLight * sun);
#else
    return albedo * (FillLight(normal, vPosition) + uSunColor * Bands(dot(normal, uToSun)) * sun);
#endif
}

#endif

#ifdef FIGURE
vec3 Shade(vec3 albedo, vec3 sight) {
    vec3 normal = normalize(vNormal);
    // Figures keep some sun and a light from the camera's side, so that they read in any shade.
    float sun = mix(0.45, 1.0, Sunlight());
    float facing = dot(normal, uToSun);
    float frontal = saturate(-dot(normal, sight));
    vec3 light = FillLight(normal, vPosition) * (0.9 + 0.22 * saturate(frontal * 5.0 - 2.0)) +
                 uSunColor * Bands(facing) * sun * 0.9;
    float rim = saturate((0.42 - frontal) * 5.0) * saturate(normal.y * 0.6 + facing * 0.5 + 0.5);
    float glint = saturate((dot(normal, normalize(uToSun - sight)) - 0.955) * 50.0) * uGloss;
    return albedo * light + (albedo * 0.3 + 0.16) * uGlow * rim + uGlow * glint * 0.45 * sun;
}
#elif defined(FACADE)
// The texture holds masks: red shades the wall, green is glass, blue is a lit window and alpha is
// pale stone. The wall takes the vertex colour.
vec3 Shade(vec3 wall, vec3 sight) {
    vec4 mask = texture(uTexture, vUv);
    float sun = Sunlight();
    vec3 albedo = mix(wall, vec3(0.87, 0.83, 0.76), 1.0 - mask.a) * mask.r * 1.25;
    vec3 color = LitScenery(albedo, vNormal, sun);

    vec3 mirrored = reflect(sight, vNormal);
    mirrored.y = 0.17 + abs(mirrored.y * 0.5 + 0.1);
    vec3 inside = mix(vec3(0.13, 0.17, 0.26), wall * vec3(0.56, 0.68, 0.82), uGloss);
    float shine = mix(0.24, 0.36, uGloss) * (0.55 + saturate(vPosition.y * 0.02) * 0.45 + sun * 0.3);
    vec3 glass = mix(inside, SkyColor(mirrored), shine) * mask.r * 1.25;
    glass += uSunColor * sun * saturate(dot(vNormal, uToSun)) * 0.14;
    return mix(mix(color, glass, mask.g), vec3(1.0, 0.80, 0.47) * (0.62 + 0.47 * mask.r), mask.b);
}
#elif defined(WATER)
vec3 Shade(vec3 deep, vec3 sight) {
    vec2 place = vPosition.xz;
    vec2 swell = sin(place * vec2(0.5, 0.8) + sin(place.yx * vec2(0.33, 0.21) + uTime * 0.7) * 2.0 +
                     uTime * vec2(1.1, 0.8));
    // Far ripples would be finer than the pixels.
    swell *= saturate(0.05 - sight.y * 4.0);
    vec3 normal = normalize(vec3(swell.x * 0.035, 1.0, swell.y * 0.05));
    vec3 mirrored = reflect(sight, normal);
    float grazing = 1.0 - saturate(mirrored.y);
    float sun = Sunlight();
    vec3 color = mix(deep * (0.8 + 0.2 * sun), SkyColor(mirrored), grazing * grazing * 0.4);
    return color + uGlow * saturate((dot(mirrored, uToSun) - 0.9) * 9.0) * (0.3 + 0.2 * swell.y) * sun;
}
#elif defined(REFLECTIVE)
// A probe's picture is six faces side by side: +x, -x, +y, -y, +z, -z.
vec2 ProbeUv(vec3 ray) {
    vec3 size = abs(ray);
    vec3 face = size.x >= size.y && size.x >= size.z
                    ? vec3(vec2(-ray.z * sign(ray.x), ray.y) / size.x, ray.x > 0.0 ? 0.0 : 1.0)
                : size.y >= size.z
                    ? vec3(vec2(ray.x, -ray.z * sign(ray.y)) / size.y, ray.y > 0.0 ? 2.0 : 3.0)
                    : vec3(vec2(ray.x * sign(ray.z), ray.y) / size.z, ray.z > 0.0 ? 4.0 : 5.0);
    return vec2((face.z + 0.5 + face.x * 0.49) / 6.0, 0.5 - face.y * 0.49);
}

vec3 Shade(vec3 albedo, vec3 sight) {
    vec3 normal = normalize(vNormal);
    vec2 uv = ProbeUv(reflect(sight, normal));
    vec3 around = mix(texture(uTexture, uv).rgb, texture(uSecondTexture, uv).rgb, uProbeBlend);
    return mix(LitScenery(albedo, normal, Sunlight()), around, uGloss);
}
#elif defined(SCENERY)
vec3 Shade(vec3 albedo, vec3 sight) { return LitScenery(albedo, vNormal, Sunlight()); }
#else
vec3 Shade(vec3 albedo, vec3 sight) { return albedo; }
#endif

void main() {
#ifdef FADES
    // What stands between the lens and the subject thins to a faint glass of itself, through which
    // the fight behind it shows; it is whole again off the line and beside the subject himself.
    // Right at the lens it goes altogether: an awning over a lens that a shop front has pulled in
    // is gone within a metre or so.
    vec3 toSubject = uSubject - uEye;
    float reach = max(dot(toSubject, toSubject), 1e-4);
    float along = saturate(dot(vPosition - uEye, toSubject) / reach);
    float aside = distance(vPosition, uEye + toSubject * along);
    float offTheLine = max(saturate(aside - 0.6), saturate(1.3 - (1.0 - along) * sqrt(reach)));
    float cover = min(mix(0.25, 1.0, offTheLine * offTheLine),
                      saturate((distance(vPosition, uEye) - 1.2) / 1.8));
    bool seenThrough = cover < 0.98;
    if (cover < 0.02 || seenThrough != (uFadePass > 0.5)) {
        discard;
    }
    if (uFadePass > 0.5 && uFadePass < 1.5) {
        oColor = vec4(0.0);
        return;
    }
    cover = seenThrough ? cover : 1.0;
#endif
    vec4 base = vColor;
#if defined(TEXTURED) && !defined(FACADE) && !defined(REFLECTIVE)
    base *= texture(uTexture, vUv);
#endif
#ifdef BARRIER
    // Warning stripes that show only around the focus, and only once it has come close.
    float reach = saturate(1.0 - distance(vPosition, uFocus.xyz) / 11.0);
    float stripe = abs(fract((vPosition.x + vPosition.y + vPosition.z) * 0.6 - uTime * 0.4) - 0.5);
    base.a *= reach * uFocus.w * (0.35 + 0.65 * saturate(stripe * 20.0 - 4.5));
#endif

    vec3 sight = vPosition - uEye;
    float rangeSquared = dot(sight, sight);
    float nearness = inversesqrt(rangeSquared);
    sight *= nearness;
    vec3 color = Shade(base.rgb, sight) + uEmission;

    float depth = rangeSquared * nearness * uHazeDensity;
    float haze = depth * (depth + 0.25);
    haze = min(haze / (haze + 1.0) * 1.12, 1.0);
#ifdef BLENDED
    oColor = vec4(mix(color, HazeColor(sight) * uCover, haze) * base.a, base.a * uCover);
#else
    oColor = vec4(mix(color, HazeColor(sight), haze), 1.0);
#endif
#ifdef FADES
    oColor *= cover;
#endif
}

#endif
)glsl";

} // namespace korvath::gl
