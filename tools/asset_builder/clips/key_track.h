#pragma once

#include "controls.h"

namespace korvath::asset_builder {

/// How a key is approached from the one before.
enum class Ease {
    Flow,   ///< Along a curve through the keys around it, never overshooting.
    Linear, ///< At a steady speed.
    In,     ///< Gathering speed, as a blow does.
    Out,    ///< Fast at first, as from an impact.
    Both,   ///< From rest to rest.
};

struct Key {
    float time = 0.0f;
    Controls pose;
    Ease ease = Ease::Flow;
    bool slides = false; ///< Feet that move along the ground are dragged, not lifted.
};

/// The pose at `time` among keys at rising times. A foot that changes its place on the ground
/// between two keys takes a step. When the keys loop, the last stands for the first.
Controls SampleKeys(std::span<const Key> keys, bool loops, float time);

} // namespace korvath::asset_builder
