/*
 * Records the frame rate once a frame in the input phase and derives its figures from the recent
 * samples. The level tracker measures nothing itself: between StartTracking and StopTracking, each
 * tick adds the monitor's newest sample to its totals.
 */
#include "services/performance/frame_rate_monitor.h"

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

#include <algorithm>
#include <numeric>

namespace korvath {

FrameRateMonitor::FrameRateMonitor()
    : _frames(Engine::Current().OnPhase(FramePhase::Input, [this] { Sample(); })) {}

float FrameRateMonitor::AverageFps() const {
    return _rates.empty() ? 0.0f
                          : std::accumulate(_rates.begin(), _rates.end(), 0.0f) /
                                static_cast<float>(_rates.size());
}

float FrameRateMonitor::MinFps() const {
    return _rates.empty() ? 0.0f : std::ranges::min(_rates);
}

float FrameRateMonitor::MaxFps() const {
    return _rates.empty() ? 0.0f : std::ranges::max(_rates);
}

void FrameRateMonitor::Sample() {
    // Counted in frames, not time: 120 frames last two seconds at 60 a second and four at 30.
    constexpr std::size_t framesKept = 120;
    // A frame that took no time has no rate, and would divide by zero below.
    if (Time::RealDelta() <= 0.0f) {
        return;
    }
    // To a tenth, so that a steady 30 is not taken for 29.9999.
    _rates.push_back(std::round(10.0f / Time::RealDelta()) / 10.0f);
    if (_rates.size() > framesKept) {
        _rates.pop_front();
    }
}

PerformanceTrackingMonitor::PerformanceTrackingMonitor()
    : _monitor(Engine::Get<FrameRateMonitor>()) {}

void PerformanceTrackingMonitor::StartTracking() {
    _framesCount = 0;
    _slowFramesCount = 0;
    _fpsTotal = 0;
    _isTrackingStarted = true;
}

PerformanceTrackingData PerformanceTrackingMonitor::StopTracking() {
    _isTrackingStarted = false;
    // Without a tick there is nothing to divide by. Otherwise the average loses its fraction: 60,
    // 60, 20 and 61 give 201 / 4 = 50, with a slow ratio of 0.25.
    if (_framesCount == 0) {
        return {};
    }
    return {static_cast<int>(_fpsTotal / _framesCount),
            static_cast<float>(_slowFramesCount) / static_cast<float>(_framesCount)};
}

void PerformanceTrackingMonitor::Tick() {
    if (_isTrackingStarted) {
        // Truncated before the comparison, so 29.9 counts as slow.
        const int fps = TruncateToInt(_monitor.CurrentFps());
        ++_framesCount;
        _slowFramesCount += fps < TARGET_FPS ? 1 : 0;
        _fpsTotal += fps;
    }
}

} // namespace korvath
