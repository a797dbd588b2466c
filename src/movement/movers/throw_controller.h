#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

/// Flies its object to a point along an arc, through anything in the way.
class ThrowController final : public Component {
public:
    /// The object leaves its parent. Its height above `target` is `height` times the curve, which
    /// is read over 0 to 1. With `calculateStartLerp` the flight joins the arc where that passes
    /// the object's present height. `finalAction` is not run if the flight is cut short, by another
    /// throw or by disabling the component.
    void Throw(Curve heightCurve, float duration, float height, Vec3 target,
               bool calculateStartLerp, std::function<void()> finalAction);
    bool IsActive() const { return _routine.IsPlaying(); }

    float speed = 15.0f;

private:
    void OnDisable() override { _routine.Stop(); }
    void OnUpdate() override;

    float HeightAt(float progress) const;
    float FindStartProgress() const;
    Routine Fly(float startProgress);

    Curve _heightCurve;
    float _duration = 0.0f;
    float _height = 0.0f;
    Vec3 _start;
    Vec3 _position;
    Vec3 _target;
    std::function<void()> _finalAction;
    CoroutineContainer _routine;
};

} // namespace korvath
