/*
 * Draws a strand whose progress comes from the weight of timeline clips instead of a clock. In
 * each processed frame the mixer picks one clip, passes its settings and state to the controller
 * through Init, and then gives it the ends through UpdateProgress. Init has to come first, because
 * UpdateProgress reads the state and data that it stores. The mixer also remembers where a held
 * strand's ends were, so that a falling clip can start from there.
 */
#include "presentation/web_strands/timeline_web.h"

#include "engine/reflection/describe.h"
#include "engine/render/effects/line_renderer.h"
#include "presentation/web_strands/web_cone_effect.h"

namespace korvath {
namespace {

Vec3 PositionOf(const Handle<SceneObject>& anchor) {
    return anchor ? anchor->Position() : Vec3();
}

class MathWebTrackMixer final : public ITimelineMixer {
public:
    void ProcessFrame(std::span<const TimelineInput> inputs, Handle<SceneObject> binding) override {
        const auto controller = binding ? binding->Get<TimelineMathWebController>() : nullptr;
        if (!controller) {
            return;
        }
        // Stands in when no clip has weight. Its state is None, which makes the controller turn
        // the line and the cone transparent.
        const MathWebClip nothing;
        const MathWebClip* clip = &nothing;
        float weight = 0.0f;
        for (const TimelineInput& input : inputs) {
            const auto* webClip = dynamic_cast<const MathWebClip*>(input.clip);
            if (webClip && input.weight > 0.0f) {
                clip = webClip;
                weight = input.weight;
                // Recorded again in each frame of a Spawned clip, so the values left over are
                // those of its last processed frame. The anchors may move on during the fall
                // without dragging the strand along.
                if (clip->state == WebState::Spawned) {
                    _heldStart = PositionOf(clip->spawnAnchor);
                    _heldFinish = PositionOf(clip->connectionAnchor);
                }
            }
        }

        controller->Init(clip->behaviour ? *clip->behaviour : MathWebData(), clip->state);
        if (clip->state == WebState::Destroy) {
            controller->UpdateProgress(clip->duration, weight, _heldStart, _heldFinish);
        } else {
            controller->UpdateProgress(clip->duration, weight, PositionOf(clip->spawnAnchor),
                                       PositionOf(clip->connectionAnchor));
        }
    }

private:
    Vec3 _heldStart;
    Vec3 _heldFinish;
};

} // namespace

KORVATH_DESCRIBE(TimelineMathWebController) {
    type.Field("line", &Self::line).Field("webCone", &Self::webCone);
}

KORVATH_DESCRIBE(MathWebClip) {
    type.Field("state", &Self::state)
        .Field("behaviour", &Self::behaviour)
        .Field("spawnAnchor", &Self::spawnAnchor)
        .Field("connectionAnchor", &Self::connectionAnchor);
}

KORVATH_DESCRIBE(MathWebTrack) {}

std::unique_ptr<ITimelineMixer> MathWebTrack::CreateMixer() const {
    return std::make_unique<MathWebTrackMixer>();
}

void TimelineMathWebController::Init(const MathWebData& data, WebState state) {
    _data = data;
    // Init runs in every processed frame, so the noise is renewed just on a change of state;
    // otherwise the wave would be reshaped each time. The cone's flag survives the step from Spawn
    // to Spawned, which keeps it from opening twice.
    if (std::exchange(_state, state) != state) {
        _wave.GenerateNoise(_data);
        _hasOpenedCone = _hasOpenedCone && state == WebState::Spawned;
    }
}

void TimelineMathWebController::UpdateProgress(float duration, float progress, Vec3 from, Vec3 to) {
    if (RenderBlocked()) {
        SetAlpha(0.0f);
        return;
    }
    const bool isFalling = _state == WebState::Destroy;
    if (isFalling) {
        // Progress runs from 1 down to 0 here. With a gravity of 2, a duration of 3 and a progress
        // of 0.25, the drop is 2 * 0.75 * 3 = 4.5 metres. It is worked out afresh from the held
        // ends, so nothing adds up between frames.
        const Vec3 drop = axis::Down * _data.gravity * (1.0f - progress) * duration;
        _start = from + drop;
        _finish = to + drop;
    } else {
        // Unlike a shot strand, it keeps the line's own width: the preset's thickness is not used.
        line->widthMultiplier = 1.0f;
        _start = from;
        _finish = Lerp(from, StopShortOf(from, to, webCone->Height()),
                       _state == WebState::Spawned ? 1.0f : progress);
        if (progress == 1.0f && !std::exchange(_hasOpenedCone, true)) {
            webCone->SpawnAnimation();
        }
    }
    // The curve expects elapsed time from 0 to 1, so a falling strand's remaining share is turned
    // round.
    const float fade = _data.spawnFadeFactor.Evaluate(isFalling ? 1.0f - progress : progress);
    _wave.Shape(_data, {_start, _finish, to, fade}, line->points);
    webCone->SetPosition(line->points.empty() ? _finish : line->points.back(), _finish - _start);
    SetAlpha(progress);
}

void TimelineMathWebController::SetAlpha(float alpha) const {
    line->startColor.a = alpha;
    line->endColor.a = alpha;
    webCone->SetAlpha(alpha);
}

} // namespace korvath
