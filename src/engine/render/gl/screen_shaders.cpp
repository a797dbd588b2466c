/*
 * Holds the shader text for the sky, the flat overlay and the passes over the whole window. The
 * sky and overlay texts carry both stages, while edge smoothing and stretching supply a fragment
 * stage to go with the shared window triangle. VARYING has to become an output in the vertex stage
 * and an input in the fragment stage before any text that uses it compiles.
 */
#include "engine/render/gl/shader_sources.h"

namespace korvath::gl {

// A w of 0 drops the view's translation, so the sky stays centred on the eye, and a depth of
// 0.999999 puts it just in front of a depth buffer cleared to 1 but behind nearer things. Clouds
// fade in from a direction.y of -0.075 to full cover at 0.175, and are written premultiplied. The
// sun's disc is full where offSun is below about 0.001 and gone at 0.022; the 1e-6 prevents a
// division by zero at its centre.
const std::string_view SkyGlsl = R"glsl(
VARYING vec3 vDirection;
VARYING vec2 vUv;

#ifdef VERTEX

layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aUv;

void main() {
    vDirection = aPosition;
    vUv = aUv;
    vec4 projected = uViewProjection * vec4(aPosition, 0.0);
    gl_Position = vec4(projected.xy, projected.w * 0.999999, projected.w);
}

#else

out vec4 oColor;
uniform sampler2D uTexture;

void main() {
    vec3 direction = normalize(vDirection);
    vec3 sky = SkyColor(direction);
#ifdef CLOUDS
    // Red says how much of the sun a point catches.
    vec4 cloud = texture(uTexture, vUv);
    vec3 shaded = mix(sky, mix(uHorizon, uZenith, 0.22), 0.75);
    vec3 color = mix(shaded, mix(uGlow, vec3(1.0), 0.55), cloud.r);
    float cover = cloud.a * saturate(0.3 + direction.y * 4.0);
    oColor = vec4(color * cover, cover);
#else
    float offSun = 1.0 - dot(direction, uToSun);
    sky = mix(sky, mix(uGlow, vec3(1.0, 0.9, 0.85), 0.5), 0.025 / (0.025 + offSun));
    oColor = vec4(mix(sky, vec3(1.0, 0.99, 0.92), saturate(0.0011 / (offSun + 1e-6) - 0.05)), 1.0);
#endif
}

#endif
)glsl";

const std::string_view OverlayGlsl = R"glsl(
VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING vec2 vPoint;
flat VARYING vec4 vEdgeColor;
flat VARYING vec4 vEdge;
flat VARYING vec2 vHalfSize;
flat VARYING vec3 vTone;
#ifdef BOX
VARYING vec4 vUnderColor;
flat VARYING vec4 vUnderEdgeColor;
flat VARYING float vUnderBorder;
#endif

#ifdef VERTEX

layout(location = 0) in vec4 aPositionAndUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aEdgeColor;
layout(location = 3) in vec4 aPlace;
layout(location = 4) in vec4 aEdge;
layout(location = 5) in vec3 aTone;
#ifdef BOX
layout(location = 6) in vec4 aUnderColor;
layout(location = 7) in vec4 aUnderEdgeColor;
layout(location = 8) in float aUnderBorder;
#endif
uniform vec2 uPixelSize;

void main() {
    vUv = aPositionAndUv.zw;
    vColor = aColor;
    vEdgeColor = aEdgeColor;
    vPoint = aPlace.xy;
    vHalfSize = aPlace.zw;
    vEdge = aEdge;
    vTone = aTone;
#ifdef BOX
    vUnderColor = aUnderColor;
    vUnderEdgeColor = aUnderEdgeColor;
    vUnderBorder = aUnderBorder;
#endif
    gl_Position = vec4(aPositionAndUv.xy * uPixelSize * 2.0 - 1.0, 0.0, 1.0);
}

#else

out vec4 oColor;
uniform sampler2D uTexture;
uniform float uPremultiplied; // 1 for what a camera drew.

vec4 Premultiplied(vec4 color) { return vec4(color.rgb * color.a, color.a); }

