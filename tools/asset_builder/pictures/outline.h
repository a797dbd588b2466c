#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace korvath::asset_builder::pictures {

/// Points joined by straight lines.
struct Contour {
    std::vector<glm::vec2> points;
    bool closed = true;
};

/// A flat shape. Where contours overlap an even number of times there is a hole.
/// Angles are degrees clockwise from the top; y grows downwards.
using Outline = std::vector<Contour>;

Outline RoundedRectangle(glm::vec2 corner, glm::vec2 size, float radius);
Outline Ellipse(glm::vec2 centre, glm::vec2 radii);
Outline Arc(glm::vec2 centre, float radius, float fromAngle, float toAngle);
/// With equal radii, a regular polygon of twice as many corners.
Outline Star(glm::vec2 centre, float outerRadius, float innerRadius, int tips);
Outline RegularPolygon(glm::vec2 centre, float radius, int corners);
/// Reads the commands M, L, H, V, Q, C and Z of SVG path data; small letters are relative.
/// Throws `std::invalid_argument`.
Outline ParsePath(std::string_view data);

/// The distance from a point to the outline's edge; negative inside when `filled`.
float SignedDistance(const Outline& outline, glm::vec2 point, bool filled);

} // namespace korvath::asset_builder::pictures
