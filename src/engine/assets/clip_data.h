#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/model_data.h"

namespace korvath {

/// Rising times of a channel's keys. Copies share one list: most channels of a clip have the same
/// keys, so a clip that is read keeps each distinct list once.
class KeyTimes {
public:
    KeyTimes() = default;
    KeyTimes(std::vector<float> times)
        : _times(times.empty() ? nullptr
                               : std::make_shared<const std::vector<float>>(std::move(times))) {}
    KeyTimes(std::initializer_list<float> times) : KeyTimes(std::vector<float>(times)) {}

    std::span<const float> List() const {
        return _times ? std::span<const float>(*_times) : std::span<const float>();
    }
    bool IsSharedWith(const KeyTimes& other) const { return _times == other._times; }

private:
    std::shared_ptr<const std::vector<float>> _times;
};

/// Values at rising times. Between keys it is linear; outside them it holds the nearest.
/// The values take exactly their own room, and an empty channel next to none, for most of a clip's
/// tracks leave two of their three channels empty.
template <class Value>
class ClipChannel {
public:
    ClipChannel() = default;
    ClipChannel(KeyTimes times, std::span<const Value> values) : _times(std::move(times)) {
        if (values.size() != _times.List().size()) {
            throw std::invalid_argument("a channel needs one value for each of its times");
        }
        if (!values.empty()) {
            _values = std::make_unique_for_overwrite<Value[]>(values.size());
            std::ranges::copy(values, _values.get());
        }
    }
    ClipChannel(KeyTimes times, std::initializer_list<Value> values)
        : ClipChannel(std::move(times), std::span<const Value>(values.begin(), values.size())) {}
    ClipChannel(const ClipChannel& other) : ClipChannel(other._times, other.Values()) {}
    ClipChannel(ClipChannel&&) noexcept = default;
    ClipChannel& operator=(const ClipChannel& other) { return *this = ClipChannel(other); }
    ClipChannel& operator=(ClipChannel&&) noexcept = default;

    const KeyTimes& Times() const { return _times; }
    std::span<const Value> Values() const { return {_values.get(), _times.List().size()}; }
    bool Empty() const { return !_values; }

private:
    KeyTimes _times;
    std::unique_ptr<Value[]> _values;
};

/// How a clip moves one node, which is found by name in whatever model plays the clip.
struct ClipTrack {
    std::string node;
    NodePose rest; ///< The node's pose in the rig for which the clip was made.
    ClipChannel<Vec3> position;
    ClipChannel<Quat> rotation;
    ClipChannel<Vec3> scale;

    /// The pose at `time`, with `rest` standing in for empty channels.
    NodePose Sample(float time) const;
};

/// A call that a clip makes when playback passes `time`.
struct ClipEvent {
    float time = 0.0f;
    std::string function; ///< For example "AnimatorEvent", "Check4Hit" or "PlaySFX".
    std::string argument; ///< Text, a number as text, an asset's id, or empty.
};

/// What a clip tells without its motion: how long it lasts, whether it loops, and what it calls.
struct ClipSummary {
    std::string name;
    float duration = 0.0f; ///< Seconds.
    bool loops = false;
    std::vector<ClipEvent> events; ///< By time.
};

/// A skeletal animation.
struct ClipData {
    std::string name;
    float duration = 0.0f; ///< Seconds.
    bool loops = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events; ///< By time.
    /// Metres a second at which the ground passes under a clip that walks on the spot, or 0.
    float groundSpeed = 0.0f;
};

} // namespace korvath
