#pragma once

#include "engine/animation/timeline.h"
#include "presentation/web_strands/math_web_data.h"
#include "presentation/web_strands/web_spawner.h"
#include "presentation/web_strands/web_wave.h"

namespace korvath {

class IWebConeEffect;
class LineRenderer;

/// A strand with no clock of its own: a MathWebTrack tells it, each frame, how far along it is.
class TimelineMathWebController final : public Component {
public:
    void Init(const MathWebData& data, WebState state);
    /// `progress` is how far it has grown or, while it falls, how much of it is left.
    void UpdateProgress(float duration, float progress, Vec3 from, Vec3 to);

    WebState State() const { return _state; }
    bool RenderBlocked() const { return _state == WebState::None; }
    /// The ends as last drawn.
    Vec3 Start() const { return _start; }
    Vec3 Finish() const { return _finish; }

    Handle<LineRenderer> line; ///< Drawn at its own width, which a falling strand keeps.
    Handle<IWebConeEffect> webCone;

private:
    void SetAlpha(float alpha) const;

    MathWebData _data;
    WebWave _wave;
    WebState _state = WebState::None;
    Vec3 _start;
    Vec3 _finish;
    bool _hasOpenedCone = false;
};

/// A stretch in which a strand grows, holds or falls. Its weight is the strand's progress, so ease
/// a Spawn clip in and a Destroy clip out.
class MathWebClip final : public TimelineClip {
public:
    WebState state = WebState::None;
    AssetRef<MathWebBehaviourPreset> behaviour;
    /// A Destroy clip falls from where these were in the last Spawned clip.
    Handle<SceneObject> spawnAnchor;
    Handle<SceneObject> connectionAnchor;
};

/// Bound to an object with a TimelineMathWebController. Of clips that overlap, the last counts.
class MathWebTrack final : public TimelineTrack {
public:
    std::unique_ptr<ITimelineMixer> CreateMixer() const override;
};

} // namespace korvath
