/*
 * Holds three passive effects: attributes granted while the skill is active, attributes that arm a
 * counter reaction, and replaced behaviour settings for a unit with a brain. Each model builds its
 * skill, which acts through the enable, refresh and disable hooks of the base class. The counter
 * skill also follows two unit signals: hits taken add up as attempts and arm or disarm the unit,
 * and the start of a matching reaction spends the attempts and may begin a cooldown.
 */
#include "combat/counter_reactions/counter_reactions.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "skills/passive/abstract_passive_skill.h"
#include "units/contracts/damage_object.h"
#include "units/contracts/unit_brain.h"
#include "units/unit_events.h"

namespace korvath {
namespace {

// Passive skills that change the rules a unit plays by: its attributes, its counters, its thinking.

void ForEach(const std::vector<UnitAttribute>& attributes, IUnit& unit,
             void (IUnitAttributesState::*change)(UnitAttribute)) {
    // The change is a pointer to a member function, so one loop serves applying and removing
    // alike. An empty list does nothing.
    for (const UnitAttribute attribute : attributes) {
        (unit.Attributes().*change)(attribute);
    }
}

struct AddAttributesModel final : PassiveSkillModel {
    std::vector<UnitAttribute> attributes;

    Owned<IPassiveSkill> CreateSkill(Container& container) const override;
};

class AddAttributesPassiveSkill final : public AbstractPassiveSkill<AddAttributesModel> {
public:
    using AbstractPassiveSkill::AbstractPassiveSkill;

private:
    void EnableOnUnit() override {
        ForEach(_model.attributes, _unit, &IUnitAttributesState::TryApply);
    }
    // Enabling has no step besides applying the list, so a repeated activation can simply run it
    // again to put back attributes that were lost.
    void RefreshOnUnit() override { EnableOnUnit(); }
    void DisableOnUnit() override {
        ForEach(_model.attributes, _unit, &IUnitAttributesState::TryRemove);
    }
};

Owned<IPassiveSkill> AddAttributesModel::CreateSkill(Container& container) const {
    return CreatePassiveSkill<AddAttributesPassiveSkill>(*this, container);
}

struct CounterReactionPassiveSkillModel final : PassiveSkillModel {
    CounterReactionType ReactionType;
    std::vector<UnitAttribute> InstantAttributes;    ///< Held while the skill is active.
    std::vector<UnitAttribute> TemporarryAttributes; ///< Held while a counter may be launched.
    CounterReactionLaunchCondition ConditionToTrigger;
    int priority = 0; ///< Hits above this priority do not count.
    // How long arming is refused once enough launches have been made, on the clock of Time::Now.
    float cooldown = 0.0f;
    // Launches let through before the cooldown begins; 1 begins it at each launch.
    int launchesForCooldown = 1;
    int launchesLimit = 0;                 ///< For the skill's whole life; 0 for no limit.
    int attemptsQuantityForLaunch = 0;     ///< Hits that must be taken first.
    float resetLaunchAttemptsDelay = 0.0f; ///< A pause this long forgets them; 0 for never.

