#pragma once

#include "units/contracts/feedback_settings.h"
#include "utility/routines/coroutine_container.h"
#include "utility/routines/coroutine_runner.h"

namespace korvath {

class CameraFollow;

/// The content asset "GameSettings".
struct GameSettings {
    float timeScale = 1.0f; ///< What a fixed slow motion returns to.
    int framerate = 60;
    bool showFPSCounter = false;
};

/// Shakes the virtual camera on its object, in game time. A new shake replaces the one running.
class CamShake final : public Component {
public:
    /// An intensity of 0 or less does nothing.
    void Shake(float intensity) { Shake(intensity, time); }
    void Shake(float intensity, float duration);
    void TestShake() { Shake(1.0f); }
    void SetNoise(float frequency, float amplitude) const;

    Curve amplitudeCurve = Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float time = 0.5f;
    float baseScale = 2.0f;        ///< The amplitude, in degrees, of an intensity of 1.
    bool useBaseFrequency = false; ///< Otherwise the frequency equals the amplitude.
    float baseFrequency = 2.0f;

private:
    Routine Play(float amplitude, float duration);

    CoroutineContainer _shakeRoutine;
};

/// Rolls its object by a curve, in game time, and leaves it at the curve's end.
class CameraEulerShaker final : public CoroutineRunnerComponent {
public:
    void Shake(const EulerShakeSettings& config);

private:
    CoroutineContainer _shakeRoutine;
};

/// Moves the follow camera in depth, in real time. A new zoom replaces the one running.
class CameraZoomController final : public CoroutineRunnerComponent {
public:
    /// Ignored without a duration, a curve or a follow camera.
    void Zoom(const ZoomSettings& config);

    Handle<CameraFollow> followCamera;

private:
    Routine Play(ZoomSettings config);

    CoroutineContainer _zoomRoutine;
};

/// Slows the whole game for some real seconds. Requests made meanwhile are ignored.
///
/// While the game is paused, at time scale 0, it leaves the scale alone and its own clock stands
/// still, so it always gets to restore the scale afterwards.
class CamSlowMotionDelay final : public CoroutineRunnerComponent {
public:
    /// Follows the curve, between 0.01 and 1, and ends at 1.
    void StartSlowMotion(const SlowMotionSettings& config);
    /// Holds `slowMotionTimeScale`, and ends at the game settings' scale.
    void StartSlowMotionDelay(float duration);
    bool IsPlaying() const { return _slowRoutine.IsPlaying(); }

    float slowMotionTimeScale = 0.2f;

private:
    void Start(SlowMotionSettings config, float finalScale);
    Routine Play(SlowMotionSettings config, float finalScale);

    CoroutineContainer _slowRoutine;
};

} // namespace korvath
