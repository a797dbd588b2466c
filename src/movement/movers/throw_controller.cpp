/*
 * Moves an object to a point over a set time, straight across the ground while a curve gives its
 * height. Throw records the flight and starts a coroutine that works out a new position each
 * frame, which OnUpdate applies again while the flight lasts.
 */
#include "movement/movers/throw_controller.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"

namespace korvath {

void ThrowController::Throw(Curve heightCurve, float duration, float height, Vec3 target,
                            bool calculateStartLerp, std::function<void()> finalAction) {
    _heightCurve = std::move(heightCurve);
    _duration = duration;
    _height = height;
    _target = target;
    _finalAction = std::move(finalAction);
    _start = _position = Object().Position();
    Object().SetParent(nullptr);
    // FindStartProgress reads the start, target, height and curve, so they must be set by now.
    _routine.Start(Fly(calculateStartLerp ? FindStartProgress() : 0.0f));
}

void ThrowController::OnUpdate() {
    if (IsActive()) {
        Object().SetPosition(_position);
    }
}

float ThrowController::HeightAt(float progress) const {
    return _target.y + Clamp01(_heightCurve.Evaluate(progress)) * _height;
}

// An object above the whole arc sets off from its top.
float ThrowController::FindStartProgress() const {
    float highest = 0.0f;
    for (int hundredths = -49; hundredths <= 100; ++hundredths) {
        const float progress = static_cast<float>(hundredths) / 100.0f;
        // The first match wins: where the arc passes this height twice, the flight joins at the
        // earlier crossing.
        if (_start.y <= HeightAt(progress)) {
            return progress;
        }
        if (HeightAt(progress) > HeightAt(highest)) {
            highest = progress;
        }
    }
    return highest;
}

Routine ThrowController::Fly(float startProgress) {
    float progress = startProgress;
    while (progress < 1.0f) {
        progress = _duration > 0.0f ? progress + Time::Delta() / _duration : 1.0f;
        co_await NextFrame();
        // Joining at 0.25, progress 0.625 is halfway across, while the height is still read at
        // 0.625.
        _position = Lerp(_start, _target, InverseLerp(startProgress, 1.0f, progress));
        _position.y = HeightAt(progress);
        Object().SetPosition(_position);
    }
    // Stopped and emptied before the action runs, so that the action may itself call Throw without
    // its new flight or action being lost.
    _routine.Stop();
    if (const std::function<void()> finalAction = std::exchange(_finalAction, {})) {
        finalAction();
    }
}

KORVATH_DESCRIBE(ThrowController) {
    type.Field("speed", &Self::speed);
}

} // namespace korvath
