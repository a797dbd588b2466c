#pragma once

#include "../script/script.h"
#include "loft.h"

namespace korvath::asset_builder {

/// The named colours of a model.
class Palette {
public:
    /// Carries out a "colour" statement.
    void Define(Statement& statement);
    void Set(const std::string& name, const Paint& paint) { _paints[name] = paint; }
    /// A name or #rrggbb[aa], optionally followed by *brightness.
    Paint Find(const std::string& text, const Words& asker) const;

private:
    std::map<std::string, Paint> _paints;
};

/// What the statements before a shape have settled about how it is made.
struct ShapeStyle {
    Palette palette;
    bool coarse = false; ///< With few triangles, to be seen from afar.
    bool light = false;  ///< With fewer sides and rings, but the same outline, for near and cheap.
};

/// A shape in its own space.
struct Shape {
    Surface surface;
    float crease = 55.0f;     ///< Degrees; sharper edges are not smoothed.
    std::optional<Loft> loft; ///< Set when patches can lie on the shape.
};

/// The shape that the statement describes, or nothing when its command is not a shape.
std::optional<Shape> ReadShape(Statement& statement, const ShapeStyle& style);
Shape ReadPatch(Statement& statement, const ShapeStyle& style, const Loft& base);

} // namespace korvath::asset_builder
