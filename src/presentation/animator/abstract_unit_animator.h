#pragma once

#include "engine/animation/animator_parameters.h"
#include "engine/content/asset_ref.h"
#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"
#include "units/contracts/unit_animator.h"

#include <map>
#include <memory>

namespace korvath {

class Animator;
class EffectsPoolsManger;
class IAnimatorChildsSettings;
class ICameraManager;
class IGameFeaturesConfiguration;
class IThirdPersonCamera;
class IUnit;
struct GameEffectPreset;
struct IdleAnimationsPreset;
struct UnitAnimatorPreset;

/// The root component of a skin: it drives the Animator on its object for the unit above it.
///
/// It also works without a unit, and without any of its services, as on the lobby's stand.
/// The code is split by topic: parameters and triggers, the model, and effects with camera hooks.
class AbstractUnitAnimator : public Component, public IUnitAnimator {
public:
    AbstractUnitAnimator();
    ~AbstractUnitAnimator() override;

    void Construct(EffectsPoolsManger* effects, ICameraManager* cameraManager,
                   IGameFeaturesConfiguration* features);

    const Event<std::string_view>& AnimationEvent() const override { return _animationEvent; }
    void AnimatorEvent(std::string_view action) override;
    IUnitIK& IK() override;
    bool IsExist() const override;

    float MovementSpeed() const override;
    void SetMovementSpeed(float speed) override;
    float MovementSpeedCorrector() const override;
    void SetMovementSpeedCorrector(float corrector) override;
    bool IsClimbing() const override;
    void SetIsClimbing(bool climbing) override;
    Vec2 MovementDirection() const override;
    void SetMovementDirection(Vec2 direction) override;
    float TurnSpeed() const override;
    void SetTurnSpeed(float speed) override;
    float ClimbSpeed() const override;
    void SetClimbSpeed(float speed) override;
    void SetAnimatorBool(std::string_view parameter, bool value) override;
    void SetAnimatorFloat(std::string_view parameter, float value) override;
    void SetAnimatorInt(std::string_view parameter, int value) override;
    float GetAnimatorFloat(std::string_view parameter) const override;
    void SetStyles(int idle, int idleSpecial, int move, bool startTriggers) override;
    void SetWeaponType(WeaponEquipType hands, bool startTriggers) override;

    using IUnitAnimator::GetDuration;
    using IUnitAnimator::SetTrigger;
    /// Logs an error and gives 0 when the controller has no such clip.
    float GetDuration(std::string_view trigger, int index) const override;
    /// For an index that the trigger lacks, another of its clips is drawn.
    float SetTrigger(std::string_view trigger, int index) override;
    void ToggleTrigger(std::string_view triggerName) override;
    void ResetTrigger(std::string_view triggerKey) override;
    void ResetAllTriggers() override;
    void InterruptToIdle() override;
    float TakeHit(int index) override;
    int StandUp(int index) override;
    void Death(bool enable, int index) override;
    void Defend(bool enable, int index);
    void Evasion(int index);
    int GetRandomEvasion() const;
    int GetRandomDefence() const;

    void HandleAction(std::string_view actionName) override;
    void UnitReactionStateChanged(IUnitReaction& reaction, SkillStatus status) override;
    /// Swaps the idle for that entry of `idleAnimationsList`.
    void SetIdleClip(int newIdle);
    void ApplyUnitAttribute(std::string_view attributeName);
    void RemoveUnitAttribute(std::string_view attributeName);

