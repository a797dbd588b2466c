#pragma once

#include <optional>
#include <vector>

#include "engine/assets/image_data.h"
#include "outline.h"

namespace korvath::asset_builder::pictures {

enum class Blend {
    Over,
    Add,
    Erase,
    Inside, ///< Paints only where there is paint already.
};

/// How an outline is put on the picture. Lengths are in pixels.
struct Brush {
    /// sRGB with straight alpha. Several make a gradient across the outline's bounds.
    std::vector<glm::vec4> colors{glm::vec4(1.0f)};
    float gradientAngle = 180.0f; ///< Degrees clockwise from upwards.
    bool radial = false;          ///< The gradient runs from the middle outwards.
    float opacity = 1.0f;
    std::optional<float> strokeWidth; ///< Draws the edge and not the inside.
    float grow = 0.0f;                ///< Moves the edge outwards, rounding the corners.
    float blur = 0.0f;                ///< The width of the soft edge.
    float roughness = 0.0f;           ///< How far noise moves the edge.
    float grain = 0.0f;               ///< How much noise thins the paint, 0 to 1.
    float noiseSize = 16.0f;          ///< The size of the noise's largest blotches.
    Blend blend = Blend::Over;
};

/// A picture being painted, with smooth edges. It starts transparent.
class Painting {
public:
    Painting(int width, int height);

    void Draw(const Outline& outline, const Brush& brush);
    /// Transparent pixels take the colour of their neighbours, so that filtering leaves no dark
    /// rim.
    ImageData Finish() const;

private:
    glm::vec3 StraightColorAt(int x, int y, glm::vec3 fallback) const;

    int _width;
    int _height;
    std::vector<glm::vec4> _pixels; ///< With premultiplied alpha.
};

} // namespace korvath::asset_builder::pictures
