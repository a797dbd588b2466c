/*
 * Evaluates a curve by finding the two keys around a time and running a cubic between them, with
 * slopes taken from the keys or worked out from their neighbours.
 */
#include "engine/core/curve.h"

#include <algorithm>

namespace korvath {
namespace {

float SlopeBetween(const Curve::Key& from, const Curve::Key& to) {
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0.0f;
}

/// The harmonic mean of the neighbouring slopes, which keeps each span monotonic.
float SmoothSlope(const std::vector<Curve::Key>& keys, std::size_t index) {
    // Needs at least two keys, which Evaluate ensures by returning early outside a span.
    if (index == 0) {
        return SlopeBetween(keys[0], keys[1]);
    }
    const float before = SlopeBetween(keys[index - 1], keys[index]);
    if (index + 1 == keys.size()) {
        return before;
    }
    const float after = SlopeBetween(keys[index], keys[index + 1]);
    // Slopes 1 and 3 give 1.5, nearer the gentler one. Where the signs differ the key is a peak or
    // a dip, and 0 keeps the curve from passing it.
    return before * after > 0.0f ? 2.0f * before * after / (before + after) : 0.0f;
}

} // namespace

Curve Curve::Constant(float value) {
    return {{{0.0f, value}}};
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return {{{startTime, startValue}, {endTime, endValue}}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return {{{startTime, startValue, 0.0f, 0.0f}, {endTime, endValue, 0.0f, 0.0f}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    const auto next = static_cast<std::size_t>(
        std::ranges::upper_bound(keys, time, {}, &Key::time) - keys.begin());
    if (next == 0) {
        return keys.front().value;
    }
    if (next == keys.size()) {
        return keys.back().value;
    }
    const Key& from = keys[next - 1];
    const Key& to = keys[next];
    const float span = to.time - from.time;
    // Slopes are per unit of time, so they are scaled by the span to suit t, which runs from 0 to
    // 1.
    const float leave = from.outSlope.value_or(SmoothSlope(keys, next - 1)) * span;
    const float arrive = to.inSlope.value_or(SmoothSlope(keys, next)) * span;
    const float rise = to.value - from.value;
    const float t = (time - from.time) / span;
    // At t = 1 the terms add up to exactly the rise, so the curve meets the next key.
    const float square = 3.0f * rise - 2.0f * leave - arrive;
    const float cube = leave + arrive - 2.0f * rise;
    return from.value + t * (leave + t * (square + t * cube));
}

} // namespace korvath
