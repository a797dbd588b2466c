/*
 * Finds the pose between two keys by interpolating every number of Controls on its own, including
 * the worked-out ones. SampleKeys picks the pair of keys around the time, and the later key's ease
 * shapes the whole stretch. Flow adds slopes taken from the neighbouring keys, and a foot that
 * changes its place on the ground is then lifted on top of the result.
 */
#include "key_track.h"

namespace korvath::asset_builder {
namespace {

using namespace control;

float SlopeBetween(const Key& from, const Key& to, int number) {
    return (to.pose[number] - from.pose[number]) / (to.time - from.time);
}

/// The rate at which a number passes through a key: 0 where it turns round or rests.
float SlopeAt(std::span<const Key> keys, bool loops, std::size_t index, int number) {
    const std::size_t last = keys.size() - 1;
    if (!loops && (index == 0 || index == last)) {
        return 0.0f;
    }
    // In a loop the first and last key are one moment, so the slope arriving at the last and the
    // one leaving the first are paired across the seam.
    const std::size_t before = index == 0 ? last : index;
    const std::size_t after = index == last ? 0 : index;
    const float arriving = SlopeBetween(keys[before - 1], keys[before], number);
    const float leaving = SlopeBetween(keys[after], keys[after + 1], number);
    // The harmonic mean leans to the gentler slope, which prevents overshooting: 1 and 3 give 1.5.
    // The test also keeps the divisor from being 0.
    return arriving * leaving <= 0.0f ? 0.0f : 2.0f * arriving * leaving / (arriving + leaving);
}

float Eased(Ease ease, float share) {
    switch (ease) {
    case Ease::In:
        return share * share;
    case Ease::Out:
        return 1.0f - std::pow(1.0f - share, 2.5f);
    case Ease::Linear:
        return share;
    case Ease::Flow:
    case Ease::Both:
        break;
    }
    return share * share * (3.0f - 2.0f * share);
}

void LiftSteppingFoot(const Key& from, const Key& to, Side side, float share, Controls& pose) {
    constexpr float groundHeight = 0.06f;
    const int place = Of(side, FootInClip);
    const Vec3 start = from.pose.Vector(place);
    const Vec3 end = to.pose.Vector(place);
    const float distance = Length(Horizontal(end - start));
    if (!to.slides && distance > 0.01f && std::max(start.y, end.y) < groundHeight) {
        // A step of 0.3 m rises 0.08 m, and from 0.55 m on the height stays at 0.13 m.
        const float height = std::min(0.02f + 0.2f * distance, 0.13f);
        // The root of the arc gets the foot off the ground before it has gone anywhere.
        pose[place + 1] += height * std::sqrt(std::abs(std::sin(Pi * Eased(to.ease, share))));
    }
}

} // namespace

Controls SampleKeys(std::span<const Key> keys, bool loops, float time) {
    // Finds the first key later than `time`, so a time exactly on a key starts from that key with
    // a share of 0. There must be at least one key, and times outside the keys hold the nearest
    // end, even in a loop.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin() || next == keys.end()) {
        return (next == keys.begin() ? keys.front() : keys.back()).pose;
    }
    const std::size_t index = next - keys.begin();
    const Key& from = keys[index - 1];
    const Key& to = keys[index];
    const float span = to.time - from.time;
    const float share = (time - from.time) / span;
    const float rest = 1.0f - share;

    Controls pose;
    for (int number = 0; number < Count; ++number) {
        pose[number] = LerpUnclamped(from.pose[number], to.pose[number], Eased(to.ease, share));
        if (to.ease == Ease::Flow) {
            // Completes a cubic Hermite curve, with `span` turning slopes per second into slopes
            // per share. On a straight run from 0 to 1 in 1 s, a share of 0.25 eases to 0.15625
            // and this adds 0.09375, giving a steady 0.25.
            pose[number] += span * share * rest *
                            (SlopeAt(keys, loops, index - 1, number) * rest -
                             SlopeAt(keys, loops, index, number) * share);
        }
    }
    for (const Side side : {Left, Right}) {
        LiftSteppingFoot(from, to, side, share, pose);
    }
    return pose;
}

} // namespace korvath::asset_builder
