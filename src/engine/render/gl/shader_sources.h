#pragma once

#include <string_view>

/// The GLSL of every program. Each text holds both stages, told apart by VERTEX, and is compiled
/// after a version line and the #defines of the variant.
///
/// Light is computed directly on sRGB values. That suits the flat, painted look, and spares
/// software renderers a conversion for every pixel.
namespace korvath::gl {

/// Uniforms and functions that the surface and sky programs share.
extern const std::string_view AtmosphereGlsl;
extern const std::string_view SurfaceGlsl;
extern const std::string_view SkyGlsl;
extern const std::string_view OverlayGlsl;
/// The vertex stage of a pass over the whole window: one triangle that covers it, drawn with three
/// vertices and no buffer. The passes below give only their fragment stage.
extern const std::string_view ScreenTriangleGlsl;
extern const std::string_view EdgeSmoothingGlsl;
/// Fills the window with a smaller picture, filtered.
extern const std::string_view StretchGlsl;

} // namespace korvath::gl
