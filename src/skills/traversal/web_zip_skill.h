#pragma once

#include "engine/core/curve.h"
#include "skills/abstract_active_skill.h"
#include "units/conditions/unit_conditions.h"
#include "units/contracts/feedback_settings.h"

namespace korvath {

class ICameraManager;
class IGameSettingsConfiguration;
class IThirdPersonCamera;
class IWebHandlesScanner;
class IWebPositionProvider;
class IWebSpawner;
struct MathWebBehaviourPreset;

enum class WebZipType { ShortGround, ShortPillar, ShortAir, LongGround, LongPillar, LongAir };

/// One way of zipping. Both curves run over 0 to 1.
struct WebZipConfig {
    bool hasShootAnimation = false;
    AnimatorTriggerInfo webShootAniamtion;
    AnimatorTriggerInfo jumpAniamtion; ///< Optional.
    Curve accelerationPattern;         ///< The share of the full speed.
    float accelerationDuration = 0.0f;
    float flySpeed = 0.0f; ///< Unless the hero was already faster.
    float flyCameraFOV = 0.0f;
    AnimatorTriggerInfo flyAniamtion; ///< Optional: without it the flight shows `flyStyle`.
    std::string flyStyle = "WebZip";  ///< The trigger of the arrival.
    int flyStyleId = 0;
    Curve landingPattern; ///< The share of the last stretch that is behind.
    float landTimeScale = 0.0f;
    float completeFlyDistance = 0.0f;              ///< The length of the last stretch.
    AssetRef<MathWebBehaviourPreset> spawnWebData; ///< Used only together with the next.
    AssetRef<MathWebBehaviourPreset> destroyWebData;
};

struct WebZipSkillModel final : ActiveSkillModel {
    UnitConditionRef LaunchCondition;
    UnitConditionRef IsOnPillar;
    UnitConditionRef IsOnAir;
    float shortDistance = 0.0f;
    float webLifetime = 0.0f;
    bool activatedJump = false; ///< With the button held, the hero jumps on past the point.
    AnimatorTriggerInfo jumpAnimation;
    float jumpAngle = 0.0f; ///< Degrees above the horizontal.
    float jumpMinimalSpeed = 0.0f;
    std::string jumpTrigger; ///< The event of `jumpAnimation` on which the hero leaves.
    /// The first stands in for any type that is missing.
    std::vector<std::pair<WebZipType, AssetRef<WebZipConfig>>> zipVariants;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
    WebZipType GetZipType(const IUnit& unit, float distance) const;
    const WebZipConfig& GetZipConfig(WebZipType type) const;
};

/// Pulls the hero on two strands straight to the current zip point, through anything in the way,
/// and leaves him perched there or throws him past it.
class WebZipSkill final : public AbstractActiveSkill<WebZipSkillModel> {
public:
    WebZipSkill(IUnit& unit, const WebZipSkillModel& model,
                IConfigProviderService& configProviderService,
                IWebPositionProvider& webPositionProvider, IWebHandlesScanner& webHandlesScanner,
                ICameraManager& cameraManager, IWebSpawner& webSpawner,
                const IGameSettingsConfiguration& gameSettingsConfiguration);

    /// Also takes the point that the next use will go to.
    bool IsAvailable(std::string_view family) override;
    /// With nothing marked to zip to, the player can turn the view onto a roof to mark a point.
    std::string_view RefusalReason() override;
    bool TryContinue(ButtonState btnState) override;

private:
    void OnBeforeUse() override;
    void OnUse() override;
    void OnSkillComplete() override;
    void FinalizeSkill() override;
    Routine SkillSequence() override;
    void AnimatorEventsListener(std::string_view eventName) override;

    Routine TakeOff();
    Routine Fly();
    Routine Accelerate();
    Routine FlyStraight(float distance);
    Routine Arrive(float distance);
    Routine JumpOut();

    void ShowFlyStyle();
    void CheckCompleteAnimationState();
    void InstantiateWeb(HumanoidBone hand);
    void ProjectForwardToHorizontal();
    /// 0 is the view from before the zip, 1 the widest.
    void WidenView(float share);
    float DistanceLeft() const;

    IWebPositionProvider& _webPositionProvider;
    Handle<IWebHandlesScanner> _webHandlesScanner;
    ICameraManager& _cameraManager;
    IWebSpawner& _webSpawner;
    const IGameSettingsConfiguration& _gameSettingsConfiguration;
    const WebZipConfig* _zipConfig = nullptr;
    Handle<IThirdPersonCamera> _camera;
    float _cachedCameraFOV = 0.0f;
    Vec3 _targetPosition;
    float _speedBeforeUse = 0.0f;
    float _speed = 0.0f;
    Handle<SceneObject> _generatedTarget;
    ButtonState _currentButtonState = ButtonState::PRESS;
    bool _isJumpOut = false;
    RoutineHost _motion; ///< Moves the body, beside the sequence that plays the clips.
    RoutineHandle _jumpOut;
};

} // namespace korvath
