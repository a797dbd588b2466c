#pragma once

#include <span>

#include "engine/canvas/layout/placement.h"
#include "engine/core/color.h"

// Shapes of the interface that the draw list has no single call for.

namespace korvath {

class DrawList2D;
class Texture;

/// A stroke through the points, with soft edges one `feather` wide.
void AddStroke(DrawList2D& list, std::span<const Vec2> points, float width, float feather,
               Color color);

/// Part of the disc that fits `area`, or of a ring when `thickness` is above 0. It starts at the
/// top and covers `turns`, clockwise when positive.
void AddSector(DrawList2D& list, const Rect& area, float thickness, float turns, float feather,
               Color color, const Texture* texture);

/// A picture whose `border`, in its own pixels, keeps its size while the middle stretches.
void AddSliced(DrawList2D& list, const Rect& area, const Insets& border, Color color,
               const Texture& texture);

/// A slanted band of light over a picture, which crosses it as `progress` goes from 0 to 1.
void AddGlint(DrawList2D& list, const Rect& area, float progress, float strength,
              const Texture* texture);

} // namespace korvath
