/*
 * Describes the curve assets and samples a curve, folding later times back into one period.
 */
#include "utility/math/curve_data.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(CurveData) {
    type.Field("curve", &Self::curve)
        .Field("loopCurve", &Self::loopCurve)
        .Field("loopLength", &Self::loopLength);
}

KORVATH_DESCRIBE(CurvesData) {
    type.Field("curves", &Self::curves);
}

float CurveData::GetValue(float time) const {
    // A time of exactly one period still reads the curve's end; with loopLength 2, time 5 reads 1.
    const bool wraps = loopCurve && loopLength > 0.0f && time > loopLength;
    return curve.Evaluate(wraps ? std::fmod(time, loopLength) : time);
}

} // namespace korvath
