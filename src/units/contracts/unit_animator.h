#pragma once

#include "engine/animation/humanoid.h"
#include "engine/core/event.h"
#include "engine/reactive/reactive_property.h"
#include "engine/scene/scene_object.h"
#include "units/contracts/feedback_settings.h"

#include <string_view>
#include <vector>

namespace korvath {

class EffectPoolableElement;
class IUnitIK;
class IUnitReaction;
class Renderer;
class SkinnedMeshRenderer;
struct EffectPreset;
enum class SkillStatus;

enum class RestoreHealthMethod { PickUp, Vampirism };
enum class AvatarMeshElement { None, Web };
/// Bit flags. `Hands` means no weapon.
enum class WeaponEquipType { Left = 1, Right = 2, TwoHanded = 4, Hands = 8 };

/// A part of a model that is switched on only at times, such as the web wrap.
struct AvatarElementContainer {
    AvatarMeshElement type = AvatarMeshElement::None;
    Handle<SceneObject> element;
    Handle<Renderer> mesh;
};

/// The only way in which the game drives a unit's model. Nothing here fails for want of an
/// animator: writes are dropped, and reads give 0 or false. A clip index below 0 means "any".
class IUnitAnimator : public virtual Tracked {
public:
    /// Every event of the playing clips, by name.
    virtual const Event<std::string_view>& AnimationEvent() const = 0;
    /// Raises an animation event from code.
    virtual void AnimatorEvent(std::string_view action) = 0;
    virtual IUnitIK& IK() = 0;
    virtual bool IsExist() const = 0;

    // Parameters
    virtual float MovementSpeed() const = 0;
    virtual void SetMovementSpeed(float speed) = 0;
    virtual float MovementSpeedCorrector() const = 0;
    virtual void SetMovementSpeedCorrector(float corrector) = 0;
    virtual bool IsClimbing() const = 0;
    virtual void SetIsClimbing(bool climbing) = 0;
    virtual Vec2 MovementDirection() const = 0;
    virtual void SetMovementDirection(Vec2 direction) = 0;
    virtual float TurnSpeed() const = 0;
    virtual void SetTurnSpeed(float speed) = 0;
    virtual float ClimbSpeed() const = 0;
    virtual void SetClimbSpeed(float speed) = 0;
    virtual void SetAnimatorBool(std::string_view parameter, bool value) = 0;
    virtual void SetAnimatorFloat(std::string_view parameter, float value) = 0;
    virtual void SetAnimatorInt(std::string_view parameter, int value) = 0;
    virtual float GetAnimatorFloat(std::string_view parameter) const = 0;
    virtual void SetStyles(int idle, int idleSpecial, int move, bool startTriggers) = 0;
    virtual void SetWeaponType(WeaponEquipType hands, bool startTriggers) = 0;

    // Triggers. Durations are in seconds.
    virtual float GetDuration(std::string_view trigger, int index) const = 0;
    float GetDuration(const AnimatorTriggerInfo& trigger) const {
        return GetDuration(trigger.parameterName, trigger.parameterValue);
    }
    /// Returns the duration of the clip that it starts.
    virtual float SetTrigger(std::string_view trigger, int index) = 0;
    float SetTrigger(const AnimatorTriggerInfo& trigger) {
        return SetTrigger(trigger.parameterName, trigger.parameterValue);
    }
    virtual void ToggleTrigger(std::string_view triggerName) = 0;
    virtual void ResetTrigger(std::string_view triggerKey) = 0;
    virtual void ResetAllTriggers() = 0;
    virtual void InterruptToIdle() = 0;
    virtual float TakeHit(int index) = 0;
    /// Returns the index used.
    virtual int StandUp(int index) = 0;
    virtual void Death(bool enable, int index) = 0;

    // Anything that the unit does puts off its special idle.
    virtual void HandleAction(std::string_view actionName) = 0;
    virtual void UnitReactionStateChanged(IUnitReaction& reaction, SkillStatus status) = 0;

    // The model
    /// The visual root, a child of the unit.
    virtual SceneObject& SkinTransform() const = 0;
    virtual bool ApplyRootMotion() const = 0;
    virtual void SetApplyRootMotion(bool apply) = 0;
    virtual Vec3 FootPosition() const = 0;
    virtual Vec3 RootPosition() const = 0;
    virtual Vec3 DeltaPosition() const = 0;
    virtual Handle<SceneObject> GetBone(HumanoidBone bone) const = 0;
    virtual Handle<SceneObject> GetBone(std::string_view customBone) const = 0;
    virtual void SelectSkin(int index) = 0;
    virtual Handle<SkinnedMeshRenderer> SelectedSkin() = 0;
    virtual std::vector<Handle<SkinnedMeshRenderer>> SelectedSkins() const = 0;
    virtual const std::vector<Handle<Renderer>>& ActiveRenderers() const = 0;
    virtual const ReactiveProperty<bool>& Invisible() const = 0;
    virtual void SetElementState(AvatarMeshElement element, bool state) = 0;
    /// Null when the model has no such element.
    virtual AvatarElementContainer* GetElementContainer(AvatarMeshElement element) = 0;
    virtual void SetOutline(bool isEnabled) = 0;

    // Effects. A null preset or an unknown name shows nothing.
    virtual Handle<SceneObject> CreateEffect(const EffectPreset* preset) = 0;
    virtual Handle<EffectPoolableElement> CreateAndPlayEffect(const EffectPreset* preset) = 0;
    virtual void ShowEffect(std::string_view effectName, Vec3 position) = 0;
    virtual void ShowHitEffect(std::string_view effectName) = 0;
    virtual void ShowHitEffect(std::string_view effectName, HumanoidBone bone) = 0;
    virtual void ShowDustEffectLand() = 0;
    virtual void ShowRestoreHealthEffect(RestoreHealthMethod method) = 0;

    // Cameras
    virtual void SetCameraToGameState() = 0;
    virtual void CamShake(float intensity) = 0;
    virtual void Zoom(const ZoomSettings& config) = 0;
    virtual void EulerShake(const EulerShakeSettings& config) = 0;
    virtual void SlowMotion(const SlowMotionSettings& config) = 0;
    virtual void SlowMotion(float duration) = 0;
};

} // namespace korvath