void main() {
#if defined(TEXTURED) && !defined(GLYPH)
    vec4 texel = texture(uTexture, vUv, -0.4);
    texel = mix(Premultiplied(texel), texel, uPremultiplied);
    vec4 color = Premultiplied(vColor) * mix(texel, vec4(texel.a), vTone.z);
#else
    vec4 color = Premultiplied(vColor);
#endif

#ifdef GLYPH
    float field = texture(uTexture, vUv).r;
    float blur = max(length(vec2(dFdx(field), dFdy(field))) * 1.15, 0.002) + 2.0 * vEdge.z;
    float inside = field - 0.5 + vEdge.x;
    float body = clamp(inside / blur + 0.5, 0.0, 1.0);
    float outline = clamp((inside + vEdge.y) / blur + 0.5, 0.0, 1.0);
    color = color * body + Premultiplied(vEdgeColor) * (outline - body);
#endif

#ifdef BOX
    vec2 corner = abs(vPoint) - vHalfSize + vEdge.x;
    float inside = vEdge.x - length(max(corner, 0.0)) - min(max(corner.x, corner.y), 0.0);
    float blur = 1.0 / vEdge.w + 2.0 * vEdge.z;
    vec2 cover = smoothstep(0.0, 1.0, vec2(inside, inside - vEdge.y) / blur + 0.5);
    color = color * cover.y + Premultiplied(vEdgeColor) * (cover.x - cover.y);
    // A box of the same shape beneath, if any, shows through this one as if drawn first.
    float underFill = smoothstep(0.0, 1.0, (inside - vUnderBorder) / blur + 0.5);
    vec4 under = Premultiplied(vUnderColor) * underFill +
                 Premultiplied(vUnderEdgeColor) * (cover.x - underFill);
    color += under * (1.0 - color.a);
#endif

    float gray = dot(color.rgb, vec3(0.3, 0.59, 0.11));
    oColor = vec4(mix(color.rgb, vec3(gray), vTone.x), color.a * vTone.y);
}

#endif
)glsl";

// The corners are (-1, -1), (3, -1) and (-1, 3), and the long side passes through (1, 1), so the
// whole window is covered without a diagonal seam. It winds counter-clockwise, which matters if
// back faces are culled.
const std::string_view ScreenTriangleGlsl = R"glsl(
#ifdef VERTEX

void main() {
    gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}

#endif
)glsl";

// The picture must be as large as the target, because the output pixel's position is used directly
// as a texel index. With a bright row below two dark ones, `along` is (1, 0), is divided by 0.65,
// and the two reads land about 0.95 pixels to the left and right. In a flat area it is zero, so
// both reads hit the pixel itself, and the 0.05 keeps the division defined. Clamping keeps the
// fetches inside the picture at its border.
const std::string_view EdgeSmoothingGlsl = R"glsl(
#ifndef VERTEX

out vec4 oColor;
uniform sampler2D uTexture;
uniform vec2 uPixelSize;

// Blurs along each edge, never across it. The edge's direction comes from the brightness around
// the pixel, and flat areas are left as they are.
float Brightness(ivec2 pixel) {
    return dot(texelFetch(uTexture, pixel, 0).rgb, vec3(0.3, 0.59, 0.11));
}

void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    // The brightness of the four corners of the pixel, each the mean of the four pixels that meet
    // there. Nine reads of single pixels cost less than four filtered ones.
    float row[9];
    for (int index = 0; index < 9; ++index) {
        row[index] = Brightness(clamp(pixel + ivec2(index % 3 - 1, index / 3 - 1), ivec2(0),
                                      textureSize(uTexture, 0) - 1));
    }
    float lowLeft = (row[0] + row[1] + row[3] + row[4]) * 0.25;
    float lowRight = (row[1] + row[2] + row[4] + row[5]) * 0.25;
    float highLeft = (row[3] + row[4] + row[6] + row[7]) * 0.25;
    float highRight = (row[4] + row[5] + row[7] + row[8]) * 0.25;
    vec2 along = vec2(lowLeft + lowRight - highLeft - highRight,
                      lowRight + highRight - lowLeft - highLeft);
    along /= min(abs(along.x), abs(along.y)) * 0.6 + max(abs(along.x), abs(along.y)) * 0.6 + 0.05;
    vec2 uv = gl_FragCoord.xy * uPixelSize;
    vec2 step = along * uPixelSize * 0.62;
    oColor = (texture(uTexture, uv + step) + texture(uTexture, uv - step)) * 0.5;
}

#endif
)glsl";

// gl_FragCoord counts window pixels, so dividing by the window's size gives coordinates from 0 to
// 1 whatever the size of the smaller picture.
const std::string_view StretchGlsl = R"glsl(
#ifndef VERTEX

out vec4 oColor;
uniform sampler2D uTexture;
uniform vec2 uPixelSize; // Of the window.

void main() { oColor = texture(uTexture, gl_FragCoord.xy * uPixelSize); }

#endif
)glsl";

} // namespace korvath::gl