    Owned<IPassiveSkill> CreateSkill(Container& container) const override;
};

/// Arms a counter reaction by giving the unit the attributes that the game's counter rule asks for.
class CounterReactionPassiveSkill final
    : public AbstractPassiveSkill<CounterReactionPassiveSkillModel> {
public:
    using AbstractPassiveSkill::AbstractPassiveSkill;

private:
    void EnableOnUnit() override {
        _subscriptions += _unit.Events().Subscribe<StartCounterReactionSignal>(
            [this](const StartCounterReactionSignal& signal) { OnCounterReactionStart(signal); });
        _subscriptions += _unit.Events().Subscribe<TakeDamageSignal>(
            [this](const TakeDamageSignal& signal) { OnTakeDamage(signal.Damage); });
        ForEach(_model.InstantAttributes, _unit, &IUnitAttributesState::Apply);
    }

    void RefreshOnUnit() override {
        ForEach(_model.InstantAttributes, _unit, &IUnitAttributesState::TryApply);
    }

    void DisableOnUnit() override {
        // The unit may still be armed when the skill ends, and the subscriptions are already gone
        // by now, so no later hit would take the temporary attributes off.
        SetArmed(false);
        ForEach(_model.InstantAttributes, _unit, &IUnitAttributesState::Remove);
    }

    void SetArmed(bool armed) {
        ForEach(_model.TemporarryAttributes, _unit,
                armed ? &IUnitAttributesState::TryApply : &IUnitAttributesState::TryRemove);
    }

    bool CanEnableCounterReaction() const {
        // A limit of 0 leaves this false. With a limit of 3, the third launch makes it true for
        // good, because the total is never set back.
        const bool isReachLaunchesLimit =
            _model.launchesLimit > 0 && _totalLaunches >= _model.launchesLimit;
        return Time::Now() >= _availableToLaunchTime && !isReachLaunchesLimit &&
               _launchAttemptsCount >= _model.attemptsQuantityForLaunch;
    }

    void OnTakeDamage(const DamageObject& damage) {
        const bool qualifies = damage.TemporaryData.Priority <= _model.priority &&
                               _model.ConditionToTrigger.CanRun(_unit, damage.data.Attributes);
        // Decided before this hit is counted: when 2 attempts are required, the first two hits
        // find 0 and 1 and leave the unit disarmed, and the third arms it. A hit that does not
        // qualify disarms the unit and is not counted.
        SetArmed(qualifies && CanEnableCounterReaction());
        if (!qualifies) {
            return;
        }
        // With a delay of 2, a hit at time 10 after one at 7.5 clears the count and then becomes
        // attempt number one.
        if (_model.resetLaunchAttemptsDelay > 0.0f &&
            Time::Now() >= _lastLaunchAttemptTime + _model.resetLaunchAttemptsDelay) {
            _launchAttemptsCount = 0;
        }
        _lastLaunchAttemptTime = Time::Now();
        ++_launchAttemptsCount;
    }

    void OnCounterReactionStart(const StartCounterReactionSignal& signal) {
        // The unit may start reactions of other types; those spend no attempts and count towards
        // no limit.
        if (signal.ReactionType != _model.ReactionType) {
            return;
        }
        // The required hits must be taken afresh before the unit can be armed again.
        _launchAttemptsCount = 0;
        ++_totalLaunches;
        // With 2 launches for a cooldown of 5, the first launch only counts, and a second at time
        // 20 blocks arming until 25.
        if (++_launchesQuantity >= _model.launchesForCooldown) {
            _launchesQuantity = 0;
            _availableToLaunchTime = Time::Now() + _model.cooldown;
        }
    }

    // None of these is reset on enabling or disabling, so a skill that is activated again keeps
    // its attempts, its running cooldown and its total.
    int _launchesQuantity = 0;
    int _totalLaunches = 0;
    int _launchAttemptsCount = 0;
    double _availableToLaunchTime = 0.0;
    double _lastLaunchAttemptTime = 0.0;
};

Owned<IPassiveSkill> CounterReactionPassiveSkillModel::CreateSkill(Container& container) const {
    return CreatePassiveSkill<CounterReactionPassiveSkill>(*this, container);
}

struct OverrideBehaviourPassiveSkillModel final : PassiveSkillModel {
    AssetRef<IUnitBehaviourSettings> behaviour;

    Owned<IPassiveSkill> CreateSkill(Container& container) const override;
};

/// Replaces an enemy's behaviour settings. It does nothing to the hero.
class OverrideBehaviourPassiveSkill final
    : public AbstractPassiveSkill<OverrideBehaviourPassiveSkillModel> {
public:
    using AbstractPassiveSkill::AbstractPassiveSkill;

private:
    void EnableOnUnit() override {
        if (_enemy) {
            // Read before the update replaces it. Only a pointer is kept, so the old settings must
            // stay alive until the skill is disabled.
            _cachedBehaviour = _enemy->Behaviour();
            _enemy->UpdateBehaviour(*_model.behaviour);
        }
    }

    void DisableOnUnit() override {
        // When the brain had no settings before, there is nothing to go back to and the
        // replacement stays.
        if (_enemy && _cachedBehaviour != nullptr) {
            _enemy->UpdateBehaviour(*_cachedBehaviour);
        }
    }

    // Looked up once, as the skill is built. Without a brain the handle is null and both hooks do
    // nothing, and a brain that is added later goes unnoticed.
    Handle<IUnitBrain> _enemy = _unit.Transform().Get<IUnitBrain>();
    const IUnitBehaviourSettings* _cachedBehaviour = nullptr;
};

Owned<IPassiveSkill> OverrideBehaviourPassiveSkillModel::CreateSkill(Container& container) const {
    return CreatePassiveSkill<OverrideBehaviourPassiveSkill>(*this, container);
}

} // namespace

KORVATH_DESCRIBE(AddAttributesModel) {
    type.Field("attributes", &Self::attributes);
}

KORVATH_DESCRIBE(CounterReactionPassiveSkillModel) {
    type.Field("ReactionType", &Self::ReactionType)
        .Field("InstantAttributes", &Self::InstantAttributes)
        .Field("TemporarryAttributes", &Self::TemporarryAttributes)
        .Field("ConditionToTrigger", &Self::ConditionToTrigger)
        .Field("priority", &Self::priority)
        .Field("cooldown", &Self::cooldown)
        .Field("launchesForCooldown", &Self::launchesForCooldown)
        .Field("launchesLimit", &Self::launchesLimit)
        .Field("attemptsQuantityForLaunch", &Self::attemptsQuantityForLaunch)
        .Field("resetLaunchAttemptsDelay", &Self::resetLaunchAttemptsDelay);
}

KORVATH_DESCRIBE(OverrideBehaviourPassiveSkillModel) {
    type.Field("behaviour", &Self::behaviour);
}

} // namespace korvath
