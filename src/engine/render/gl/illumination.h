#pragma once

#include <array>

#include "engine/render/view.h"

namespace korvath::gl {

class Program;

/// The light and air of one view, as the shaders take them.
struct Illumination {
    static constexpr int MaxLamps = 4;

    /// The scene's sun and atmosphere, and if asked for, the lamps nearest to `eye`.
    static Illumination OfScene(Vec3 eye, bool withLamps);
    /// The same daylight for any portrait, from beside a camera turned this way.
    static Illumination Studio(Quat cameraRotation);

    /// Sets these and the view's uniforms on the program in use.
    void Apply(Program& program, const View& view) const;

    Vec3 toSun;
    Vec3 sunColor;
    Vec3 ambient;
    Vec3 bounce;
    Vec3 zenith;
    Vec3 horizon;
    Vec3 glow;
    float hazeDensity = 0.0f;

    int lampCount = 0;
    std::array<Vec4, MaxLamps> lampPlaces;
    std::array<Vec4, MaxLamps> lampColors;
};

} // namespace korvath::gl
