#pragma once

#include "engine/core/engine.h"
#include "engine/routines/routine.h"

#include <memory>
#include <string>
#include <vector>

namespace korvath {

/// One started routine, with the chain of routines nested in it.
class RoutineRun final : public Tracked {
public:
    RoutineRun(Routine routine, std::string_view name);

    bool IsRunning() const { return !_ended; }
    /// Runs up to the next wait.
    void Resume();
    void ResumeIfDue(FramePhase phase);
    void Stop();

private:
    bool IsDue();
    bool DropOwnerlessFrames();
    void BeginWait(const Wait& wait);
    void Report(std::exception_ptr exception) const;
    void Free();

    FramePhase _phase = FramePhase::Routines;
    bool _ended = false;
    bool _onStack = false;
    const Wait* _wait = nullptr;
    std::int64_t _waitFrame = 0;
    double _deadline = 0.0;
    Routine _root;
    std::vector<Routine::Frame> _frames; ///< Outermost first. Each owns the next.
    const std::type_info* _innermostOwner = nullptr;
    std::string _name;
};

/// Resumes the engine's routines, in the order they were started.
class RoutineScheduler {
public:
    RoutineScheduler();

    /// The run stays in place until the end of the frame in which it ends.
    RoutineRun& Add(Routine routine, std::string_view name);
    void StopAll();
    std::size_t RunningCount() const;

private:
    void ResumeDue(FramePhase phase);

    std::vector<std::unique_ptr<RoutineRun>> _runs;
    Subscriptions _phases;
};

} // namespace korvath
