#pragma once

#include "combat/reactions/unit_reaction_base.h"
#include "units/health/death_handler.h"

namespace korvath {

struct DamageObject;
struct HitReactionData;
struct CheckDeathReactionData;
struct WaitForSecondsReactionData;

/// The ordinary flinch.
class HitReaction final : public UnitReaction<HitReactionData> {
public:
    using UnitReaction::UnitReaction;
    bool HasDeathValidator() const override;

private:
    void Start() override;
    void OnComplete() override;
    void OnInterrupt() override;
    Routine PushAwayFrom(Handle<IUnit> attacker, float duration);
};

struct HitReactionData final : ReactionDataFor<HitReactionData, HitReaction> {
    int hitIndex = 0;
    bool disableControlDistance = true; ///< When false, an enemy slides away from its attacker.
    bool blockDeath = false;            ///< Leaves a dying unit for a later reaction to end.

    HitReactionData() = default;
    explicit HitReactionData(const DamageObject& damage);
};

/// Kills a dying unit, once the skill that dealt the last hit has ended.
class CheckDeathReaction final : public UnitReaction<CheckDeathReactionData> {
public:
    explicit CheckDeathReaction(IUnit& unit) : UnitReaction(unit), _deathListener(unit) {}
    bool HasDeathValidator() const override { return true; }

private:
    void Start() override;
    void OnInterrupt() override { _deathListener.Clear(); }
    Routine KillAfterDelay();

    /// Goes on waiting after the reaction has completed, or the unit would stay dying for ever.
    UnitDeathListener _deathListener;
};

struct CheckDeathReactionData final : ReactionDataFor<CheckDeathReactionData, CheckDeathReaction> {
    float checkDelay = 0.3f; ///< Seconds to wait while the killing skill still runs.
};

/// A pause in a sequence.
class WaitForSecondsReaction final : public UnitReaction<WaitForSecondsReactionData> {
public:
    using UnitReaction::UnitReaction;

private:
    void Start() override;
};

struct WaitForSecondsReactionData final
    : ReactionDataFor<WaitForSecondsReactionData, WaitForSecondsReaction> {
    float Duration = 0.0f;
};

} // namespace korvath
