#pragma once

#include "engine/core/date_time.h"

#include <cstdint>

namespace korvath {

/// The source of calendar time.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual DateTime UtcNow() const = 0;
    /// Local time minus UTC.
    virtual TimeSpan LocalOffset() const = 0;
};

class SystemClock final : public IWallClock {
public:
    DateTime UtcNow() const override;
    TimeSpan LocalOffset() const override;
};

/// A calendar that moves only with the engine's frames, and when told to.
class SteppedClock final : public IWallClock {
public:
    explicit SteppedClock(DateTime start = DateTime::FromParts(2025, 3, 10, 12),
                          TimeSpan localOffset = {})
        : _start(start), _localOffset(localOffset) {}

    DateTime UtcNow() const override;
    TimeSpan LocalOffset() const override { return _localOffset; }
    void Advance(TimeSpan span) { _start = _start + span; }

private:
    DateTime _start;
    TimeSpan _localOffset;
};

/// The current engine's clocks, in seconds. Game time follows the time scale; real time does not.
class Time {
public:
    static constexpr float PhysicsStep = 0.02f;
    /// A longer frame counts as this long, so that a stall cannot throw anything through a wall.
    static constexpr float LongestFrame = 0.1f;

    /// Game time that this frame covers, or PhysicsStep during a physics step. 0 while paused.
    static float Delta();
    static float RealDelta();
    /// Game time since the engine started.
    static double Now();
    /// Real time since the engine started, as of the start of this frame.
    static double RealNow();
    static std::int64_t Frame();

    static float Scale();
    /// Takes effect from the next frame. Below 0 counts as 0.
    static void SetScale(float scale);

    static DateTime UtcNow();
    static DateTime LocalNow();
};

} // namespace korvath
