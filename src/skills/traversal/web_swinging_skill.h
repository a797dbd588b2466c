#pragma once

#include "movement/web_points/web_position_provider.h"
#include "skills/abstract_active_skill.h"
#include "skills/traversal/jump_skills.h"
#include "skills/traversal/pendulum.h"
#include "skills/traversal/web_swinging_model.h"

namespace korvath {

class IWebRenderer;
class IWebSpawner;

/// The swing through the city, for as long as its button is held: a jump if the hero is on the
/// ground, then one strand after another, from alternate hands.
///
/// On the rope, the pendulum moves the body. Between two strands the skill holds
/// `PlayingWebJumpAnimation`, which leaves the hero to the falling state; landing then ends it.
class WebSwingingSkill final : public AbstractActiveSkill<WebSwingingSkillModel> {
public:
    WebSwingingSkill(IUnit& unit, const WebSwingingSkillModel& model,
                     IConfigProviderService& configProviderService,
                     IWebPositionProvider& webPositionProvider, IWebSpawner& webSpawner,
                     ICameraManager& cameraManager, const SwingDebugSettings& debugSettings);

    bool IsAvailable(std::string_view family) override;
    bool TryContinue(ButtonState btnState) override;

    /// Where the strand that holds the hero is fixed; nothing between two strands.
    std::optional<WebSwingPoint> CurrentSwingPoint() const;

private:
    void OnBeforeUse() override;
    void OnUse() override;
    void FinalizeSkill() override;
    Routine SkillSequence() override;

    Routine JumpSequence();
    Routine WaitForSwingPoint();
    Routine SwingSequence();
    Routine ApplyForces();
    Routine SwingReleaseSequence(float angle);

    /// Before a wait in which the falling state moves the hero.
    void NoteFrame();
    /// Whether the falling state has already moved him in this frame.
    bool HasFallenThisFrame() const;
    bool IsButtonDown() const;
    bool IsRising() const;
    bool IsOnGround() const;
    bool KeepsSwinging();
    /// Ends the leap from the ground, aimed to come down in the fight, when it would reach the
    /// fight or he is over its ground.
    bool TryLeapIntoTheFight();
    /// A fight is on, and the hero is outside its ground or goes along `way` towards its middle.
    bool IsComingToTheFight(Vec3 way) const;
    /// A swing coming to the fight has brought the hero over its ground, or so near that a fling
    /// now would carry him there or past.
    bool IsOverTheFight() const;
    /// The velocity that brings him down in the fight from where he is, when a fling at
    /// `velocity` would reach the fight ahead or he is over its ground: never faster.
    std::optional<Vec3> FlingIntoTheFight(Vec3 velocity) const;
    bool TryAutoReleaseWeb();
    bool TryStartWallRunning();
    void TryUpdateWebHandle();
    void UpdateAttributes();
    /// Returns the seconds until the swing's clip may start.
    float ShootWeb();
    void AnimateSwing(bool isFirstFrame);
    void RotateUnitToVelocity();
    void DespawnWeb();
    void TryDestroyWebAnchor();
    void ShowShadow(bool isShown);

    IWebPositionProvider& _webPositionProvider;
    IWebSpawner& _webSpawner;
    ICameraManager& _cameraManager;
    const SwingDebugSettings& _debugSettings;
    Owned<JumpSkill> _jump;
    ButtonState _btnState = ButtonState::None;
    WebSwingHand _lastHand = WebSwingHand::Left;
    std::optional<WebSwingPoint> _selectedSwingPoint;
    std::optional<Pendulum> _pendulum;
    Handle<SceneObject> _webTargetObject;
    Handle<IWebRenderer> _web;
    Vec3 _cachedVelocity;
    float _peakSpeed = 0.0f;
    bool _isSittingOnPillar = false;
    /// The strand was shot from outside the fight's ground, or towards its middle, while there is
    /// a fight.
    bool _isComingToTheFight = false;
    bool _isFlungIntoTheFight = false;
    std::int64_t _notedFrame = -2;
    Vec3 _notedPosition;
    RoutineHost _physicsSteps;
    Subscription _attributeChanges;
};

} // namespace korvath
