// Life cycle, parameters, triggers and the special idle.

#include "presentation/animator/abstract_unit_animator.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "presentation/animator/unit_animator_preset.h"
#include "presentation/animator/unit_animator_utility.h"
#include "presentation/animator/unit_ik.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/weapons_manager.h"
#include "units/unit_events.h"
#include "utility/random/random_utility.h"

namespace korvath {
namespace names = UnitAnimatorUtility;
namespace {

// A negative index asks for a random one of `choices`. Zero or more is used as it is and is not
// checked against the list, so TakeHit(3) uses 3 even if the preset does not list it.
int IndexOrAnyOf(int index, const std::vector<int>& choices) {
    return index >= 0 ? index : RandomUtility::GetRandom(choices);
}

// Left and right share 1, so this number does not tell the animator which hand is armed. Two hands
// give 2 and every other value gives 0.
int WeaponIndexOf(WeaponEquipType hands) {
    if (hands == WeaponEquipType::Left || hands == WeaponEquipType::Right) {
        return 1;
    }
    return hands == WeaponEquipType::TwoHanded ? 2 : 0;
}

// The order of the tests matters: active skills are asked for only once the combat manager is
// built.
bool IsUsingSkill(const IUnit& unit) {
    return unit.CombatManager().IsBuilt() && unit.CombatManager().ActiveSkills().HasActive();
}

// The parameters that are read and written for every figure in every frame, hashed once.
constexpr ParameterId movementSpeed = names::MovementSpeedKey;
constexpr ParameterId movementSpeedCorrector = names::MovementSpeedCorrector;
constexpr ParameterId isClimbing = names::IsClimbing;
constexpr ParameterId climbSpeed = names::ClimbSpeed;
constexpr ParameterId moveForward = names::MoveForward;
constexpr ParameterId moveSide = names::MoveSideName;

} // namespace

AbstractUnitAnimator::AbstractUnitAnimator() : preset(UnitAnimatorPreset::Instance()) {}

AbstractUnitAnimator::~AbstractUnitAnimator() = default;

// `_unit` stays null when no unit is found, which is why the code below tests it before using it.
void AbstractUnitAnimator::OnCreate() {
    _unit = Object().GetInParent<IUnit>();
}

void AbstractUnitAnimator::OnStart() {
    SetStyles(_idle, _idleSpecial, _move, true);
}

void AbstractUnitAnimator::OnEnable() {
    // This starts the special idle's delay afresh, so time spent disabled does not count towards
    // it.
    HandleAction("unknown");
    StartSpecialIdleWatcher();
    CollectActiveRenderers();
    if (!_unit) {
        return;
    }
    // The subscriptions capture `this` and are held in `_whileEnabled`. OnDisable clears it, so
    // enabling again does not leave two handlers for one signal.
    _whileEnabled +=
        _unit->Events().Subscribe<TakeDamageSignal>([this](const TakeDamageSignal& hit) {
            // Only an interrupting hit counts as an action. Others leave a special idle playing
            // and its delay running.
            if (hit.IsInterrupt) {
                HandleAction("TakeHit");
            }
        });
    if (const auto weapons = _unit->Transform().Get<IWeaponsManager>()) {
        _whileEnabled +=
            weapons->ReplaceWeapon().Subscribe([this](auto&, auto&) { CollectActiveRenderers(); });
    }
    _whileEnabled +=
        _unit->Attributes().OnAttributesChanged().Subscribe([this] { ShowAttributes(); });
    // The attributes as they stand are shown at once, without waiting for the first change.
    ShowAttributes();
}

void AbstractUnitAnimator::OnDisable() {
    _whileEnabled.Clear();
    _specialIdleWatcher.Stop();
}

// The lookup is kept in `_animator` and repeated only while that handle is empty. Until the
// animator is initialized this gives null, so parameter writes are dropped without a message and
// reads give 0.
Animator* AbstractUnitAnimator::Anim() const {
    if (!_animator) {
        _animator = Object().Get<Animator>();
    }
    return _animator && _animator->IsInitialized() ? _animator.Get() : nullptr;
}

// Unlike Anim(), this is true for an animator that is present but not yet initialized.
bool AbstractUnitAnimator::IsExist() const {
    if (Object().IsBeingDestroyed()) {
        return false;
    }
    // Asked for every enemy in every frame. Components are only added after the others, so the
    // one found stays the first for as long as it lives.
    if (!_animator) {
        _animator = Object().Get<Animator>();
    }
    return static_cast<bool>(_animator);
}

IUnitIK& AbstractUnitAnimator::IK() {
    return *Object().GetOrAdd<UnitIK>();
}

// Listeners hear of the event before the bone settings act on it. The two keys are tested
// separately, so a setting with the same key for both is enabled and then disabled.
void AbstractUnitAnimator::AnimatorEvent(std::string_view action) {
    _animationEvent.Invoke(action);
    for (const auto& setting : BoneSettings) {
        if (setting && setting->EnableKey() == action) {
            setting->Enable(*this);
        }
        if (setting && setting->DisableKey() == action) {
            setting->Disable(*this);
        }
    }
}

// A bool goes through the float path as 1 or 0, as SetIsClimbing also does.
void AbstractUnitAnimator::SetAnimatorBool(std::string_view parameter, bool value) {
    SetParameter(parameter, value ? 1.0f : 0.0f);
}

void AbstractUnitAnimator::SetAnimatorFloat(std::string_view parameter, float value) {
    SetParameter(parameter, value);
}

void AbstractUnitAnimator::SetAnimatorInt(std::string_view parameter, int value) {
    if (Animator* animator = Anim()) {
        animator->SetInt(parameter, value);
    }
}

float AbstractUnitAnimator::GetAnimatorFloat(std::string_view parameter) const {
    return Parameter(parameter);
}

// A result of 0 can mean a parameter at zero or no ready animator; callers cannot tell which.
float AbstractUnitAnimator::Parameter(ParameterId parameter) const {
    const Animator* animator = Anim();
    return animator ? animator->GetFloat(parameter) : 0.0f;
}

void AbstractUnitAnimator::SetParameter(ParameterId parameter, float value) {
    if (Animator* animator = Anim()) {
        animator->SetFloat(parameter, value);
    }
}

// The comparison is with the value the animator holds, not the last one asked for, so slow drift
// still gets through. With 1.0 held, 1.005 is skipped, but a later 1.015 differs by 0.015 and is
// written.
void AbstractUnitAnimator::SetIfChanged(ParameterId parameter, float value) {
    if (std::abs(value - Parameter(parameter)) > 0.01f) {
        SetParameter(parameter, value);
    }
}

float AbstractUnitAnimator::MovementSpeed() const {
    return Parameter(movementSpeed);
}

void AbstractUnitAnimator::SetMovementSpeed(float speed) {
    SetIfChanged(movementSpeed, speed);
}

float AbstractUnitAnimator::MovementSpeedCorrector() const {
    return Parameter(movementSpeedCorrector);
}

void AbstractUnitAnimator::SetMovementSpeedCorrector(float corrector) {
    SetIfChanged(movementSpeedCorrector, corrector);
}

bool AbstractUnitAnimator::IsClimbing() const {
    return Parameter(isClimbing) != 0.0f;
}

void AbstractUnitAnimator::SetIsClimbing(bool climbing) {
    SetParameter(isClimbing, climbing ? 1.0f : 0.0f);
}

// The x part is the same parameter as TurnSpeed(), so SetTurnSpeed also changes the direction read
// here.
Vec2 AbstractUnitAnimator::MovementDirection() const {
    return {TurnSpeed(), Parameter(moveForward)};
}

void AbstractUnitAnimator::SetMovementDirection(Vec2 direction) {
    SetTurnSpeed(direction.x);
    SetParameter(moveForward, direction.y);
}

float AbstractUnitAnimator::TurnSpeed() const {
    return Parameter(moveSide);
}

void AbstractUnitAnimator::SetTurnSpeed(float speed) {
    SetParameter(moveSide, speed);
}

float AbstractUnitAnimator::ClimbSpeed() const {
    return Parameter(climbSpeed);
}

void AbstractUnitAnimator::SetClimbSpeed(float speed) {
    SetIfChanged(climbSpeed, speed);
}

void AbstractUnitAnimator::SetStyles(int idle, int idleSpecial, int move, bool startTriggers) {
    _idle = idle;
    _idleSpecial = idleSpecial;
    _move = move;
    // The indices go in before the trigger is set, so the transition it starts finds the new
    // styles.
    SetAnimatorInt(names::IdleStyleTriggerIndex, idle);
    SetAnimatorInt(names::MoveStyleTrigger, move);
    // On an inactive object the two immediate updates are skipped, but the styles are still
    // remembered in the fields.
    Animator* animator = Object().IsActiveInHierarchy() ? Anim() : nullptr;
    if (animator) {
        // A trigger that is already waiting goes first, or the idle's would replace it.
        animator->Update(0.0f);
    }
    if (startTriggers) {
        ToggleTrigger(names::IdleStyleTrigger);
    }
    if (animator) {
        animator->Update(0.0f);
    }
    // The watcher ends by itself once both idles are equal, so new styles may need it started
    // again. If it is still running, this does nothing.
    StartSpecialIdleWatcher();
}

void AbstractUnitAnimator::SetWeaponType(WeaponEquipType hands, bool startTriggers) {
    SetAnimatorInt(names::setWeaponTriggerIndex, WeaponIndexOf(hands));
    if (startTriggers) {
        ToggleTrigger(names::setWeaponTrigger);
    }
}

// The component is looked up directly rather than through Anim(), so an animator that is not yet
// initialized can still be asked. An unknown clip is logged and gives 0, and a routine waiting on
// the result then waits zero seconds.
float AbstractUnitAnimator::GetDuration(std::string_view trigger, int index) const {
    const Handle<Animator> animator = Object().Get<Animator>();
    if (const ClipSummary* clip = animator ? animator->FindClip(trigger, index) : nullptr) {
        return clip->duration;
    }
    Log::Error("Trigger {0} {1} not inited in animator preset", trigger, index);
    return 0.0f;
}

// An index the trigger has is kept, and so is any index when no ids are known. Otherwise one is
// drawn from all but the last: with ids 1, 2 and 3, asking for 2 gives 2, while asking for 7 gives
// 1 or 2.
int AbstractUnitAnimator::GetValidIndex(std::string_view trigger, int index) const {
    const Animator* animator = Anim();
    const std::vector<int> ids =
        animator ? animator->Controller()->IdsOf(trigger) : std::vector<int>();
    if (ids.empty() || std::ranges::find(ids, index) != ids.end()) {
        return index;
    }
    // The last of several clips plays only when it is asked for.
    return ids[Random::Shared().Index(ids.size() - 1)];
}

// Clears a request still waiting, then sets the index before the trigger. The duration returned is
// that of the clip really chosen, which may not be the one asked for.
float AbstractUnitAnimator::SetTrigger(std::string_view trigger, int index) {
    ResetTrigger(trigger);
    const int valid = GetValidIndex(trigger, index);
    // The index parameter is named after its trigger, so a trigger "Jump" would need an int
    // parameter "JumpId".
    SetAnimatorInt(std::string(trigger) + "Id", valid);
    ToggleTrigger(trigger);
    return GetDuration(trigger, valid);
}

void AbstractUnitAnimator::ToggleTrigger(std::string_view triggerName) {
    if (Animator* animator = Anim()) {
        animator->SetTrigger(triggerName);
    }
}

void AbstractUnitAnimator::ResetTrigger(std::string_view triggerKey) {
    if (Animator* animator = Anim()) {
        animator->ResetTrigger(triggerKey);
    }
}

// The idle style trigger is not in this list, so a waiting change of idle survives the call.
void AbstractUnitAnimator::ResetAllTriggers() {
    for (const std::string_view trigger :
         {names::hitTrigger, names::defendTrigger, names::defendTransitionTrigger,
          names::evasionTrigger, names::deathTrigger, names::deathTrigger2, names::setWeaponTrigger,
          names::standUpTrigger, names::INTERRUPT_TRIGGER}) {
        ResetTrigger(trigger);
    }
}

// A dead unit is not brought back to idle. Without a unit the interrupt goes through.
void AbstractUnitAnimator::InterruptToIdle() {
    if (!_unit || !_unit->Has(attr::Dead)) {
        ToggleTrigger(names::INTERRUPT_TRIGGER);
    }
}

// The index is settled once and used for both the parameter and the duration, so the length
// returned belongs to the hit that was drawn.
float AbstractUnitAnimator::TakeHit(int index) {
    index = IndexOrAnyOf(index, preset->defaultHits);
    SetAnimatorInt(names::hitTriggerIndex, index);
    ToggleTrigger(names::hitTrigger);
    return GetDuration(names::hitTrigger, index);
}

// Returns the index used, so a caller that passed a negative one learns what was drawn.
int AbstractUnitAnimator::StandUp(int index) {
    index = IndexOrAnyOf(index, preset->defaultStandUp);
    ToggleTrigger(names::standUpTrigger);
    SetAnimatorInt(names::standUpTriggerIndex, index);
    return index;
}

// The trigger fires only on entering death, while the bool holds the state until a call with
// `enable` false clears it.
void AbstractUnitAnimator::Death(bool enable, int index) {
    if (enable) {
        ToggleTrigger(names::deathTrigger2);
    }
    SetAnimatorBool(names::deathTrigger, enable);
    SetAnimatorInt(names::deathTriggerIndex, IndexOrAnyOf(index, preset->defaultDeaths));
}

// Acts only when the state changes, so repeated calls with the same value neither restart the pose
// nor draw another index. The transition trigger fires on entering and on leaving, after the bool
// and the index are set.
void AbstractUnitAnimator::Defend(bool enable, int index) {
    if (const Animator* animator = Anim();
        animator && animator->GetBool(names::defendTrigger) != enable) {
        SetAnimatorBool(names::defendTrigger, enable);
        SetAnimatorInt(names::defendTriggerIndex, IndexOrAnyOf(index, preset->defaultDefends));
        ToggleTrigger(names::defendTransitionTrigger);
    }
}

void AbstractUnitAnimator::Evasion(int index) {
    ToggleTrigger(names::evasionTrigger);
    SetAnimatorInt(names::evasionTriggerIndex, IndexOrAnyOf(index, preset->defaultEvasions));
}

// Only draws an index and plays nothing. Passing the result to Evasion plays that one, whereas a
// negative index there would draw again.
int AbstractUnitAnimator::GetRandomEvasion() const {
    return RandomUtility::GetRandom(preset->defaultEvasions);
}

int AbstractUnitAnimator::GetRandomDefence() const {
    return RandomUtility::GetRandom(preset->defaultDefends);
}

// Every action puts off the next special idle. If one is playing, its routine is stopped before it
// can restore the normal idle, so the index is put back here.
void AbstractUnitAnimator::HandleAction(std::string_view /*actionName*/) {
    _lastActionTime = Time::Now();
    if (_specialIdle.IsRunning()) {
        _specialIdle.Stop();
        SetAnimatorInt(names::IdleStyleTriggerIndex, _idle);
    }
}

// Every status counts as an action, whatever the reaction.
void AbstractUnitAnimator::UnitReactionStateChanged(IUnitReaction& reaction, SkillStatus status) {
    HandleAction(fmt::format("{0}_SetStateTo_{1}", reaction.TypeName(), ToString(status)));
}

void AbstractUnitAnimator::StartSpecialIdleWatcher() {
    if (IsActiveAndEnabled() && !_specialIdleWatcher.IsRunning()) {
        _specialIdleWatcher = StartRoutine(WatchForSpecialIdle());
    }
}

// Runs while the two idles differ and reads them anew at each step, so SetStyles can end it by
// making them equal.
Routine AbstractUnitAnimator::WatchForSpecialIdle() {
    while (_idle != _idleSpecial) {
        co_await NextPhysicsStep();
        const bool isDue =
            Time::Now() >= _lastActionTime + switchToSpecialIdleDelay && !_specialIdle.IsRunning();
        // An empty condition in the preset means that the special idle is not restricted.
        const UnitConditionRef& condition = preset->CanStartIdleAnimation;
        if (isDue && _unit && (!condition || condition.condition->IsPassed(*_unit))) {
            // Playing is a routine of its own, so HandleAction can stop it while this loop keeps
            // watching.
            _specialIdle = StartRoutine(PlaySpecialIdle());
            // Setting the time ahead lengthens the next wait. With a delay of 10 and a duration of
            // 5, an idle started at 30 moves this to 35 and the next is due at 45; an action at 32
            // makes that 42.
            _lastActionTime = Time::Now() + inSpecialIdleDuration;
        }
    }
}

// Needs a unit, which the watcher has tested before starting it.
Routine AbstractUnitAnimator::PlaySpecialIdle() {
    co_await Seconds(SetTrigger(names::IdleStyleTrigger, _idleSpecial));
    // During a skill only the index is restored, without the trigger, so the return to idle does
    // not cut into the skill's animation.
    if (IsUsingSkill(*_unit)) {
        SetAnimatorInt(names::IdleStyleTriggerIndex, _idle);
    } else {
        SetTrigger(names::IdleStyleTrigger, _idle);
    }
}

// The first entry is the clip the controller is overridden by, and an unknown index falls back to
// it. With "A" at 0 and "B" at 2, asking for 2 puts B in A's place, and asking for 9 puts A back.
void AbstractUnitAnimator::SetIdleClip(int newIdle) {
    Animator* animator = Anim();
    if (!animator || !idleAnimationsList || idleAnimationsList->idles.empty()) {
        return;
    }
    const std::vector<IdleAnimations>& idles = idleAnimationsList->idles;
    const std::string& original = idles.front().clip;
    const auto chosen = std::ranges::find(idles, newIdle, &IdleAnimations::index);
    const std::string& clip = chosen == idles.end() ? original : chosen->clip;
    // An empty name means that no override was made yet, so the first clip counts as current. An
    // unchanged clip does not switch the controller.
    if (clip != (_currentClipName.empty() ? original : _currentClipName)) {
        names::SwitchAnimatorController(*animator,
                                        animator->Controller()->WithOverride(original, clip));
        _currentClipName = clip;
    }
}

void AbstractUnitAnimator::ApplyUnitAttribute(std::string_view attributeName) {
    if (_unit) {
        _unit->Attributes().TryApply(UnitAttribute::Named(attributeName));
    }
}

void AbstractUnitAnimator::RemoveUnitAttribute(std::string_view attributeName) {
    if (_unit) {
        _unit->Attributes().TryRemove(UnitAttribute::Named(attributeName));
    }
}

} // namespace korvath
