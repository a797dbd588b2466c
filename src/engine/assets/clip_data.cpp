/*
 * Works out the pose of a clip's node at a given time. Position, rotation and scale are each
 * looked up in their own channel, and blended between the two keys around that time.
 */
#include "engine/assets/clip_data.h"

namespace korvath {
namespace {

Vec3 Between(Vec3 from, Vec3 to, float share) {
    return from + (to - from) * share;
}

Quat Between(Quat from, Quat to, float share) {
    // A quaternion and its negative are the same turn. Flipping one when they point apart blends
    // the shorter way round.
    const float side = glm::dot(from, to) < 0.0f ? -1.0f : 1.0f;
    return glm::normalize(from * (1.0f - share) + to * (side * share));
}

template <class Value>
Value ValueAt(const ClipChannel<Value>& channel, float time, Value rest) {
    if (channel.Empty()) {
        return rest;
    }
    const std::span<const float> times = channel.Times().List();
    const std::span<const Value> values = channel.Values();
    if (time <= times.front()) {
        return values.front();
    }
    // Negated so that a NaN time ends here too.
    if (!(time < times.back())) {
        return values.back();
    }
    // For times 0, 1, 3 and time 2, `next` is 2 and the share 0.5.
    const auto next = std::ranges::upper_bound(times, time) - times.begin();
    const float start = times[next - 1];
    const float share = (time - start) / (times[next] - start);
    return Between(values[next - 1], values[next], share);
}

} // namespace

NodePose ClipTrack::Sample(float time) const {
    return {ValueAt(position, time, rest.position), ValueAt(rotation, time, rest.rotation),
            ValueAt(scale, time, rest.scale)};
}

} // namespace korvath
