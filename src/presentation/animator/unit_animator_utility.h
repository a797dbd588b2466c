/*
 * Gives code that drives an Animator its parameter names, and the functions that carry its state
 * across a change of controller. Snapshots are vectors returned by value and handed back by the
 * caller. Parameters are matched by name and layer weights by index, so a weight goes to whatever
 * layer has that index after the swap. SwitchAnimatorController runs the sequence for those two,
 * while the state info pair is left to the caller.
 */
#pragma once

#include "engine/animation/humanoid.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

class Animator;
class AnimatorController;
// A scoped enum declared without its enumerators is already a complete type based on int, so
// AnimParam can hold one by value.
enum class ParameterKind;
// Declared only, which is enough for the signatures below. A caller that uses the returned vector
// needs the full definition.
struct AnimatorStateInfo;

/// The names that code shares with the animator controllers, and ways to swap a controller.
namespace UnitAnimatorUtility {

// The literals, not the constant names, have to match the controllers, and their spelling follows
// no single style. Change one only together with the controllers that use it.
inline constexpr std::string_view INTERRUPT_TRIGGER = "interrupt";
inline constexpr std::string_view hitTrigger = "击打";
inline constexpr std::string_view hitTriggerIndex = "HitId";
inline constexpr std::string_view defendTrigger = "Defend";
inline constexpr std::string_view defendTransitionTrigger = "DefendTrigger";
inline constexpr std::string_view defendTriggerIndex = "DefendId";
inline constexpr std::string_view evasionTrigger = "Evasion";
inline constexpr std::string_view evasionTriggerIndex = "EvasionId";
inline constexpr std::string_view deathTrigger = "Death";
inline constexpr std::string_view deathTrigger2 = "DeathTrigger";
inline constexpr std::string_view deathTriggerIndex = "DeathType";
inline constexpr std::string_view setWeaponTrigger = "SetWeapon";
inline constexpr std::string_view setWeaponTriggerIndex = "WeaponType";
inline constexpr std::string_view standUpTrigger = "StandUp";
inline constexpr std::string_view standUpTriggerIndex = "StandUpId";
inline constexpr std::string_view IdleStyleTrigger = "IdleStyle";
inline constexpr std::string_view IdleStyleTriggerIndex = "IdleStyleId";
inline constexpr std::string_view MoveStyleTrigger = "MoveStyle";
inline constexpr std::string_view RotateDirectionIsRight = "RotateDirection";
inline constexpr std::string_view RotationEnabled = "Rotate";
inline constexpr std::string_view RotationStartTrigger = "StartRotate";
inline constexpr std::string_view Falling = "Falling";
inline constexpr std::string_view MovementSpeedCorrector = "MoveSpeedCorrector";
inline constexpr std::string_view IsClimbing = "IsClimbing";
inline constexpr std::string_view ClimbSpeed = "ClimbSpeed";
inline constexpr std::string_view MoveSideName = "MoveSide";
inline constexpr std::string_view MoveForward = "MoveForward";
inline constexpr std::string_view CrouchAnimationKey = "IsCrouch";
inline constexpr std::string_view MovementSpeedKey = "MovementSpeed";

/// The bone that the goal moves.
HumanoidBone GetBone(IkGoal goal);

// One saved parameter. It owns a copy of the name, so it stays usable after the controller it was
// read from is replaced. Whatever the kind, the value is held as a float.
struct AnimParam {
    ParameterKind type;
    std::string paramName;
    float data = 0.0f;
};

/// Keeps the parameters and layer weights, but not pending triggers, and evaluates at once.
void SwitchAnimatorController(Animator& animator,
                              std::shared_ptr<const AnimatorController> controller);
std::vector<AnimParam> SaveAnimationStates(const Animator& animator);
// Entries of kind Trigger are passed over.
void RestoreAnimationState(const std::vector<AnimParam>& parameters, Animator& animator);
std::vector<float> SaveLayerWeights(const Animator& animator);
// Layers without a saved weight are not written, and surplus weights are ignored.
void RestoreLayerWeights(Animator& animator, const std::vector<float>& weights);
std::vector<AnimatorStateInfo> SaveLayerStateInfo(const Animator& animator);
void RestoreLayerStateInfo(Animator& animator, const std::vector<AnimatorStateInfo>& states);

} // namespace UnitAnimatorUtility
} // namespace korvath
