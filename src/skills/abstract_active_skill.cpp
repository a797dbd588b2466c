/*
 * Carries a skill from its availability test through Use to one of two endings, SkillComplete or
 * Interrupt. Both endings act only on a running skill, and both release the unit, set the status,
 * stop the routine and drop the animation subscription. Targets come from a searcher into
 * _foundTargets, which the availability test fills, Use refreshes and ReleaseUnit clears. Errors
 * thrown by OnUse, by a routine or by the animation listener meet in FailWith, which interrupts
 * the skill.
 */
#include "skills/abstract_active_skill.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/reflection/describe.h"
#include "skills/search/unit_searcher.h"
#include "units/body/unit_body.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/health/death_handler.h"
#include "units/health/health_system.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

ActiveSkillBase::ActiveSkillBase(IUnit& unit, const ActiveSkillModel& model,
                                 IConfigProviderService& configProviderService)
    : _unit(unit), _body(unit.Body()), _stateMachine(unit), _model(model),
      _configProviderService(configProviderService), _owner(unit) {
    const StatOperationModel baseCooldown{"Cooldown", StatOperation::Plus, model.cooldown};
    _statsStorage.AddFirstModificator(
        std::make_shared<UpdateStatsDecorator>(std::vector{baseCooldown}));
}

ActiveSkillBase::~ActiveSkillBase() = default;

float ActiveSkillBase::Cooldown() const {
    // Stops at exactly zero, which IsAvailable compares with. A next use at 12.0 gives 1.5 at time
    // 10.5 and 0 at 13.0.
    return static_cast<float>(std::max(_nextUsageTime - Time::Now(), 0.0));
}

void ActiveSkillBase::Reset() {
    // Comes first because it may start a cooldown through ReleaseUnit, which the last call then
    // clears, and because setting Inactive does not take off the UsingSkill attribute.
    Interrupt();
    SetStatus(SkillStatus::Inactive);
    SetCooldown(0.0f);
}

void ActiveSkillBase::Interrupt() {
    if (_status != SkillStatus::Running) {
        return;
    }
    ReleaseUnit();
    StopRoutine();
    SetStatus(SkillStatus::Failed);
    OnInterrupt();
    _animationEvents.Reset();
}

bool ActiveSkillBase::TryInterrupt(int priority) {
    // An equal priority is enough: against a breakPriority of 3, 2 is refused and 3 interrupts.
    if (_status != SkillStatus::Running || priority < _model.breakPriority) {
        return false;
    }
    Interrupt();
    return true;
}

void ActiveSkillBase::Use(const SkillArguments& args) {
    // Tested here as well as in Use(), so that a running skill keeps the parameters it started
    // with.
    if (_status != SkillStatus::Running) {
        InitializeParameters(args);
        Use();
    }
}

void ActiveSkillBase::Use() {
    if (_status == SkillStatus::Running) {
        return;
    }
    OnBeforeUse();
    // What an earlier availability test found may be dead or far away by now.
    if (!RefreshFoundTargets()) {
        _foundTargets.clear();
    }
    StopRoutine();
    _unit.Animator().HandleAction("UseSkill");
    SetStatus(SkillStatus::Running);
    // The cooldown starts here or in ReleaseUnit, as the same flag decides, and so once for a use.
    if (!_model.startCooldownOnComplete) {
        StartCooldown();
    }
    if (_model.allowRun) {
        _unit.Attributes().TryApply(attr::ForceMoving);
    } else {
        _unit.Movement().StopMove();
    }
    try {
        OnUse();
    } catch (const std::exception& error) {
        FailWith(error);
    }
    // Sent after OnUse, so a listener may find the skill already completed or failed.
    if (_unit.Team() == UnitType::Player) {
        _unit.Events().Fire(SkillStartSignal{this});
    }
}

bool ActiveSkillBase::IsAvailable(std::string_view) {
    return Cooldown() == 0.0f && Searcher().CanSearch() && IsTargetsFound();
}

// An empty answer covers several cases: no search configured, still cooling down, short of charge,
// or enough targets found.
std::string_view ActiveSkillBase::RefusalReason() {
    if (!_model.searchConfig || Cooldown() > 0.0f) {
        return {};
    }
    const IUnitSearcher& searcher = Searcher();
    if (!searcher.CanSearch()) {
        // Short of charge, the button's ring already says so.
        const bool isShortOfCharge = _model.searchConfig->requiredEnergy > 0.0f &&
                                     _unit.State().AttackPower().Value() <
                                         static_cast<float>(_unit.State().AttackPowerForUltimate());
        // Only what holds him up counts: he may stand on something that is not ground to walk on,
        // such as the fight's barrier, and landing is then no answer.
        const bool isOffTheGround =
            (!_unit.State().IsOnGround() && !_body.CharacterController().IsGrounded()) ||
            _unit.Attributes().HasAny({attr::WallRunning, attr::Climbing});
        return !isShortOfCharge && isOffTheGround ? refusal::LandFirst : std::string_view();
    }
    // Compares by value across signed and unsigned types. With 2 wanted and 1 found, the code goes
    // on to ask whether someone is in reach.
    if (std::cmp_greater_equal(searcher.GetUnits().size(), _model.searchConfig->targetsCount[0])) {
        return {};
    }
    return searcher.IsAnyoneInReach() ? refusal::Wait : refusal::GetCloser;
}

