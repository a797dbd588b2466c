#pragma once

#include "skills/states/skill_state_machine.h"
#include "units/contracts/damage_object.h"

namespace korvath {

class CameraFollow;

/// Passes on the events of the unit's clips for as long as it is active.
class AnimatedSkillState : public BaseSkillState {
public:
    using BaseSkillState::BaseSkillState;
    void Exit() override { _animationEvents.Reset(); }

    Event<std::string_view> HandleTrigger;

protected:
    void ListenToAnimation();
    virtual void OnAnimationEvent(std::string_view) {}
    /// Lasts as long as the clip, whatever the animator does meanwhile.
    Routine PlayClip(AnimatorTriggerInfo trigger);

private:
    Subscription _animationEvents;
};

class PlayAnimation final : public AnimatedSkillState {
public:
    using AnimatedSkillState::AnimatedSkillState;
    void Enter(AnimatorTriggerInfo trigger);
    Routine Play() override { return PlayClip(_trigger); }

private:
    AnimatorTriggerInfo _trigger;
};

struct DamageAnimationSettings {
    Handle<IUnit> target;
    DamageObject damage;
    AnimatorTriggerInfo animatorTrigger;
};

/// Plays a clip, and hits one target at each of its hit events.
class DamageAnimation final : public AnimatedSkillState {
public:
    using AnimatedSkillState::AnimatedSkillState;
    void Enter(DamageAnimationSettings settings);
    Routine Play() override { return PlayClip(_settings.animatorTrigger); }

private:
    void OnAnimationEvent(std::string_view name) override;

    DamageAnimationSettings _settings;
};

/// Waits for a reaction that has been started already.
class ReactionState final : public BaseSkillState {
public:
    using BaseSkillState::BaseSkillState;
    void Enter(Handle<IUnitReaction> reaction) { _reaction = reaction; }
    Routine Play() override;
    void Exit() override { _reaction = {}; }

private:
    Handle<IUnitReaction> _reaction;
};

/// Turns on entry.
class TurnToTarget final : public BaseSkillState {
public:
    using BaseSkillState::BaseSkillState;
    void Enter(Handle<SceneObject> target);
};

class TurnToPositionState final : public BaseSkillState {
public:
    using BaseSkillState::BaseSkillState;
    void Enter(Vec3 position);
};

struct MoveToCameraSettings {
    float ViewOffset = 0.0f; ///< Metres by which the camera's band is widened on each side.
    bool Run = false;
};

/// Walks the unit along x until it stands inside the follow camera's area.
class MoveToCameraState final : public BaseSkillState {
public:
    using BaseSkillState::BaseSkillState;
    void Enter(Handle<CameraFollow> followCamera, MoveToCameraSettings settings);
    Routine Play() override;
    void Exit() override;
    void Interrupt() override;

private:
    Handle<CameraFollow> _followCamera;
    MoveToCameraSettings _moveToCameraSettings;
};

} // namespace korvath
