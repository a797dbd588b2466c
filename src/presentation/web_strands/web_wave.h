#pragma once

#include "engine/core/math.h"

#include <vector>

namespace korvath {

struct MathWebData;

/// The two waves, one upright and one level, that run along a strand.
class WebWave {
public:
    struct Placement {
        Vec3 start;
        Vec3 end;
        Vec3 target;       ///< The waves are anchored here, and the distance to it sets the detail.
        float fade = 1.0f; ///< Multiplies the amplitude.
    };

    /// Draws a new phase and amplitude.
    void GenerateNoise(const MathWebData& data);
    /// `pointsDensity` a metre from the start towards the end, the last a spacing short of it;
    /// none for a strand too short to have two.
    void Shape(const MathWebData& data, const Placement& placement,
               std::vector<Vec3>& points) const;

private:
    float _noise = 0.0f;
    float _amplitude = 0.0f;
    bool _verticalIsCosine = false;
    bool _horizontalIsCosine = false;
};

/// The point that lies `distance` before `target` on the way from `start`, or else `start`.
Vec3 StopShortOf(Vec3 start, Vec3 target, float distance);

} // namespace korvath