// Picks one reason for several skills by rank and not by their order in the list: LandFirst, Wait,
// GetCloser, AimAtRoof. GetCloser from the first skill and Wait from the second gives Wait. A
// disabled skill adds no reason.
std::string_view refusal::Joint(IActiveSkillsManager& skills,
                                const std::vector<AssetRef<ActiveSkillModel>>& models) {
    bool isAnyoneToWaitFor = false;
    bool isSomeoneNeededNearer = false;
    bool isPointNeeded = false;
    for (const AssetRef<ActiveSkillModel>& model : models) {
        IActiveSkill& skill = skills.Get(model.Get());
        const std::string_view reason = skill.Enabled() ? skill.RefusalReason() : "";
        if (reason == LandFirst) {
            return LandFirst;
        }
        isAnyoneToWaitFor = isAnyoneToWaitFor || reason == Wait;
        isSomeoneNeededNearer = isSomeoneNeededNearer || reason == GetCloser;
        isPointNeeded = isPointNeeded || reason == AimAtRoof;
    }
    if (isAnyoneToWaitFor) {
        return Wait;
    }
    if (isSomeoneNeededNearer) {
        return GetCloser;
    }
    return isPointNeeded ? AimAtRoof : std::string_view();
}

DamageObject ActiveSkillBase::ConstructDamage(const DamageObject& baseDamage) {
    // Works on a copy, so the owner, skill and priority mark this damage and leave the base as it
    // was.
    DamageObject damage = baseDamage;
    damage.TemporaryData = {_owner, this, _model.breakPriority};
    return damage;
}

void ActiveSkillBase::OnSkillComplete() {
    _stateMachine.Exit();
    FinalizeSkill();
}

void ActiveSkillBase::OnInterrupt() {
    _stateMachine.Interrupt();
    FinalizeSkill();
}

void ActiveSkillBase::RegisterAnimatorEvents() {
    _animationEvents = _unit.Animator().AnimationEvent().Subscribe([this](std::string_view name) {
        try {
            AnimatorEventsListener(name);
        } catch (const std::exception& error) {
            FailWith(error);
        }
    });
}

void ActiveSkillBase::SkillComplete() {
    if (_status != SkillStatus::Running) {
        return;
    }
    // Set before the clean-up, so that a further SkillComplete or Interrupt made during it does
    // nothing.
    SetStatus(SkillStatus::Success);
    ReleaseUnit();
    OnSkillComplete();
    StopRoutine();
    _animationEvents.Reset();
}

void ActiveSkillBase::SetStatus(SkillStatus status) {
    _status = status;
    ++statusChanges;
    if (status == SkillStatus::Running) {
        _unit.Attributes().Apply(attr::UsingSkill);
    } else if (status != SkillStatus::Inactive) {
        // Inactive skips this: Reset has by then ended a running skill through Interrupt, which
        // removed the attribute.
        _unit.Attributes().Remove(attr::UsingSkill);
        // A unit that lost its last health during the skill dies as it ends.
        if (_unit.Health().Normalize() <= 0.0f) {
            _unit.DeathHandler().RequestDeath(false);
        }
    }
    _onSetStatus.Invoke(_status);
}

void ActiveSkillBase::StartCooldown() {
    // Set before the signal, so that listeners read the new cooldown. With startCooldownOnComplete
    // the signal goes out after an interrupt too.
    SetCooldown(CooldownDuration());
    _unit.Events().Fire(SkillLaunchResponseSignal::For(*this, SkillResponseType::SuccessUsage));
}

void ActiveSkillBase::SetCooldown(float seconds) {
    // Kept as a point in time, so nothing has to count it down: 4 s set at 10.0 gives 14.0.
    _nextUsageTime = Time::Now() + seconds;
}

void ActiveSkillBase::RunSkillRoutine(Routine routine) {
    _skillCoroutine.Start(InterruptOnError(std::move(routine)));
}

Routine ActiveSkillBase::InterruptOnError(Routine routine) {
    try {
        co_await std::move(routine);
    } catch (const std::exception& error) {
        FailWith(error);
    }
}

