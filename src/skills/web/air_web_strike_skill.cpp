/*
 * Pulls the hero through the air to one enemy and strikes him. Choosing the target comes first,
 * because the sequence reads it from its first line: it shoots the strand, plays the preparation,
 * flies for the length of the jump animation and then starts the strike. The damage is not dealt
 * by the sequence but by an animator event. The end of the skill stops the body and levels it.
 */
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "skills/web/abstract_web_skill.h"
#include "units/body/unit_body.h"
#include "units/contracts/animator_events.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

struct AirWebStrikeModel final : ActiveSkillModel {
    AnimatorTriggerInfo jumpPrepareAnimation;
    AnimatorTriggerInfo jumpAnimation; ///< The flight takes as long as it plays.
    AnimatorTriggerInfo damageAnimation;
    Curve jumpAcceleration; ///< The share of the way covered, over the flight.
    DamageObject strikeDamage;
    float webLifetime = 0.0f; ///< Seconds in which the strand fades once it has arrived.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// A lunge along a strand, out of the air or off a wall, that follows one enemy and hits only him.
class AirWebStrikeSkill final : public AbstractActiveSkill<AirWebStrikeModel> {
public:
    AirWebStrikeSkill(IUnit& unit, const AirWebStrikeModel& data,
                      IConfigProviderService& configProviderService, IWebSpawner& webSpawner)
        : AbstractActiveSkill(unit, data, configProviderService), _webSpawner(webSpawner) {}

private:
    void OnUse() override {
        // Chosen once per use, so the strand, the flight and the hit all concern the same unit.
        _selectedTarget = FirstFoundTarget();
        if (!_selectedTarget) {
            Interrupt();
            return;
        }
        // The listener is hooked up before the sequence starts, so that no hit event of its
        // animations is missed.
        RegisterAnimatorEvents();
        StartSkillSequence();
    }

    Routine SkillSequence() override {
        const Handle<SceneObject> chest = _selectedTarget->Animator().GetBone(HumanoidBone::Chest);
        FadeOnArrival(ShootStrand(_webSpawner, _unit, HumanoidBone::RightHand, chest),
                      _data.webLifetime);
        _unit.Attributes().TryRemove(attr::WallRunning);
        _body.Transform().LookAt(_selectedTarget->Position());
        co_await StartTrigger(_data.jumpPrepareAnimation);
        // SetTrigger starts the jump and returns its length, which becomes the flight time: a
        // longer animation makes a slower lunge.
        co_await Fly(_unit.Animator().SetTrigger(_data.jumpAnimation));
        co_await StartTrigger(_data.damageAnimation);
        SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        // The animation decides the moment of the hit, and an animation that raises this event
        // twice sends the damage twice.
        if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT) {
            _unit.CombatManager().SendDamage(ConstructDamage(_data.strikeDamage),
                                             {_selectedTarget});
        }
    }

    void FinalizeSkill() override {
        _body.SetVelocity({});
        // Cut short, the hero may still be pitched towards the target.
        _body.SetForward(Horizontal(_body.Forward()));
    }

    // Moves the hero by setting his position each frame. The start is fixed but the end is worked
    // out anew, so the path bends after a moving enemy.
    Routine Fly(float duration) {
        const Vec3 start = _body.Position();
        // The test comes before the wait, so the last pass oversteps the duration and reads the
        // curve at 1. With 0.5 seconds and frames of 0.2, the passes read it at 0.4, 0.8 and 1. A
        // duration of zero goes straight to 1 and divides by nothing.
        for (float elapsed = 0.0f; elapsed <= duration;) {
            co_await NextFrame();
            elapsed += Time::Delta();
            const float progress = Clamp01(
                _data.jumpAcceleration.Evaluate(elapsed < duration ? elapsed / duration : 1.0f));
            UnitUtils::SetPosition(_body, start, TargetPosition(), progress);
            // He levels out by half way.
            Vec3 lookPoint = _selectedTarget->Position();
            // At progress 0 he looks at a height midway between the enemy's and his own, at 0.25
            // three quarters of the way to his own, and at 0.5 level.
            lookPoint.y = Lerp(lookPoint.y, _body.Position().y, progress + 0.5f);
            _body.Transform().LookAt(lookPoint);
        }
    }

    Vec3 TargetPosition() const {
        const Vec3 target = _selectedTarget->Position();
        // Stops short of the enemy's centre so that the bodies touch and do not overlap: radii of
        // 0.4 and 0.5 leave a gap of 0.9.
        const float gap = _body.Radius() + _selectedTarget->Body().Radius();
        return target - Normalized(Horizontal(target - _body.Position())) * gap;
    }

    IWebSpawner& _webSpawner;
    Handle<IUnit> _selectedTarget;
};

Owned<IActiveSkill> AirWebStrikeModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<AirWebStrikeSkill>(*this, unit, container);
}

} // namespace

KORVATH_DESCRIBE(AirWebStrikeModel) {
    type.Field("jumpPrepareAnimation", &Self::jumpPrepareAnimation)
        .Field("jumpAnimation", &Self::jumpAnimation)
        .Field("damageAnimation", &Self::damageAnimation)
        .Field("jumpAcceleration", &Self::jumpAcceleration)
        .Field("strikeDamage", &Self::strikeDamage)
        .Field("webLifetime", &Self::webLifetime);
}

} // namespace korvath
