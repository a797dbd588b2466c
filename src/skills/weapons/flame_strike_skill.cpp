/*
 * Fires rockets that come down on a fixed point near the target instead of chasing it. The clip's
 * shoot event leads to Launch, which picks the point, fires from the weapon in hand, then fits the
 * rocket with a fuse and marks the ground. The flight, the fuse and the marker all share one
 * landing object, so they agree on the place. The skill itself ends with the clip and does not
 * wait for the rocket to land.
 */
#include "combat/projectiles/projectile.h"
#include "combat/projectiles/projectile_movements.h"
#include "combat/projectiles/projectile_targets.h"
#include "combat/weapons/weapon_controller.h"
#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "skills/strike/fight_skill.h"
#include "units/contracts/feedback_settings.h"
#include "units/contracts/weapons_manager.h"
#include "utility/pools/pools_manager.h"

namespace korvath {

struct FlameStrikeSkillModel final : ActiveSkillModel {
    AnimatorTriggerInfo shootAnimation; ///< Its "shoot" event launches the rocket.
    std::string ProjectileName;
    float MoveToTargetDelay = 0.0f; ///< Seconds of straight flight before the rocket homes in.
    DamageObject MissleDamage;
    Vec2 AttackRadius; ///< Metres: how near to and far from the target the rocket may land.
    ProjectileMovementConfig ProjectileMovementConfig;
    float spreadRadius = 0.0f;
    float spreadDistance = 0.0f;
    float distanceToExplode = 0.25f;
    float projectiveActivateDelay = 0.5f; ///< Seconds after launch before it may explode.
    float splashRadius = 1.2f;
    SoundKey explodeSound;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

// World height of each landing point, used in place of the target's own height.
constexpr float LandingHeight = 0.2f;
constexpr std::string_view LandIndicatorKey = "LandIndicator";

/// Fires a rocket that flies straight, then comes down on a point near where the target stood,
/// marked on the ground until it lands.
class FlameStrikeSkill final : public FightSkill<FlameStrikeSkillModel> {
public:
    using FightSkill::FightSkill;

    // The weapon is checked here because without one the clip would play and Launch would return
    // with nothing fired. The base check comes first, and a refusal there skips the search for a
    // target.
    bool IsAvailable(std::string_view family) override {
        return FightSkill::IsAvailable(family) && KeptOrNewTarget() &&
               _unit.Weapons().CurrentWeapon();
    }

private:
    // Uses the same call as IsAvailable, so the check and the choice follow one rule.
    Handle<IUnit> ChooseTarget() override { return KeptOrNewTarget(); }
    /// The rocketeer goes on shelling the same target for as long as he still sees it.
    bool KeepsTargetBetweenUses() const override { return true; }

    Routine SkillSequence() override {
        FaceTarget();
        co_await Play(_data.shootAnimation);
        SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        // LandingPoint reads the target's position, so a target lost during the clip means no
        // launch. Each shoot event that passes fires a rocket of its own, with a newly drawn
        // landing point.
        if (eventName == AnimatorEventsConfig::SHOOT && _unitTarget) {
            Launch();
        }
    }

    // Picks a random direction and a random distance within AttackRadius, then adds them to where
    // the target stands now. The flat offset's y goes to the world's z. With a direction of (0.6,
    // 0.8), a distance of 2 and a target at x 10, z 20, the point is x 11.2, z 21.6.
    Vec3 LandingPoint() const {
        Random& random = Random::Shared();
        // Scaled to length 1, so that the distance comes from AttackRadius alone and not from
        // where in the circle the draw fell.
        const Vec2 direction = Normalized(random.InsideUnitCircle());
        const Vec2 offset = direction * random.Range(_data.AttackRadius.x, _data.AttackRadius.y);
        const Vec3 target = _unitTarget->Position();
        return {target.x + offset.x, LandingHeight, target.z + offset.y};
    }

    void Launch() {
        const Handle<WeaponController> weapon = _unit.Weapons().CurrentWeapon();
        if (!weapon) {
            return;
        }
        // The delay is turned into a moment on the game clock: launched at 12 seconds with a delay
        // of 0.5, the time passed is 12.5. Shared ownership keeps the point alive after Launch
        // returns.
        const auto landing = std::make_shared<DelayedPositionProjectileTarget>(
            LandingPoint(), true, Time::Now() + _data.MoveToTargetDelay);
        const Handle<Projectile> rocket = weapon->Shoot(
            _data.ProjectileName, ConstructDamage(_data.MissleDamage),
            std::make_unique<ForwardProjectileMovement>(_data.ProjectileMovementConfig, landing),
            _data.spreadRadius, _data.spreadDistance);
        if (!rocket) {
            return; // A weapon for the hand fires nothing.
        }
        // The burst spares the thrower's own side.
        rocket->SetHitConditions(true, _unit.Team() != UnitType::Enemy);
        // The fuse sits on the rocket's own object, so it can be added only once the weapon has
        // returned a rocket.
        ExplodeNearTargetComponent& fuse = *rocket->Object().Add<ExplodeNearTargetComponent>();
        fuse.explodeSound = _data.explodeSound;
        fuse.activateDelay = _data.projectiveActivateDelay;
        fuse.distanceToExplode = _data.distanceToExplode;
        fuse.splashRadiusExplode = _data.splashRadius;
        fuse.target = landing;
        fuse.projectile = rocket;
        // The marker is optional: if the pool gives none, the rocket flies all the same.
        if (const Handle<LandingIndicator> marker =
                PoolsManager::Instance()->RetrieveElement<LandingIndicator>(
                    std::string(LandIndicatorKey))) {
            marker->Init(rocket, landing);
        }
    }
};

} // namespace

Owned<IActiveSkill> FlameStrikeSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<FlameStrikeSkill>(*this, unit, container);
}

// Describes the type of the model's movement field, which is listed under the same name below.
KORVATH_DESCRIBE(ProjectileMovementConfig) {
    type.Field("speed", &Self::speed)
        .Field("turnToTargetSpeed", &Self::turnToTargetSpeed)
        .Field("forwardDirection", &Self::forwardDirection)
        .Field("sideDirection", &Self::sideDirection);
}

KORVATH_DESCRIBE(FlameStrikeSkillModel) {
    type.Field("shootAnimation", &Self::shootAnimation)
        .Field("ProjectileName", &Self::ProjectileName)
        .Field("MoveToTargetDelay", &Self::MoveToTargetDelay)
        .Field("MissleDamage", &Self::MissleDamage)
        .Field("AttackRadius", &Self::AttackRadius)
        .Field("ProjectileMovementConfig", &Self::ProjectileMovementConfig)
        .Field("spreadRadius", &Self::spreadRadius)
        .Field("spreadDistance", &Self::spreadDistance)
        .Field("distanceToExplode", &Self::distanceToExplode)
        .Field("projectiveActivateDelay", &Self::projectiveActivateDelay)
        .Field("splashRadius", &Self::splashRadius)
        .Field("explodeSound", &Self::explodeSound);
}

} // namespace korvath
