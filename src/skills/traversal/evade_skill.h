#pragma once

#include "skills/abstract_active_skill.h"
#include "units/contracts/damage_object.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class ICameraManager;

enum class EvasionType { InputDirectionBased, Random };
enum class EvadeDirection { Forward = 1, Back, Left, Right };

/// The dodge for one band of stick angles.
struct EvadeDirectionConfig {
    Vec2 angle; ///< Degrees from where the unit faces; negative when the stick is pushed left.
    AnimatorTriggerInfo groundAnimation;
    AnimatorTriggerInfo airAnimation;
    EvadeDirection direction = EvadeDirection::Forward;
    float speed = 0.0f;
};

struct AnimationsPack {
    AnimatorTriggerInfo backEvadeAnimation;
    AnimatorTriggerInfo forwardEvadeAnimation;
    AnimatorTriggerInfo leftEvadeAnimation;
    AnimatorTriggerInfo rightEvadeAnimation;

    const AnimatorTriggerInfo& For(EvadeDirection direction) const;
};

struct EvadeSkillModel final : ActiveSkillModel {
    EvasionType evadeType = EvasionType::InputDirectionBased;
    float moveSpeed = 0.0f;                  ///< At 0 there is no slide, whatever the bands say.
    float skillDuration = 1.0f;              ///< As a share of the clip.
    DamageObject forwardEvadeTargetReaction; ///< What an enemy takes who is dodged into.
    AnimatorTriggerInfo forwardEvadeTargetAnimation;
    std::vector<EvadeDirectionConfig> angleEvasions;
    float forwardEvadeChance = 1.0f; ///< Of dodging into an enemy whom the search has found.
    std::vector<EvadeDirection> randomDirections;
    AnimationsPack groundedAnimations;
    AnimationsPack airAnimations;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// A short dodge, during which the unit is `Evading`: along the stick, at random, or forwards over
/// an enemy. The clip's events start and stop the slide.
class AbstractEvadeSkill : public AbstractActiveSkill<EvadeSkillModel> {
public:
    AbstractEvadeSkill(IUnit& unit, const EvadeSkillModel& model, ICameraManager& cameraManager,
                       IConfigProviderService& configProviderService);

private:
    void OnUse() override;
    void FinalizeSkill() override;
    void StopRoutine() override;
    Routine SkillSequence() override;
    void AnimatorEventsListener(std::string_view eventName) override;

    void SelectTarget();
    /// False when there is no direction to choose from.
    bool ChooseRandomDirection();
    void ChooseDirectionFromStick();
    const EvadeDirectionConfig* FindBand(EvadeDirection direction) const;
    const AnimatorTriggerInfo& DodgeAnimation() const;
    Routine DodgeIntoTarget();
    void AddEvasion();
    Routine Slide();
    void StopSlide();

    ICameraManager& _cameraManager;
    CoroutineContainer _movementSequence;
    Handle<IUnit> _selectedTarget;
    EvadeDirection _direction = EvadeDirection::Forward;
    Vec3 _evadeDirection;
    Vec2 _inputDirection; ///< The raw stick.
    float _evadeSpeed = 0.0f;
    int _evadingCounts = 0;
    bool _isInAir = false;
    Subscription _stick;
};

class PlayerEvadeSkill final : public AbstractEvadeSkill {
public:
    using AbstractEvadeSkill::AbstractEvadeSkill;
};

class EnemyEvadeSkill final : public AbstractEvadeSkill {
public:
    using AbstractEvadeSkill::AbstractEvadeSkill;
};

} // namespace korvath
