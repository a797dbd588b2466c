#pragma once

#include "engine/injection/container.h"
#include "skills/states/skill_state_machine.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/damage_object.h"
#include "units/contracts/skill_models.h"
#include "units/stats/stats_collection.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class IActiveSkillsManager;
class IUnitSearcher;

/// The phrases of a refused press that the player can act on.
namespace refusal {
inline constexpr std::string_view GetCloser = "skill.refused.closer";
inline constexpr std::string_view LandFirst = "skill.refused.land";
/// For a zip with no point marked: the view picks the point, so turning it onto a roof marks one.
inline constexpr std::string_view AimAtRoof = "skill.refused.aim";
/// Not shown: someone is within reach, but cannot be taken now (down, in the air, behind a wall).
inline constexpr std::string_view Wait = "skill.refused.wait";
/// For the finisher short of charge: blows that land fill it.
inline constexpr std::string_view StrikeToCharge = "skill.refused.charge";
/// For a press in a flinch that an evade would cut short.
inline constexpr std::string_view DodgeFirst = "skill.refused.dodge";
/// For a press while knocked down, until he is back on his feet.
inline constexpr std::string_view GetUpFirst = "skill.refused.up";
/// For a press while staggered on his feet with no dodge to cut it short: it passes in a moment.
inline constexpr std::string_view RecoverFirst = "skill.refused.recover";
/// For a key of a family that the hero may buy but has not: the skills screen sells it.
inline constexpr std::string_view LearnItFirst = "skill.refused.learn";
/// For a key of a family that the hero never has.
inline constexpr std::string_view NoSkillOnKey = "skill.refused.none";
/// For a zip by a hero who has none, shown on his own way up and across: a swing, leap or flight.
inline constexpr std::string_view UseThisInstead = "skill.refused.instead";

/// What the unit's skills of `models` say together: land first when any of them may not be used
/// from where the unit is; else wait when any has someone within reach to wait for; else get
/// closer when any would need someone nearer; else aim at a roof when a zip among them has no
/// point; otherwise nothing. Those the unit lacks say nothing.
std::string_view Joint(IActiveSkillsManager& skills,
                       const std::vector<AssetRef<ActiveSkillModel>>& models);
} // namespace refusal

/// What every active skill shares: status, cooldown, the search for targets and the two ways to
/// end.
///
/// A skill writes its timeline as SkillSequence and ends it with SkillComplete. It may be
/// interrupted at any wait, so whatever it takes it gives back in FinalizeSkill. If its routine or
/// its animation listener throws, as it does on using a target that has been destroyed, the skill
/// is interrupted and never left running.
class ActiveSkillBase : public IActiveSkill {
public:
    ActiveSkillBase(IUnit& unit, const ActiveSkillModel& model,
                    IConfigProviderService& configProviderService);
    ~ActiveSkillBase() override;

    const std::string& Id() const final { return _id; }
    void SetId(std::string id) final { _id = std::move(id); }
    const std::string& Key() const final { return _model.SkillName(); }
    bool IsRange() const override { return _model.isRange; }
    bool AllowRun() const override { return _model.allowRun; }
    const std::string& Family() const override { return _model.skillFamily; }
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    ButtonState UseTrigger() const override { return _model.useButtonTrigger; }
    SkillStatus Status() const final { return _status; }
    /// How many times any skill has been given a status, so that a list of skills can tell when
    /// its running one may have changed.
    static std::uint64_t StatusChanges() { return statusChanges; }
    const Event<SkillStatus>& OnSetStatus() const final { return _onSetStatus; }
    float Cooldown() const override;
    float CooldownDuration() const override { return _statsStorage.GetStat("Cooldown"); }
    Vec2 UsageRange() const override { return _model.usageRange; }
    Handle<IUnit> Owner() const final { return _owner; }
    std::shared_ptr<ISkillTarget> Target() const override { return _target; }
    IConfigProviderService* ConfigProvider() const final { return &_configProviderService; }
    korvath::StatsStorage& StatsStorage() final { return _statsStorage; }
    int Priority() const override { return _model.breakPriority; }

