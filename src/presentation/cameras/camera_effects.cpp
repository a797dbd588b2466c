/*
 * Runs timed camera shake, zoom and slow motion as routines that sample a curve by elapsed time
 * divided by duration. A new shake or zoom replaces the running one, while slow motion refuses a
 * new request until it has finished. The noise shake counts Time::Delta, whereas zoom and slow
 * motion count real time. Noise shake, zoom and slow motion write a resting value at the end.
 */
#include "presentation/cameras/camera_effects.h"

#include "engine/camera/free_look_camera.h"
#include "engine/content/content_library.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "presentation/cameras/camera_follow.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

// Must stay above 0, because a time scale of exactly 0 is what IsGamePaused takes for a pause.
constexpr float SlowestTimeScale = 0.01f;

bool IsGamePaused() {
    return Time::Scale() == 0.0f;
}

} // namespace

KORVATH_DESCRIBE(GameSettings) {
    type.Field("timeScale", &Self::timeScale)
        .Field("framerate", &Self::framerate)
        .Field("showFPSCounter", &Self::showFPSCounter);
}

KORVATH_DESCRIBE(CamShake) {
    type.Field("amplitudeCurve", &Self::amplitudeCurve)
        .Field("time", &Self::time)
        .Field("baseScale", &Self::baseScale)
        .Field("useBaseFrequency", &Self::useBaseFrequency)
        .Field("baseFrequency", &Self::baseFrequency)
        .Method("TestShake", &Self::TestShake);
}

KORVATH_DESCRIBE(CameraEulerShaker) {}

KORVATH_DESCRIBE(CameraZoomController) {
    type.Field("followCamera", &Self::followCamera);
}

KORVATH_DESCRIBE(CamSlowMotionDelay) {
    type.Field("slowMotionTimeScale", &Self::slowMotionTimeScale);
}

void CamShake::Shake(float intensity, float duration) {
    if (intensity > 0.0f) {
        _shakeRoutine.Start(Play(baseScale * intensity, duration));
    }
}

void CamShake::SetNoise(float frequency, float amplitude) const {
    const CameraNoise noise{.amplitudeGain = amplitude, .frequencyGain = frequency};
    // A free look camera has several rigs, and all get the same noise so that the shake does not
    // depend on which is in use. An object with neither camera is left alone.
    if (const auto freeLook = Object().Get<FreeLookCamera>()) {
        for (FreeLookCamera::Rig& rig : freeLook->rigs) {
            rig.noise = noise;
        }
    } else if (const auto single = Object().Get<VirtualCamera>()) {
        single->noise = noise;
    }
}

Routine CamShake::Play(float amplitude, float duration) {
    // With a duration of 0 the loop is skipped, so the division below never sees it, and the noise
    // is just cleared.
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Time::Delta()) {
        // The curve scales the amplitude only. With baseScale 2 and intensity 0.5 the routine gets
        // 1, and a curve value of 0.8 makes the gain 0.8. The frequency stays at baseFrequency or
        // at that 1 throughout.
        SetNoise(useBaseFrequency ? baseFrequency : amplitude,
                 amplitude * amplitudeCurve.Evaluate(elapsed / duration));
        co_await NextFrame();
    }
    SetNoise(0.0f, 0.0f);
}

void CameraEulerShaker::Shake(const EulerShakeSettings& config) {
    _shakeRoutine.Start(
        CoroutineExtention::StartLerp(config.duration, [this, config](float progress) {
            // Read again at each step, so that x and y keep what other code gives them and only z
            // is replaced.
            const Vec3 angles = Object().LocalEulerAngles();
            Object().SetLocalEulerAngles(
                {angles.x, angles.y, config.rotateCurve.Evaluate(progress) * config.scale});
        }));
}

void CameraZoomController::Zoom(const ZoomSettings& config) {
    // The duration must be positive because the loop in Play runs its first pass even at 0, where
    // it would divide 0 by 0.
    if (followCamera && config.duration > 0.0f && !config.zoomCurve.keys.empty()) {
        _zoomRoutine.Start(Play(config));
    }
}

// Takes the settings by value, since the routine goes on after the caller's reference may have
// ended.
Routine CameraZoomController::Play(ZoomSettings config) {
    followCamera->ZoomToPlayer = config.playerInFocus;
    // Real time keeps the zoom at its set length during slow motion.
    for (float elapsed = 0.0f; elapsed <= config.duration; elapsed += Time::RealDelta()) {
        followCamera->Zoom = config.zoomCurve.Evaluate(elapsed / config.duration) * config.zoom;
        co_await NextFrame();
    }
    followCamera->Zoom = 0.0f;
    followCamera->ZoomToPlayer = false;
}

void CamSlowMotionDelay::StartSlowMotion(const SlowMotionSettings& config) {
    Start(config, 1.0f);
}

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
    // The scale to return to comes from the game settings, or is 1 when they cannot be loaded.
    const auto* settings = ContentLibrary::Current().TryLoad<GameSettings>("GameSettings");
    Start({duration, Curve::Constant(slowMotionTimeScale)}, settings ? settings->timeScale : 1.0f);
}

void CamSlowMotionDelay::Start(SlowMotionSettings config, float finalScale) {
    // A request during a running slow motion is dropped, not queued. The other two checks keep the
    // division and the curve in Play valid.
    if (!_slowRoutine.IsPlaying() && config.duration > 0.0f && !config.scaleCurve.keys.empty()) {
        _slowRoutine.Start(Play(std::move(config), finalScale));
    }
}

Routine CamSlowMotionDelay::Play(SlowMotionSettings config, float finalScale) {
    for (float elapsed = 0.0f; elapsed <= config.duration; elapsed += Time::RealDelta()) {
        // Setting a scale during a pause would end the pause. Frames spent waiting here add
        // nothing to elapsed, so the slow motion resumes where it stopped.
        co_await While(IsGamePaused);
        // A curve value of 0 becomes 0.01. Left at 0, it would look like a pause and the next pass
        // would wait on the scale set here. Values above 1 are cut to 1.
        Time::SetScale(
            Clamp(config.scaleCurve.Evaluate(elapsed / config.duration), SlowestTimeScale, 1.0f));
        co_await NextFrame();
    }
    // The game may have been paused after the last step, and the final scale must not end that
    // pause either.
    co_await While(IsGamePaused);
    Time::SetScale(finalScale);
}

} // namespace korvath
