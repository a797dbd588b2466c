#pragma once

#include <optional>
#include <vector>

namespace korvath {

/// A value over time: cubic between keys, held beyond the ends, and 0 with no keys.
struct Curve {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        /// Slopes on either side. Left out, the curve passes smoothly through the key without
        /// overshooting its neighbours; two such keys make a straight line.
        std::optional<float> inSlope;
        std::optional<float> outSlope;
    };
    std::vector<Key> keys; ///< In order of time.

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
    /// The time of the last key.
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

} // namespace korvath