    void Reset() override;
    void Interrupt() override;
    bool TryInterrupt(int priority) override;
    void Use(const SkillArguments& args) override;
    void Use() override;
    bool TryContinue(ButtonState) override { return false; }
    /// Off cooldown, allowed to search, and with the targets that its search asks for.
    bool IsAvailable(std::string_view family) override;
    /// Land first, when it may not look from the air; get closer, when it needs a target and
    /// nobody is within its reach; wait, when someone is but cannot be its target now.
    std::string_view RefusalReason() override;
    bool IsUsed() const override { return _status == SkillStatus::Running; }
    const UnitList& FoundTargets() const final { return _foundTargets; }
    DamageObject ConstructDamage(const DamageObject& baseDamage) override;

protected:
    // Hooks, in the order of a use.
    virtual void InitializeParameters(const SkillArguments&) {}
    virtual void OnBeforeUse() {}
    virtual void OnUse() { StartSkillSequence(); }
    virtual Routine SkillSequence() = 0;
    /// Only between RegisterAnimatorEvents and the end of the use.
    virtual void AnimatorEventsListener(std::string_view /*eventName*/) {}
    virtual void TargetUnitDead() {}
    /// These two leave the state machine and call FinalizeSkill. The status has already changed,
    /// and a follow-up skill may already be running.
    virtual void OnSkillComplete();
    virtual void OnInterrupt();
    virtual void FinalizeSkill() {}

    virtual void StopRoutine() { _skillCoroutine.Stop(); }
    virtual void RegisterAnimatorEvents();
    virtual void UnregisterAnimatorEvents() { _animationEvents.Reset(); }

    void SkillComplete();
    /// Changes the status and `UsingSkill` and tells the listeners, with none of the clean-up.
    void SetStatus(SkillStatus status);
    void StartCooldown();
    void SetCooldown(float seconds);
    void StartSkillSequence() { RunSkillRoutine(SkillSequence()); }
    /// Replaces the running routine.
    void RunSkillRoutine(Routine routine);
    /// Wraps a routine that the skill runs in a container of its own, so that it too interrupts
    /// the skill when it throws.
    Routine InterruptOnError(Routine routine);
    /// Plays a clip and waits for its length.
    Routine StartTrigger(AnimatorTriggerInfo trigger);

    IUnitSearcher& Searcher();
    /// Searches, and keeps the result as FoundTargets if its size is acceptable.
    bool IsTargetsFound();
    bool IsTargetCorrect(Handle<IUnit> unit);
    /// The best of FoundTargets; empty when there is none.
    Handle<IUnit> FirstFoundTarget() const;
    /// Aims at the unit, or just ahead when there is none.
    void TryInitTarget(Handle<IUnit> target);
    static bool HasDeadUnits(const UnitList& units);
    /// Calls TargetUnitDead if any of them has no health left.
    void CheckIsTargetDead(const UnitList& hitUnits);
    /// Empties the ultimate charge, if the skill's search requires one.
    void SpendAttackPower();
    void ForgetFoundTargets() { _foundTargets.clear(); }
    void LogFailure(const std::exception& error) const;

    /// Both outlast every use: a unit interrupts its skills as it is destroyed.
    IUnit& _unit;
    IUnitBody& _body;
    SkillStateMachine _stateMachine;
    std::shared_ptr<ISkillTarget> _target;

private:
    bool RefreshFoundTargets();
    void ReleaseUnit();
    void FailWith(const std::exception& error);

    const ActiveSkillModel& _model;
    IConfigProviderService& _configProviderService;
    Handle<IUnit> _owner;
    std::string _id;
    korvath::StatsStorage _statsStorage;
    SkillStatus _status = SkillStatus::Inactive;
    static inline std::uint64_t statusChanges = 0;
    Event<SkillStatus> _onSetStatus;
    double _nextUsageTime = 0.0;
    bool _enabled = false;
    std::unique_ptr<IUnitSearcher> _unitSearcher;
    UnitList _foundTargets;
    CoroutineContainer _skillCoroutine;
    Subscription _animationEvents;
};

/// An active skill whose model is a `Model`.
template <class Model>
class AbstractActiveSkill : public ActiveSkillBase {
public:
    AbstractActiveSkill(IUnit& unit, const Model& data,
                        IConfigProviderService& configProviderService)
        : ActiveSkillBase(unit, data, configProviderService), _data(data) {}

protected:
    const Model& _data;
};

/// The usual body of a model's CreateSkill. The skill's constructor takes the unit, the model and
/// any services.
template <class Skill, class Model>
Owned<IActiveSkill> CreateActiveSkill(const Model& model, IUnit& unit, Container& container) {
    container.BindInstance<IUnit>(unit);
    container.BindInstance<Model>(model);
    return container.Create<Skill>();
}

} // namespace korvath
