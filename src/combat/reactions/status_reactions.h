#pragma once

#include "combat/reactions/unit_reaction_base.h"
#include "engine/core/color.h"
#include "units/contracts/unit_animator.h"

namespace korvath {

// Reactions that take a unit out of the fight, or mark it, without moving it.

struct WebDisableReactionData;
struct StunnReactionData;
struct PoisonHitReactionData;

/// Wraps the unit in web. It ends every other reaction, so nothing can be queued behind it.
class WebDisableReaction final : public UnitReaction<WebDisableReactionData> {
public:
    using UnitReaction::UnitReaction;

private:
    void PreStart() override;
    void Start() override { _routine.Start(StayWrapped()); }
    void OnComplete() override;
    void OnInterrupt() override;
    Routine StayWrapped();
    void SetWebOpacity(float opacity);
};

struct WebDisableReactionData : ReactionDataFor<WebDisableReactionData, WebDisableReaction> {
    float disableDuration = 0.0f;     ///< Seconds in all, before resistance.
    AnimatorTriggerInfo stunnInfo;    ///< Played first, if it has a name.
    AnimatorTriggerInfo idleInfo;     ///< Loops for whatever time the other two leave.
    AnimatorTriggerInfo idleExitInfo; ///< The web fades while this plays.
    AvatarMeshElement avatarMeshElement = AvatarMeshElement::None;
};

class StunnReaction final : public UnitReaction<StunnReactionData> {
public:
    using UnitReaction::UnitReaction;

private:
    void Start() override;
    void OnComplete() override { OnInterrupt(); }
    void OnInterrupt() override { Attributes().Remove(attr::Stunned); }
};

struct StunnReactionData : ReactionDataFor<StunnReactionData, StunnReaction> {
    float recoveryDuration = 0.0f; ///< Seconds, before resistance.
    AnimatorTriggerInfo stunnAnimation;

    StunnReactionData() = default;
    StunnReactionData(float duration, AnimatorTriggerInfo animation)
        : recoveryDuration(duration), stunnAnimation(std::move(animation)) {}
};

/// Tints the unit's skin towards a colour and back.
class PoisonHitReaction final : public UnitReaction<PoisonHitReactionData> {
public:
    using UnitReaction::UnitReaction;

private:
    void Start() override;
    void StopRoutine() override;
    void SetTint(Color tint);
};

struct PoisonHitReactionData final : ReactionDataFor<PoisonHitReactionData, PoisonHitReaction> {
    float Duration = 0.0f;
    korvath::Color Color;
};

} // namespace korvath
