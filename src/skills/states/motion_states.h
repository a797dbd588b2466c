#pragma once

#include "engine/tween/tween.h"
#include "skills/search/target_finder.h"
#include "skills/states/basic_states.h"

#include <array>

namespace korvath {

// Skill states that carry the body along a path while a clip plays.

struct JumpAnimationSettings {
    AnimatorTriggerInfo trigger;
    Vec3 position;                    ///< The landing point.
    std::array<int, 3> enabledAxis{}; ///< An axis is tweened where this is 0.
    Curve heightCurve;
    Curve distanceCurve; ///< Eases x only.
};

/// Tweens the body to a fixed point. Left early, it stays where it is.
class JumpAnimation final : public AnimatedSkillState {
public:
    using AnimatedSkillState::AnimatedSkillState;
    void Enter(JumpAnimationSettings settings);
    Routine Play() override;
    void Exit() override;

private:
    JumpAnimationSettings _settings;
    std::array<Tween, 3> _tweens;
};

struct JumpData {
    AnimatorTriggerInfo jumpPrepareTrigger;
    AnimatorTriggerInfo jumpTrigger;
    AnimatorTriggerInfo jumpDamageTrigger;
    float damageAnimationTimeScale = 0.9f;
    Curve jumpAceleration; ///< The share of the way covered, over the clip.
    DamageObject strikeDamage;
    float jumpHeight = 0.0f;
    Curve jumpCurve;             ///< The share of the height. One that ends at 0 lands level.
    Curve jumpMaxHeightFunction; ///< A factor on the height, by distance to the target.
};

/// An arc to where the target stands when the jump begins. Left early, it jumps to the end.
class CurveJumpState final : public BaseSkillState {
public:
    using BaseSkillState::BaseSkillState;
    void Enter(JumpData jumpData, TargetPositionProvider targetPositionProvider);
    Routine Play() override;
    void Exit() override { _jumpSequence.Complete(); }

private:
    JumpData _jumpData;
    TargetPositionProvider _targetPositionProvider{Vec3{}};
    TweenSequence _jumpSequence;
};

struct DashConfig {
    bool PlayPrepare = false;
    AnimatorTriggerInfo PrepareAnimation;
    AnimatorTriggerInfo JumpAnimation;
    Curve JumpCurve;                 ///< The share of the way covered, over the clip.
    float JumpToTargetOffset = 0.0f; ///< The gap left between the two bodies.
    bool PlayDamageAnimation = true;
    AnimatorTriggerInfo DamageAnimation;
    DamageObject Damage;

    /// Where `unit`, having set out from `start`, is at that share of the dash's time.
    Vec3 PointAt(const IUnit& unit, const IUnit& target, Vec3 start, float time) const;
};

/// Lunges to just in front of a unit, following it as it moves, and hits it at the hit event.
class DashState final : public AnimatedSkillState {
public:
    using AnimatedSkillState::AnimatedSkillState;
    /// `config` must outlive the state.
    void Enter(const DashConfig& config, DamageObject dashDamage, Handle<IUnit> target);
    Routine Play() override;
    void Exit() override;

private:
    void OnAnimationEvent(std::string_view name) override;

    const DashConfig* _config = nullptr;
    Handle<IUnit> _target;
    Vec3 _playerStartPosition;
    DamageObject _dashDamage;
};

/// A straight slide, as far as the way is free, to a point that may move.
class SlideToPositionState final : public BaseSkillState {
public:
    using BaseSkillState::BaseSkillState;
    void Enter(TargetPositionProvider targetPositionProvider, float duration);
    Routine Play() override;
    void Exit() override;

private:
    TargetPositionProvider _targetPositionProvider{Vec3{}};
    float _duration = 0.0f;
};

} // namespace korvath
