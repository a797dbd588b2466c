#pragma once

#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/injection/lifecycle.h"

#include <deque>

namespace korvath {

/// Frames per second over the last two seconds or so: `Engine::Get<FrameRateMonitor>()`. Every
/// figure is 0 until it has seen a frame.
class FrameRateMonitor {
public:
    FrameRateMonitor();

    float CurrentFps() const { return _rates.empty() ? 0.0f : _rates.back(); }
    float AverageFps() const;
    float MinFps() const;
    float MaxFps() const;

private:
    void Sample();

    std::deque<float> _rates;
    Subscription _frames;
};

struct PerformanceTrackingData {
    int AverageFps = 0;
    float SlowFrameRatio = 0.0f; ///< The share of frames below 30 a second.
};

/// How smoothly one level ran.
class IPerformanceTrackingMonitor : public virtual Tracked {
public:
    virtual void StartTracking() = 0;
    virtual PerformanceTrackingData StopTracking() = 0;
};

class PerformanceTrackingMonitor final : public IPerformanceTrackingMonitor, public ITickable {
public:
    static constexpr int TARGET_FPS = 30;

    PerformanceTrackingMonitor();

    void StartTracking() override;
    PerformanceTrackingData StopTracking() override;
    void Tick() override;

private:
    const FrameRateMonitor& _monitor;
    bool _isTrackingStarted = false;
    std::int64_t _framesCount = 0;
    std::int64_t _slowFramesCount = 0;
    std::int64_t _fpsTotal = 0;
};

} // namespace korvath
