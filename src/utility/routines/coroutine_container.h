#pragma once

#include "engine/core/event.h"
#include "engine/routines/routine.h"

#include <vector>

namespace korvath {

class ICoroutineRunner;

/// Owns one run of routines, played one after another, that can be restarted or stopped at any
/// moment, also from inside one of them.
class ICoroutineContainer : public virtual Tracked {
public:
    /// A run has played its whole queue.
    virtual const Event<>& OnComplete() const = 0;
    /// A playing run was stopped or replaced.
    virtual const Event<>& OnStop() const = 0;
    virtual bool IsPlaying() const = 0;

    /// Stops what is playing and runs the first step of `routine` before returning.
    virtual void Start(Routine routine) = 0;
    /// Queues the routine without starting anything.
    virtual void Add(Routine routine) = 0;
    /// Plays the queue. While playing, logs an error and returns false.
    virtual bool TryStart() = 0;
    /// Queues the routine, and starts the queue unless it is playing.
    virtual void AppendAndStart(Routine routine) = 0;
    /// Ends the routine that is playing and forgets the queue.
    virtual void Stop() = 0;
};

/// Keep it by value, as a member: destroying it stops its run, without an event. A run that its
/// runner ends, or that throws, also leaves it idle without an event.
class CoroutineContainer final : public ICoroutineContainer {
public:
    /// Runs on `CoroutineRunnerRoot`, and so across scene loads.
    CoroutineContainer();
    explicit CoroutineContainer(Handle<ICoroutineRunner> runner);
    CoroutineContainer(const CoroutineContainer&) = delete;
    CoroutineContainer& operator=(const CoroutineContainer&) = delete;
    ~CoroutineContainer() override;

    const Event<>& OnComplete() const override { return _onComplete; }
    const Event<>& OnStop() const override { return _onStop; }
    bool IsPlaying() const override { return _isPlaying; }

    void Start(Routine routine) override;
    void Add(Routine routine) override;
    bool TryStart() override;
    void AppendAndStart(Routine routine) override;
    void Stop() override;

private:
    Routine PlayQueue(unsigned run);
    void Clear();

    Handle<ICoroutineRunner> _runner;
    bool _usesRootRunner = false;
    bool _isPlaying = false;
    /// Tells a run that it has been replaced. Its handle is not known during its first step.
    unsigned _currentRun = 0;
    std::vector<Routine> _routines;
    RoutineHandle _baseRoutine;
    Event<> _onComplete;
    Event<> _onStop;
};

} // namespace korvath
