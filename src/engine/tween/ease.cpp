/*
 * Turns the even progress of a change into eased progress. Each shape function gives only the "In"
 * curve; Out and InOut build the other variants by mirroring it, and Eased picks the combination.
 * Eased answers for both ends itself, so rounding in a shape cannot make a change miss 0 or 1.
 */
#include "engine/tween/ease.h"

#include "engine/core/math.h"
#include "engine/reflection/enums.h"

namespace korvath {
namespace {

using Shape = float (*)(float);

float Sine(float t) {
    return 1.0f - std::cos(t * Pi / 2.0f);
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
float Back(float t) {
    // Dips below 0 before rising: t = 0.5 gives 0.25 * (0.5 - 0.851), about -0.09.
    constexpr float TenPercentOvershoot = 1.70158f;
    return t * t * (t + TenPercentOvershoot * (t - 1.0f));
}
float Elastic(float t) {
    // The extra quarter swing puts the sine at its peak of 1 when t is 1.
    constexpr float Swings = 3.25f;
    return std::exp2(10.0f * (t - 1.0f)) * std::sin(t * Swings * 2.0f * Pi);
}

float Out(Shape shape, float t) {
    return 1.0f - shape(1.0f - t);
}
float InOut(Shape shape, float t) {
    // Two half-size copies meet at 0.5: with Quad, 0.25 gives 0.125 and 0.75 gives 0.875.
    return t < 0.5f ? shape(2.0f * t) / 2.0f : 1.0f - shape(2.0f - 2.0f * t) / 2.0f;
}

} // namespace

KORVATH_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic,
             OutCubic, InOutCubic, InBack, OutBack, InOutBack, OutElastic);

float Eased(Ease ease, float progress) {
    if (progress <= 0.0f || progress >= 1.0f) {
        return Clamp01(progress);
    }
    // clang-format off
    switch (ease) {
    case Ease::Linear:     break;
    case Ease::InSine:     return Sine(progress);
    case Ease::OutSine:    return Out(Sine, progress);
    case Ease::InOutSine:  return InOut(Sine, progress);
    case Ease::InQuad:     return Quad(progress);
    case Ease::OutQuad:    return Out(Quad, progress);
    case Ease::InOutQuad:  return InOut(Quad, progress);
    case Ease::InCubic:    return Cubic(progress);
    case Ease::OutCubic:   return Out(Cubic, progress);
    case Ease::InOutCubic: return InOut(Cubic, progress);
    case Ease::InBack:     return Back(progress);
    case Ease::OutBack:    return Out(Back, progress);
    case Ease::InOutBack:  return InOut(Back, progress);
    case Ease::OutElastic: return Out(Elastic, progress);
    }
    // clang-format on
    return progress;
}

} // namespace korvath
