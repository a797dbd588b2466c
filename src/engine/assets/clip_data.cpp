#include "engine/assets/clip_data.h"

namespace korvath {
namespace {

Vec3 Between(Vec3 from, Vec3 to, float share) {
    return from + (to - from) * share;
}

Quat Between(Quat from, Quat to, float share) {
    const float side = glm::dot(from, to) < 0.0f ? -1.0f : 1.0f;
    return glm::normalize(from * (1.0f - share) + to * (side * share));
}

template <class Value>
Value ValueAt(const ClipChannel<Value>& channel, float time, Value rest) {
    if (channel.Empty()) {
        return rest;
    }
    if (time <= channel.times.front()) {
        return channel.values.front();
    }
    if (!(time < channel.times.back())) {
        return channel.values.back();
    }
    const auto next = std::ranges::upper_bound(channel.times, time) - channel.times.begin();
    const float start = channel.times[next - 1];
    const float share = (time - start) / (channel.times[next] - start);
    return Between(channel.values[next - 1], channel.values[next], share);
}

} // namespace

NodePose ClipTrack::Sample(float time) const {
    return {ValueAt(position, time, rest.position), ValueAt(rotation, time, rest.rotation),
            ValueAt(scale, time, rest.scale)};
}

} // namespace korvath
