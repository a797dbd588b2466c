/*
 * Steps through a pattern of amplitudes once per frame and drives the motor from it. The Play
 * methods and Stop only swap the clip in Start; the motor follows in the next Advance, at the end
 * of a frame, which picks the amplitude for the current position and passes it to Output. Start
 * resets level, frequency shift and loop start, so they have to be set after a clip is started.
 */
#include "services/sdk/haptics_sdk.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/rumble.h"

#include <algorithm>
#include <cmath>

namespace korvath {
namespace {

HapticClip PatternOf(HapticPresetType preset) {
    using enum HapticPresetType;
    switch (preset) {
    case Selection:
        return {0.04f, {0.45f}};
    case Success:
        return {0.24f, {0.3f, 0.0f, 1.0f}};
    case Warning:
        return {0.3f, {1.0f, 0.0f, 0.45f}};
    case Failure:
        return {0.48f, {0.5f, 0.0f, 0.5f, 0.0f, 1.0f, 0.0f, 0.2f}};
    case LightImpact:
        return {0.04f, {0.2f}};
    case MediumImpact:
        return {0.08f, {0.5f}};
    case HeavyImpact:
        return {0.16f, {1.0f}};
    case RigidImpact:
        return {0.04f, {1.0f}};
    case SoftImpact:
        return {0.16f, {0.2f}};
    case None:
        break;
    }
    return {};
}

} // namespace

HapticsSdk::HapticsSdk()
    : _frames(Engine::Current().OnPhase(FramePhase::EndOfFrame, [this] { Advance(); })) {}

void HapticsSdk::PlayPreset(HapticPresetType preset) {
    Start(PatternOf(preset));
}

void HapticsSdk::PlayClip(HapticClip clip, HapticPresetType fallback) {
    Start(clip.duration > 0.0f ? std::move(clip) : PatternOf(fallback));
}

void HapticsSdk::PlayEmphasis(float amplitude) {
    Start({0.05f, {amplitude}});
}

void HapticsSdk::PlayConstant(float amplitude, float seconds) {
    Start({seconds, {amplitude}});
}

void HapticsSdk::Stop() {
    Start({});
}

void HapticsSdk::Start(HapticClip clip) {
    _clip = std::move(clip);
    _position = 0.0f;
    _loopStart.reset();
    _level = 1.0f;
    _frequencyShift = 0.0f;
}

void HapticsSdk::Advance() {
    if (_loopStart && _position >= _clip.duration) {
        _position = *_loopStart;
    }
    if (_clip.amplitudes.empty() || _position >= _clip.duration) {
        Output(0.0f, 0.0f);
        return;
    }
    // Shift 1 runs at double speed, -1 at half, and anything beyond is clamped.
    const float speed = std::exp2(std::clamp(_frequencyShift, -1.0f, 1.0f));
    const float share = _position / _clip.duration;
    // The amplitudes share the duration evenly: for Success, 0.1 s of 0.24 s is a share of about
    // 0.42, times 3 gives 1.25, so index 1, the pause. The limit below keeps rounding from
    // reaching past the last one.
    const auto index =
        static_cast<std::size_t>(share * static_cast<float>(_clip.amplitudes.size()));
    const float amplitude = _clip.amplitudes[std::min(index, _clip.amplitudes.size() - 1)];
    // While released the strength is 0 but the position still moves on, so the pattern is not held
    // back for Reinitialize.
    Output(_isReleased ? 0.0f : amplitude * _level * outputLevel,
           (_clip.duration - _position) / speed);
    _position += Time::RealDelta() * speed;
}

void HapticsSdk::Output(float strength, float seconds) {
    if (strength > 0.0f) {
        // The motor is given an end, so that it stops even if the game stalls.
        const float limited = std::min(seconds, 1.0f);
        Engine::Get<Rumble>().Play(strength, static_cast<int>(std::ceil(limited * 1000.0f)));
    } else if (_strength > 0.0f) {
        Engine::Get<Rumble>().Stop();
    }
    if (std::exchange(_strength, strength) != strength) {
        _onOutput.Invoke(strength);
    }
}

} // namespace korvath
