#pragma once

#include "engine/core/owned.h"
#include "levels/generation/level.h"
#include "levels/phases/phase.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

/// A running level: its phases, prepared together and then played one after another.
class ILevelLoop : public virtual Tracked {
public:
    /// 0 to 1.
    virtual const ReactiveProperty<float>& Progress() const = 0;
    /// The marks of the first phase.
    virtual std::vector<StagePoint> GetStages() const = 0;
    /// The real time of the last Play.
    virtual double LevelStartTime() const = 0;
    virtual const Event<>& OnComplete() const = 0;
    /// Its last phase has been played to the end.
    virtual bool IsComplete() const = 0;
    virtual Routine Prepare() = 0;
    /// A cleared level is not played again: prepare a new one.
    virtual Routine Clear() = 0;
    /// From the first phase.
    virtual void Play() = 0;
};

class AbstractLevelLoop : public ILevelLoop {
public:
    AbstractLevelLoop(std::vector<Owned<IPhase>> phases, Level level);

    const ReactiveProperty<float>& Progress() const override { return _progress; }
    std::vector<StagePoint> GetStages() const override;
    double LevelStartTime() const override { return _levelStartTime; }
    const Event<>& OnComplete() const override { return _onComplete; }
    bool IsComplete() const override { return _isComplete; }
    Routine Prepare() override;
    Routine Clear() override;
    void Play() override;

protected:
    /// Before the phases are prepared, and after they are cleared. Each waits one frame here.
    virtual Routine OnPrepare();
    virtual Routine OnClear();

private:
    void UpdateProgress();
    Routine StartPhase();
    void PhaseComplete();

    std::vector<Owned<IPhase>> _phases;
    Level _level;
    ReactiveProperty<float> _progress;
    Event<> _onComplete;
    float _phasesMaxProgress = 0.0f;
    std::size_t _phaseIndex = 0;
    bool _isComplete = false;
    double _levelStartTime = 0.0;
    CoroutineContainer _phaseStarter;
    Subscriptions _phaseListeners;
    Subscription _currentPhaseCompletion;
};

class LevelLoop final : public AbstractLevelLoop {
public:
    using AbstractLevelLoop::AbstractLevelLoop;
};

} // namespace korvath