    SceneObject& SkinTransform() const override { return Object(); }
    bool ApplyRootMotion() const override;
    void SetApplyRootMotion(bool apply) override;
    Vec3 BodyPosition() const;
    Vec3 FootPosition() const override;
    Vec3 RootPosition() const override;
    Vec3 DeltaPosition() const override;
    Handle<SceneObject> GetBone(HumanoidBone bone) const override;
    /// A path from the model's root or, failing that, a name at any depth.
    Handle<SceneObject> GetBone(std::string_view customBone) const override;
    void SelectSkin(int index) override;
    Handle<SkinnedMeshRenderer> SelectedSkin() override;
    std::vector<Handle<SkinnedMeshRenderer>> SelectedSkins() const override;
    const std::vector<Handle<Renderer>>& ActiveRenderers() const override {
        return _activeRenderers;
    }
    const ReactiveProperty<bool>& Invisible() const override { return _invisible; }
    void SetElementState(AvatarMeshElement element, bool state) override;
    AvatarElementContainer* GetElementContainer(AvatarMeshElement element) override;
    void SetOutline(bool isEnabled) override;

    Handle<SceneObject> CreateEffect(const EffectPreset* effect) override;
    /// Throws std::invalid_argument when the model lacks the preset's bone.
    Handle<EffectPoolableElement> CreateAndPlayEffect(const EffectPreset* effect) override;
    /// From the gameplay pools or, when they have none of that name, from the effects.
    void ShowEffect(std::string_view effectName, Vec3 position) override;
    void ShowHitEffect(std::string_view effectName) override;
    void ShowHitEffect(std::string_view effectName, HumanoidBone bone) override;
    void ShowDefendEffect();
    void ShowDustEffectLand() override;
    void ShowRestoreHealthEffect(RestoreHealthMethod method) override;

    void SetCameraToGameState() override;
    void CamShake(float intensity) override;
    void Zoom(const ZoomSettings& config) override;
    void EulerShake(const EulerShakeSettings& config) override;
    void SlowMotion(const SlowMotionSettings& config) override;
    void SlowMotion(float duration) override;
    void PlayGameEffect(const GameEffectPreset& effect);

    /// Game seconds without an action before the special idle, and before it may come again.
    float switchToSpecialIdleDelay = 2.0f;
    float inSpecialIdleDuration = 2.0f;
    /// Kept for the models' templates; the outline's width is the outline effect's own.
    float OutlineWidth = 0.2f;
    AssetRef<UnitAnimatorPreset> preset;
    AssetRef<IdleAnimationsPreset> idleAnimationsList;
    std::vector<std::shared_ptr<IAnimatorChildsSettings>> BoneSettings;
    std::vector<Handle<SceneObject>> skinVariants;
    std::vector<AvatarElementContainer> elementContainers;
    /// Stand-ins for the humanoid bones that the model lacks.
    std::map<HumanoidBone, Handle<SceneObject>> bonesMap;

protected:
    void OnCreate() override;
    /// Null without an animator, or before it is initialised.
    Animator* Anim() const;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    float Parameter(ParameterId parameter) const;
    void SetParameter(ParameterId parameter, float value);
    void SetIfChanged(ParameterId parameter, float value);
    int GetValidIndex(std::string_view trigger, int index) const;
    void StartSpecialIdleWatcher();
    Routine WatchForSpecialIdle();
    Routine PlaySpecialIdle();
    void CollectActiveRenderers();
    void ShowAttributes();
    void PrepareEffect(EffectPoolableElement& element, const EffectPreset& effect,
                       SceneObject& anchor);
    void ShowAtBody(std::string_view effectName, Handle<SceneObject> parent);
    Handle<IThirdPersonCamera> PlayerCamera() const;

    Event<std::string_view> _animationEvent;
    ReactiveProperty<bool> _invisible;
    mutable Handle<Animator> _animator;
    Handle<IUnit> _unit;
    Handle<EffectsPoolsManger> _effects;
    Handle<ICameraManager> _cameraManager;
    const IGameFeaturesConfiguration* _features = nullptr;

    int _idle = 0;
    int _idleSpecial = 0;
    int _move = 0;
    double _lastActionTime = 0.0;
    RoutineHandle _specialIdleWatcher;
    RoutineHandle _specialIdle;
    std::string _currentClipName;
    std::vector<Handle<Renderer>> _activeRenderers;
    Handle<SkinnedMeshRenderer> _selectedSkin;
    Subscriptions _whileEnabled;
};

} // namespace korvath
