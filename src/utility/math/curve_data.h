#pragma once

#include "engine/content/asset_ref.h"
#include "engine/core/curve.h"

#include <vector>

namespace korvath {

/// A curve as an asset of its own, which may repeat.
struct CurveData {
    Curve curve;
    bool loopCurve = false;
    float loopLength = 0.0f; ///< One period, in the curve's time.

    float GetValue(float time) const;
    /// The value after `dlt` periods.
    float GetDltValue(float dlt) const { return GetValue(loopLength * dlt); }
};

struct CurvesData {
    std::vector<AssetRef<CurveData>> curves;
};

} // namespace korvath