Routine ActiveSkillBase::StartTrigger(AnimatorTriggerInfo trigger) {
    co_await Seconds(_unit.Animator().SetTrigger(trigger));
}

// Built at the first call and kept. Without a searchConfig a MockUnitSearcher takes its place, so
// that callers get an object to ask in either case.
IUnitSearcher& ActiveSkillBase::Searcher() {
    if (!_unitSearcher && _model.searchConfig) {
        _unitSearcher = std::make_unique<UnitSearcher>(
            _unit, *_model.searchConfig, _configProviderService.Require<TargetsSearchConfig>());
    } else if (!_unitSearcher) {
        _unitSearcher = std::make_unique<MockUnitSearcher>();
    }
    return *_unitSearcher;
}

bool ActiveSkillBase::IsTargetsFound() {
    if (!RefreshFoundTargets()) {
        return false;
    }
    // An empty list gets here only if the configured count accepts zero. With targets, a false
    // allowUnitsInSearchArea makes their very presence the obstacle.
    return _foundTargets.empty() ? Searcher().AvailableWithoutTargets()
                                 : _model.searchConfig->allowUnitsInSearchArea;
}

// Searches anew, which replaces _foundTargets when the count is accepted.
bool ActiveSkillBase::IsTargetCorrect(Handle<IUnit> unit) {
    return IsTargetsFound() && std::ranges::find(_foundTargets, unit) != _foundTargets.end();
}

Handle<IUnit> ActiveSkillBase::FirstFoundTarget() const {
    return _foundTargets.empty() ? nullptr : _foundTargets.front();
}

void ActiveSkillBase::TryInitTarget(Handle<IUnit> target) {
    if (target) {
        _target = std::make_shared<UnitSkillTarget>(target);
    } else {
        // Keeps _target non-null for a skill used without a target.
        _target = std::make_shared<EmptySkillTarget>(_owner);
    }
}

bool ActiveSkillBase::HasDeadUnits(const UnitList& units) {
    return std::ranges::any_of(
        units, [](Handle<IUnit> unit) { return unit && unit->Health().Normalize() <= 0.0f; });
}

void ActiveSkillBase::CheckIsTargetDead(const UnitList& hitUnits) {
    if (HasDeadUnits(hitUnits)) {
        TargetUnitDead();
    }
}

void ActiveSkillBase::SpendAttackPower() {
    const int cost = _unit.State().AttackPowerForUltimate();
    // requiredEnergy only decides whether the skill pays; the amount is the unit's own. With a
    // requiredEnergy of 1 and a cost of 100, 100 is spent.
    if (_model.searchConfig && _model.searchConfig->requiredEnergy > 0.0f && cost > 0) {
        _unit.State().SpendAttackPower(static_cast<float>(cost));
    }
}

// A false answer leaves the former _foundTargets in place, which is why Use clears them itself.
bool ActiveSkillBase::RefreshFoundTargets() {
    if (!_model.searchConfig) {
        return false;
    }
    UnitList units = Searcher().GetUnits();
    if (!_model.searchConfig->AcceptsCount(units.size())) {
        return false;
    }
    _foundTargets = std::move(units);
    return true;
}

void ActiveSkillBase::ReleaseUnit() {
    UnitUtils::ResetSkinLookDirection(_owner);
    _foundTargets.clear();
    if (_model.startCooldownOnComplete) {
        StartCooldown();
    }
    if (_model.allowRun) {
        _unit.Attributes().TryRemove(attr::ForceMoving);
    }
}

void ActiveSkillBase::FailWith(const std::exception& error) {
    LogFailure(error);
    // Does nothing if the skill has ended already, leaving just the log entry.
    Interrupt();
}

void ActiveSkillBase::LogFailure(const std::exception& error) const {
    // A target may be destroyed at any moment; that is the end of the skill, not a fault in it.
    const bool lostTarget = dynamic_cast<const DeadHandleError*>(&error) != nullptr;
    Log::Write(lostTarget ? LogLevel::Warning : LogLevel::Error,
               fmt::format("{} (in the skill {})", error.what(), Key()));
}

KORVATH_DESCRIBE(ActiveSkillModel) {
    type.Field("skillFamily", &Self::skillFamily)
        .Field("cooldown", &Self::cooldown)
        .Field("startCooldownOnComplete", &Self::startCooldownOnComplete)
        .Field("breakPriority", &Self::breakPriority)
        .Field("useButtonTrigger", &Self::useButtonTrigger)
        .Field("allowRun", &Self::allowRun)
        .Field("isRange", &Self::isRange)
        .Field("usageRange", &Self::usageRange)
        .Field("searchConfig", &Self::searchConfig);
}

} // namespace korvath
