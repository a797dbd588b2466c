#pragma once

#include "skills/abstract_active_skill.h"

namespace korvath {

class ICameraManager;
class IWebPositionProvider;
struct DirectionInputSignal;

/// All four are counted in frames, not seconds.
struct HopplerSkillModel final : ActiveSkillModel {
    float forwardSpeed = 0.0f;        ///< Metres a frame.
    float forwardAcceleration = 0.0f; ///< The share of a change of the stick taken up in a frame.
    float verticalSpeed = 0.0f;
    float verticalAcceleration = 0.0f;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// Free flight: the unit rises while the button is down, sinks while it is up, and drifts with the
/// stick. It never completes; coming to rest on something interrupts it.
/// A flight begun off the fight's ground, once it could come down in the fight, is let down into it
/// rather than carried on past it.
class HopplerSkill final : public AbstractActiveSkill<HopplerSkillModel> {
public:
    HopplerSkill(IUnit& unit, const HopplerSkillModel& model,
                 IConfigProviderService& configProviderService, ICameraManager& cameraManager,
                 IWebPositionProvider& webPositionProvider)
        : AbstractActiveSkill(unit, model, configProviderService), _cameraManager(cameraManager),
          _webPositionProvider(webPositionProvider) {}

    bool IsAvailable(std::string_view) override { return true; }
    bool TryContinue(ButtonState btnState) override;

private:
    void OnUse() override;
    void FinalizeSkill() override;
    Routine SkillSequence() override;

    void Steer(const DirectionInputSignal& signal);
    void FlyOneFrame();
    void EndIfLanded();
    std::optional<Vec2> DriftIntoTheFight() const;
    std::optional<int> FramesToComeDownTo(float height) const;
    bool IsTheWayDownClear() const;

    ICameraManager& _cameraManager;
    IWebPositionProvider& _webPositionProvider;
    bool _isComingToTheFight = false;
    bool _isLetDownIntoTheFight = false;
    ButtonState _btnState = ButtonState::PRESS;
    float _verticalSpeed = 0.0f;
    Vec2 _moveDirection;
    Subscriptions _subscriptions;
};

} // namespace korvath
