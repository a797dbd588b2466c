#pragma once

#include "engine/reactive/reactive_property.h"
#include "engine/routines/routine.h"

namespace korvath {

struct LevelScheme;
struct Mission;

/// An entry of a level scheme's list of phases.
struct IPhaseConfig {
    virtual ~IPhaseConfig() = default;
};

/// A mark on the progress bar.
struct StagePoint {
    float point = 0.0f; ///< 0 to 1.
    bool dangerZone = false;
};

/// One stretch of a level.
class IPhase : public virtual Tracked {
public:
    /// Its weight in the level's progress.
    virtual float ImpactToProgress() const = 0;
    virtual const Event<>& OnComplete() const = 0;
    virtual const ReactiveProperty<float>& Progress() const = 0;
    virtual std::vector<StagePoint> GetStagePoints() const = 0;
    /// Runs when the level is prepared, and again when play reaches the phase. Both arguments are
    /// content, and outlive it.
    virtual Routine Prepare(const Mission& mission, const LevelScheme& scheme) = 0;
    /// Removes everything that it made.
    virtual Routine Clear() = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

/// The base of a phase configured by a `T`. Register the pair in phase_factory.cpp.
template <class T>
class AbstractPhase : public IPhase {
public:
    using ConfigType = T;
    explicit AbstractPhase(const T& config) : Config(config) {}

    const Event<>& OnComplete() const final { return _onComplete; }
    const ReactiveProperty<float>& Progress() const final { return _progress; }
    Routine Prepare(const Mission& mission, const LevelScheme& scheme) final {
        _isPrepared = true;
        co_await OnPrepare(mission, scheme);
    }
    bool IsPrepared() const { return _isPrepared; }

protected:
    /// Must be safe to repeat.
    virtual Routine OnPrepare(const Mission& mission, const LevelScheme& scheme) = 0;
    void CompletePhase() { _onComplete.Invoke(); }

    const T& Config;
    ReactiveProperty<float> _progress;

private:
    Event<> _onComplete;
    bool _isPrepared = false;
};

enum class PrepareResponseType { Default, UnitsSpawned };

/// Awaiting one ends a step of preparation, which goes on in the next frame.
struct PrepareResponse {
    PrepareResponseType ResponseType = PrepareResponseType::Default;

    Wait operator co_await() const { return NextFrame(); }
};

} // namespace korvath
