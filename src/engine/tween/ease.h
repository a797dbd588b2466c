#pragma once

namespace korvath {

// clang-format off
/// The pace of a change. "In" starts slowly, "Out" ends slowly; Back and Elastic overshoot.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    OutElastic,
};
// clang-format on

/// How far the change has come after `progress` (0 to 1) of its time: 0 at 0, and 1 at 1.
float Eased(Ease ease, float progress);

} // namespace korvath
