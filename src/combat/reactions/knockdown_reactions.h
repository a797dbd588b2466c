#pragma once

#include "combat/reactions/unit_reaction_base.h"
#include "units/contracts/damage_object.h"

#include <optional>

namespace korvath {

// The chain that throws a unit down and gets it up again: knock-down, fall-down, ground hit and
// stand-up. Each link starts the next as it completes, dropping anything that was queued. A dying
// unit stays alive through the chain, and dies lying down at its end.

struct KnockdownReactionData;
struct FallDownReactionData;
struct GroundHitReactionData;
struct StandUpReactionData;
struct HitAndStandUpReactionData;

/// Launches the unit up and backwards, as far as the top of its arc.
class KnockdownReaction final : public UnitReaction<KnockdownReactionData> {
public:
    using UnitReaction::UnitReaction;
    bool HasDeathValidator() const override { return true; }

private:
    void Start() override;
    void OnComplete() override;
    void OnInterrupt() override;
    Routine FlyUp(int animationIndex);
    Vec3 LaunchVelocity() const;
};

struct KnockdownReactionData final : ReactionDataFor<KnockdownReactionData, KnockdownReaction> {};

class FallDownReaction final : public UnitReaction<FallDownReactionData> {
public:
    using UnitReaction::UnitReaction;
    bool HasDeathValidator() const override { return true; }

private:
    void Start() override { _routine.Start(Fall()); }
    void OnComplete() override;
    void OnInterrupt() override;
    Routine Fall();
};

struct FallDownReactionData final : ReactionDataFor<FallDownReactionData, FallDownReaction> {};

/// The impact, and the time spent lying.
class GroundHitReaction final : public UnitReaction<GroundHitReactionData> {
public:
    using UnitReaction::UnitReaction;
    bool HasDeathValidator() const override { return true; }

private:
    void Start() override;
    void OnComplete() override;
    void OnInterrupt() override;
    Routine HitGround(int animationIndex);
};

struct GroundHitReactionData final : ReactionDataFor<GroundHitReactionData, GroundHitReaction> {
    /// Used only when it names "KnockDown_End"; otherwise the last hit chooses the clip.
    AnimatorTriggerInfo KnockDownAnimation;
    /// Dealt to the unit on impact. Its reactions then replace the rest of the chain.
    std::optional<DamageObject> GroundHitDamage;

    GroundHitReactionData() = default;
    explicit GroundHitReactionData(DamageObject damageObject)
        : GroundHitDamage(std::move(damageObject)) {}
};

class StandUpReaction final : public UnitReaction<StandUpReactionData> {
public:
    using UnitReaction::UnitReaction;
    bool HasDeathValidator() const override { return true; }

private:
    void Start() override;
    void OnComplete() override { OnInterrupt(); }
    void OnInterrupt() override;
    Routine StandUp();
    bool DieIfDying();
};

struct StandUpReactionData final : ReactionDataFor<StandUpReactionData, StandUpReaction> {
    int standUpIndex = 0;
    float standUpDelay = 0.0f; ///< Seconds spent lying first.

    StandUpReactionData() = default;
    explicit StandUpReactionData(int standUpIndex) : standUpIndex(standUpIndex) {}
};

/// A hit whose clip ends on the ground.
class HitAndStandUpReaction final : public UnitReaction<HitAndStandUpReactionData> {
public:
    using UnitReaction::UnitReaction;
    bool HasDeathValidator() const override { return true; }

private:
    void Start() override;
    void OnComplete() override;
    void OnInterrupt() override;
};

struct HitAndStandUpReactionData final
    : ReactionDataFor<HitAndStandUpReactionData, HitAndStandUpReaction> {
    float recoveryDuration = 0.0f; ///< Seconds; at 0, the length of the clip.
    int hitIndex = 0;
};

} // namespace korvath
