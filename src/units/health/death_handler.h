#pragma once

#include "engine/core/event.h"
#include "units/unit.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class IActiveSkill;
class IUnitFeedback;

/// Takes a unit from `Dying` to `Dead`, and the hero back again. One serves for the unit's whole
/// life.
class IDeathHandler : public virtual Tracked {
public:
    /// Raised just before `Dead` is applied.
    virtual const Event<>& OnDead() const = 0;
    virtual const Event<>& OnRevive() const = 0;
    virtual void StopDeathRequest() = 0;
    /// Kills a dying unit, unless a playing or queued reaction will decide that itself. With
    /// `waitForSkillComplete`, only once the skill that dealt the last hit has ended.
    virtual void RequestDeath(bool waitForSkillComplete) = 0;
    virtual void Revive() = 0;
    /// Kills a dying unit now.
    virtual void Death() = 0;
};

/// Holds a death back until the killing skill has ended.
class UnitDeathListener final : public Tracked {
public:
    explicit UnitDeathListener(IUnit& unit) : _unit(unit) {}

    void WaitFor(Handle<IActiveSkill> killingSkill);
    bool IsRunning() const { return static_cast<bool>(_subscription); }
    /// Stops waiting, without the death.
    void Clear() { _subscription.Reset(); }

private:
    void RequestDeath();

    Handle<IUnit> _unit;
    Subscription _subscription;
};

class AbstractDeathHandler : public IDeathHandler {
public:
    explicit AbstractDeathHandler(IUnit& unit) : _unit(unit), _deathListener(unit) {}

    const Event<>& OnDead() const override { return _onDead; }
    const Event<>& OnRevive() const override { return _onRevive; }
    void StopDeathRequest() override { _deathListener.Clear(); }
    void RequestDeath(bool waitForSkillComplete) override;
    void Death() override;

protected:
    virtual void OnDeathComplete() = 0;
    void Flicker(float delay, float duration, std::function<void()> onEnd);

    Handle<IUnit> _unit;
    Event<> _onRevive;

private:
    Event<> _onDead;
    UnitDeathListener _deathListener;
    CoroutineContainer _flickRoutine;
    bool _isAnnouncingDeath = false;
};

/// A dead enemy stops thinking, lies for a while, flickers and is switched off.
class EnemyDeathHandler final : public AbstractDeathHandler {
public:
    using AbstractDeathHandler::AbstractDeathHandler;

    void Revive() override { _onRevive.Invoke(); }

private:
    void OnDeathComplete() override;
};

/// The dead hero stays where it fell. Revived, it is whole again and briefly invulnerable.
class PlayerDeathHandler final : public AbstractDeathHandler {
public:
    PlayerDeathHandler(IUnit& unit, IUnitFeedback& feedback)
        : AbstractDeathHandler(unit), _feedback(feedback) {}

    void Revive() override;

private:
    void OnDeathComplete() override;

    IUnitFeedback& _feedback;
};

} // namespace korvath
