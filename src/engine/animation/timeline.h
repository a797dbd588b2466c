#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/event.h"
#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"

namespace korvath {

/// A stretch of time on a track. A kind of track derives its own clips, which add what they show.
class TimelineClip {
public:
    virtual ~TimelineClip() = default;

    float start = 0.0f; ///< Seconds, as are the others.
    float duration = 1.0f;
    float easeIn = 0.0f;
    float easeOut = 0.0f;

    /// 0 outside the clip and exactly 1 between its eased ends.
    float WeightAt(float time) const;
};

/// A clip as it stands at one moment.
struct TimelineInput {
    const TimelineClip* clip = nullptr;
    float weight = 0.0f;
};

/// Turns a track's weighted clips into an effect on the scene. It lives for one playing.
class ITimelineMixer {
public:
    virtual ~ITimelineMixer() = default;
    /// `inputs` holds all of the track's clips in order, also those that weigh nothing now.
    virtual void ProcessFrame(std::span<const TimelineInput> inputs,
                              Handle<SceneObject> binding) = 0;
};

class TimelineTrack {
public:
    virtual ~TimelineTrack() = default;
    virtual std::unique_ptr<ITimelineMixer> CreateMixer() const = 0;

    Handle<SceneObject> binding; ///< What the track acts on.
    std::vector<std::shared_ptr<TimelineClip>> clips;
};

/// Plays tracks side by side, in the animation phase of the frame, until the last clip ends.
class TimelineDirector final : public Component {
public:
    void AddTrack(std::shared_ptr<TimelineTrack> track) { _tracks.push_back(std::move(track)); }

    /// Starts from the beginning, with new mixers.
    void Play();
    /// Lets every mixer see all weights at 0, so that nothing is left showing.
    void Stop();
    bool IsPlaying() const { return _isPlaying; }
    /// Jumps to `time` and runs the mixers, whether or not it is playing.
    void Evaluate(float time);
    float CurrentTime() const { return _time; }
    float Duration() const;
    void SetLoops(bool loops) { _loops = loops; }
    const Event<>& OnStopped() const { return _onStopped; }

private:
    KORVATH_REFLECTED;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame();
    void Mix(std::optional<float> time);

    std::vector<std::shared_ptr<TimelineTrack>> _tracks;
    bool _playOnEnable = false;
    bool _loops = false;
    bool _realTime = false;

    std::vector<std::shared_ptr<ITimelineMixer>> _mixers;
    Subscription _frames;
    Event<> _onStopped;
    float _time = 0.0f;
    bool _isPlaying = false;
};

} // namespace korvath
