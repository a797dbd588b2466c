/*
 * Runs a skill by walking its own copy of a graph. Variables carry the unit, targets, button and
 * stick into the graph, and the skill completes when the walk ends. Interrupt stops that walk and
 * starts the graph's interrupt branch in a second coroutine. _isInterrupting is true from then
 * until OnInterrupt tidies up and sets the Failed status.
 */
#include "skills/graph/context_based_skill.h"

#include "engine/reflection/describe.h"
#include "metagame/configuration/game_features_configuration.h"
#include "skills/graph/skill_context_utility.h"
#include "units/unit_events.h"
#include "units/unit_utils.h"

namespace korvath {

using namespace SkillContextUtility;

Owned<IActiveSkill> ContextBasedSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<ContextBasedSkill>(*this, unit, container);
}

// The graph is copied so that units sharing a model do not share variables or progress. The
// variables set here keep for the skill's lifetime, and those that belong to one use are set in
// InitSharedVariables.
ContextBasedSkill::ContextBasedSkill(IUnit& unit, const ContextBasedSkillModel& model,
                                     IGameFeaturesConfiguration& featuresConfiguration,
                                     IConfigProviderService& configProviderService)
    : AbstractActiveSkill(unit, model, configProviderService),
      _context(model.context->Copy<SkillContext>()) {
    _context->Build(*this);
    _subscriptions += unit.Events().Subscribe<StickInputSignal>(
        [this](const StickInputSignal& signal) { ListenInput(signal.Direction); });
    _subscriptions +=
        _context->OnParallelTaskFailed().Subscribe([this](const std::exception& error) {
            LogFailure(error);
            // A task that fails during the interrupt branch is only logged, as interrupting again
            // would start the branch over.
            if (!_isInterrupting) {
                Interrupt();
            }
        });
    SetVariable(UnitVariableKey, Value(Owner()));
    SetVariable(UsageRangeVariableKey, Value(model.usageRange));
    SetVariable(AutoMoveToEnemyKey, featuresConfiguration.IsAutoMoveToEnemyEnabled());
}

ContextBasedSkill::~ContextBasedSkill() {
    // The owner handle is tested before _unit is touched, since the unit may already be gone.
    if (Owner() && !_unit.Transform().IsBeingDestroyed()) {
        FinishInterruptAtOnce();
    }
}

void ContextBasedSkill::Interrupt() {
    if (Status() != SkillStatus::Running) {
        return;
    }
    if (_data.startCooldownOnComplete) {
        StartCooldown();
    }
    if (_data.allowRun) {
        _unit.Attributes().TryRemove(attr::ForceMoving);
    }
    // The normal walk is stopped first, so that it and the interrupt branch do not run over the
    // same graph together.
    StopRoutine();
    // Set before Start: a branch that never waits could reach OnInterrupt inside that call, and a
    // flag set afterwards would stay true.
    _isInterrupting = true;
    _coroutineInterrupt.Start(InterruptSequence());
    // A unit that is being destroyed has no further frame in which to tidy up.
    if (_unit.Transform().IsBeingDestroyed()) {
        FinishInterruptAtOnce();
    }
}

// The button only reaches the graph as a variable. The skill itself always answers false.
bool ContextBasedSkill::TryContinue(ButtonState btnState) {
    SetVariable(SkillButtonVariableKey, btnState);
    return false;
}

void ContextBasedSkill::OnUse() {
    SpendAttackPower();
    RegisterAnimatorEvents();
    InitSharedVariables();
    // Taken first, as a graph that never waits has forgotten its targets by the time it returns.
    TryInitTarget(FirstFoundTarget());
    // Comes last, because the graph may read the variables and receive animator events from its
    // first step.
    StartSkillSequence();
}

void ContextBasedSkill::OnSkillComplete() {
    SetVariable(SkillButtonVariableKey, ButtonState::None);
    UnregisterAnimatorEvents();
}

void ContextBasedSkill::OnInterrupt() {
    _isInterrupting = false;
    SetVariable(SkillButtonVariableKey, ButtonState::None);
    ForgetFoundTargets();
    UnitUtils::ResetSkinLookDirection(Owner());
    UnregisterAnimatorEvents();
    SetStatus(SkillStatus::Failed);
}

Routine ContextBasedSkill::SkillSequence() {
    co_await _context->OnUpdate();
    // An interrupt during the walk already owns the ending, so completing here as well would end
    // the skill twice.
    if (_isInterrupting) {
        co_return;
    }
    // The walk lets go of a target that is destroyed under it, before a node reads it.
    if (_context->LostAUnit()) {
        // Losing a unit counts as an interruption, so the interrupt branch still runs and the
        // status becomes Failed.
        Interrupt();
    } else {
        SkillComplete();
    }
}

void ContextBasedSkill::AnimatorEventsListener(std::string_view eventName) {
    _context->HandleAnimatorEvent(eventName);
}

void ContextBasedSkill::SetVariable(std::string_view key, const Value& value) {
    // A graph need not declare every variable, and one that it lacks is skipped.
    if (SharedVariable* variable = _context->GetVariable(key)) {
        variable->SetValue(value);
    }
}

void ContextBasedSkill::InitSharedVariables() {
    SetVariable(SkillButtonVariableKey, _data.useButtonTrigger);
    SetVariable(EnemyTargetsKey, Value(FoundTargets()));
    SetVariable(JoystickKey, Value(joystick));
}

void ContextBasedSkill::ListenInput(Vec2 direction) {
    // Remembered as well as passed on, so that InitSharedVariables can give the next use the
    // latest direction.
    joystick = direction;
    SetVariable(JoystickKey, Value(joystick));
}

Routine ContextBasedSkill::InterruptSequence() {
    try {
        co_await _context->OnInterrupt();
    } catch (const std::exception& error) {
        // A failing branch is logged and its parallel tasks are stopped. OnInterrupt stands
        // outside the try, so the skill still leaves the Running status.
        LogFailure(error);
        _context->StopParallelTasks();
    }
    OnInterrupt();
}

void ContextBasedSkill::FinishInterruptAtOnce() {
    // Makes the call harmless before every use and on destruction when no interrupt is under way.
    if (!_isInterrupting) {
        return;
    }
    // Stopped first, so that the coroutine cannot resume and call OnInterrupt a second time.
    _coroutineInterrupt.Stop();
    try {
        _context->FinishInterruptAtOnce();
    } catch (const std::exception& error) {
        LogFailure(error);
    }
    OnInterrupt();
}

KORVATH_DESCRIBE(ContextBasedSkillModel) {
    type.Field("context", &Self::context).Validate([](Self& self) {
        // Caught when the data is read, because the skill's constructor copies the graph without
        // testing for null.
        if (!self.context) {
            throw std::invalid_argument("the skill has no graph in \"context\"");
        }
    });
}

} // namespace korvath
