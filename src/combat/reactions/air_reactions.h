#pragma once

#include "combat/reactions/unit_reaction_base.h"
#include "units/contracts/feedback_settings.h"

namespace korvath {

// Reactions that move a unit up or down outside the knock-down chain.

struct LaunchUpReactionData;
struct GravityLandReactionData;
struct TweenedLandReactionData;
struct TweenFallDownReactionData;
struct SetGravityReactionData;

/// Lifts the unit along a curve for as long as its clip plays, and leaves it in the air.
class LaunchUpReaction final : public UnitReaction<LaunchUpReactionData> {
public:
    using UnitReaction::UnitReaction;

private:
    void Start() override;
    void OnComplete() override { OnInterrupt(); }
    void OnInterrupt() override;
    Routine Launch();
};

struct LaunchUpReactionData final : ReactionDataFor<LaunchUpReactionData, LaunchUpReaction> {
    AnimatorTriggerInfo hitInfo;
    AnimatedCurveData heightCurveData; ///< Metres above the start, over the clip's normalised time.
};

/// Lets an airborne unit fall until it lands on its feet.
class GravityLandReaction final : public UnitReaction<GravityLandReactionData> {
public:
    using UnitReaction::UnitReaction;

private:
    void Start() override;
    void OnComplete() override;
    void OnInterrupt() override;
    Routine Fall();

    bool _isFalling = false;
};

struct GravityLandReactionData final
    : ReactionDataFor<GravityLandReactionData, GravityLandReaction> {};

/// Lowers the unit to the floor in exactly the length of its clip.
class TweenedLandReaction final : public UnitReaction<TweenedLandReactionData> {
public:
    using UnitReaction::UnitReaction;

private:
    void Start() override;
    void OnComplete() override;
    void OnInterrupt() override;
    Routine Land(float duration);
};

struct TweenedLandReactionData : ReactionDataFor<TweenedLandReactionData, TweenedLandReaction> {
    AnimatorTriggerInfo fallAnimation;

    TweenedLandReactionData() = default;
    explicit TweenedLandReactionData(AnimatorTriggerInfo fall) : fallAnimation(std::move(fall)) {}
};

/// Lowers the unit to the floor in a given time, through other units.
class TweenFallDownReaction final : public UnitReaction<TweenFallDownReactionData> {
public:
    using UnitReaction::UnitReaction;

private:
    void Start() override;
    void OnComplete() override { OnInterrupt(); }
    void OnInterrupt() override;
    Routine Fall(float floorHeight);
};

struct TweenFallDownReactionData final
    : ReactionDataFor<TweenFallDownReactionData, TweenFallDownReaction, TweenedLandReactionData> {
    float fallDuration = 0.0f;

    TweenFallDownReactionData() = default;
    TweenFallDownReactionData(AnimatorTriggerInfo fall, float duration) : fallDuration(duration) {
        fallAnimation = std::move(fall);
    }
};

class SetGravityReaction final : public UnitReaction<SetGravityReactionData> {
public:
    using UnitReaction::UnitReaction;

private:
    void Start() override { Complete(); }
    void OnComplete() override;
    void OnInterrupt() override;
};

struct SetGravityReactionData final : ReactionDataFor<SetGravityReactionData, SetGravityReaction> {
    bool gravity = false;
};

} // namespace korvath
