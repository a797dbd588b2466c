#pragma once

#include "engine/core/geometry.h"

namespace korvath::asset_builder::city {

/// Where the blocks and roads lie. Two avenues cross at the origin; a road runs round the outside.
/// Road n is west or south of block n.
struct Grid {
    static constexpr float BlockSize = 56.0f; ///< With its pavements.
    static constexpr float Pavement = 4.0f;
    static constexpr float StreetWidth = 10.0f;
    static constexpr float AvenueWidth = 18.0f;
    /// Roads only look sunken. Everything walks at height 0.
    static constexpr float RoadLevel = -0.06f;
    /// From the outer road to the sea in the south and west, and to a row of houses elsewhere.
    static constexpr float Verge = 6.0f;
    /// How far out from the quays a hero can fall into the sea.
    static constexpr float OpenWater = 12.0f;

    int blocks = 0; ///< Along each side.

    bool IsAvenue(int road) const { return road * 2 == blocks; }
    float RoadWidth(int road) const { return IsAvenue(road) ? AvenueWidth : StreetWidth; }
    float RoadCentre(int road) const {
        const int out = road - blocks / 2;
        const float beyondAvenue =
            (AvenueWidth - StreetWidth) * 0.5f * static_cast<float>((out > 0) - (out < 0));
        return static_cast<float>(out) * (BlockSize + StreetWidth) + beyondAvenue;
    }
    float BlockStart(int block) const { return RoadCentre(block) + RoadWidth(block) * 0.5f; }
    Rect BlockArea(int column, int row) const {
        return {BlockStart(column), BlockStart(row), BlockSize, BlockSize};
    }
    /// From the origin to the outer kerb.
    float Extent() const { return BlockStart(blocks); }
    /// Where the unseen walls are: out in the sea, and a little behind the fronts of the outer
    /// houses, so that those can still be run along.
    Rect Limits() const { return Rect::FromCorners(Land().Min() - OpenWater, Land().Max() + 1.2f); }
    /// All the ground that can be reached.
    Rect Land() const { return Rect::FromCorners(Vec2(-Extent() - Verge), Vec2(Extent() + Verge)); }
};

} // namespace korvath::asset_builder::city
