/*
 * Plays tracks against one clock that moves in the animation phase of the frame. `OnFrame` works
 * out the next time, `Evaluate` stores it, and `Mix` turns it into a weight for each clip and
 * passes a track's clips to its mixer. Mixers are made when first needed and dropped by `Play`, so
 * what they gather does not outlast one playing.
 */
#include "engine/animation/timeline.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(TimelineClip) {
    type.Field("start", &Self::start)
        .Field("duration", &Self::duration)
        .Field("easeIn", &Self::easeIn)
        .Field("easeOut", &Self::easeOut);
}

KORVATH_DESCRIBE(TimelineTrack) {
    type.Field("binding", &Self::binding).Field("clips", &Self::clips);
}

KORVATH_DESCRIBE(TimelineDirector) {
    type.Field("tracks", &Self::_tracks)
        .Field("playOnEnable", &Self::_playOnEnable)
        .Field("loops", &Self::_loops)
        .Field("realTime", &Self::_realTime)
        .Method("Play", &Self::Play)
        .Method("Stop", &Self::Stop);
}

float TimelineClip::WeightAt(float time) const {
    const float elapsed = time - start;
    const float remaining = duration - elapsed;
    if (elapsed < 0.0f || remaining < 0.0f) {
        return 0.0f;
    }
    const auto ramp = [](float seconds, float ease) {
        // An ease of 0 returns 1 before the division. With `easeIn` 2, one second in gives
        // SmoothStep of 0.5, which is 0.5.
        return seconds >= ease ? 1.0f : SmoothStep(0.0f, 1.0f, seconds / ease);
    };
    return ramp(elapsed, easeIn) * ramp(remaining, easeOut);
}

void TimelineDirector::Play() {
    _mixers.clear();
    _isPlaying = true;
    Evaluate(0.0f);
}

void TimelineDirector::Stop() {
    // The flag falls first, so a mixer or listener that calls `Stop` again does nothing, and one
    // that calls `Play` is not undone.
    if (std::exchange(_isPlaying, false)) {
        Mix(std::nullopt);
        _onStopped.Invoke();
    }
}

void TimelineDirector::Evaluate(float time) {
    _time = time;
    Mix(time);
}

float TimelineDirector::Duration() const {
    float end = 0.0f;
    for (const auto& track : _tracks) {
        for (const auto& clip : track->clips) {
            end = std::max(end, clip->start + clip->duration);
        }
    }
    return end;
}

void TimelineDirector::OnEnable() {
    _frames = Engine::Current().OnPhase(FramePhase::Animation, [this] { OnFrame(); });
    if (_playOnEnable) {
        Play();
    }
}

void TimelineDirector::OnDisable() {
    _frames = {};
    Stop();
}

void TimelineDirector::OnFrame() {
    if (!_isPlaying) {
        return;
    }
    const float time = _time + (_realTime ? Time::RealDelta() : Time::Delta());
    const float duration = Duration();
    if (_loops && duration > 0.0f) {
        Evaluate(Repeat(time, duration));
    } else if (_time < duration) {
        // The last step is cut to the end exactly, so the final moment is shown for a frame; the
        // next frame finds `_time` at the duration and stops.
        Evaluate(std::min(time, duration));
    } else {
        Stop();
    }
}

void TimelineDirector::Mix(std::optional<float> time) {
    for (std::size_t index = 0; index < _tracks.size(); ++index) {
        const std::shared_ptr<TimelineTrack> track = _tracks[index];
        // Mixers match tracks by index. A track added during playing gets its mixer here.
        while (_mixers.size() <= index) {
            _mixers.push_back(_tracks[_mixers.size()]->CreateMixer());
        }
        std::vector<TimelineInput> inputs;
        for (const auto& clip : track->clips) {
            inputs.push_back({clip.get(), time ? clip->WeightAt(*time) : 0.0f});
        }
        // Held, because the mixer may start the timeline again.
        const std::shared_ptr<ITimelineMixer> mixer = _mixers[index];
        mixer->ProcessFrame(inputs, track->binding);
    }
}

} // namespace korvath
