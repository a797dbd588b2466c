#pragma once

#include "controls.h"

namespace korvath::asset_builder {

/// Walking or running on the spot, laid over a clip's poses. One pass of the clip is two steps,
/// starting over the left foot, and a foot on the ground moves back at exactly `speed`.
struct Gait {
    float speed = 1.5f;    ///< Metres a second.
    float heading = 0.0f;  ///< Degrees to the right of forward.
    float contact = 0.55f; ///< The share of the cycle for which a foot is on the ground.
    float lift = 0.1f;     ///< Metres that a foot rises.
    float kick = 0.0f;     ///< 0 to 1: how much the heel flies up behind.
    float bounce =
        0.0f;           ///< Metres that the hips sink over a foot; below 0 they rise, as in a walk.
    Vec2 swing{20.0f};  ///< Degrees that the left and the right arm swing each way.
    float twist = 6.0f; ///< Degrees that the hips turn each way.

    /// Reads a "gait" statement.
    static Gait Read(Words& words, bool mirrored);
    void Apply(Controls& pose, float time, float duration) const;
};

} // namespace korvath::asset_builder
