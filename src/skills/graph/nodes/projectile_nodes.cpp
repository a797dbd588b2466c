/*
 * Fires projectiles taken from a pool and builds the movement that guides each one. A launching
 * node first asks the generator at its movementNode port for a new movement, then takes a
 * projectile by name and sets its damage, hit rules and any splash. It hands the movement over and
 * starts the flight as its last act. The generators read their variables at that moment, so later
 * changes to speeds or target variables do not reach a shot already built.
 */
#include "combat/projectiles/projectile.h"
#include "engine/reflection/describe.h"
#include "skills/graph/task_node.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"

namespace korvath {

// Nodes that fire pooled projectiles, and those that tell them how to fly.

struct AbstractProjectileMovementGeneratorTaskNode : DataSkillNode {
    std::string_view Description() const override { return "Tells a projectile how to fly"; }
    /// A new one for every shot.
    virtual std::unique_ptr<IProjectileMovement> Movement() const = 0;

    FloatSharedVariable movementSpeed;
    FloatSharedVariable rotateSpeed;

protected:
    // Fills in what the generators have in common. An empty target is allowed, as for a flight to
    // a point; a generator with more to tell adds it to the result.
    ProjectileMovementConfig Config(Handle<IUnit> target) const {
        return {
            .speed = movementSpeed.Get(), .turnToTargetSpeed = rotateSpeed.Get(), .target = target};
    }
};

KORVATH_DESCRIBE(AbstractProjectileMovementGeneratorTaskNode) {
    type.Field("movementSpeed", &Self::movementSpeed).Field("rotateSpeed", &Self::rotateSpeed);
}

/// Homes in on a bone of the target or, without a target, flies straight on.
struct ToUnitProjectileMovementGeneratorTaskNode : AbstractProjectileMovementGeneratorTaskNode {
    std::unique_ptr<IProjectileMovement> Movement() const final {
        // Without a unit there is no animator to ask, so the aim is built round an empty handle.
        const auto aim = std::make_shared<TransformProjectileTarget>(
            target.Get() ? target->Animator().GetBone(bone) : Handle<SceneObject>());
        // The test is on the aim and not on the unit, and it is made once per shot: a projectile
        // launched straight on keeps that kind of movement even if the variable gets a target
        // later.
        if (aim->HasTarget()) {
            return std::make_unique<AimProjectileMovement>(Config(target.Get()), aim);
        }
        return std::make_unique<ForwardProjectileMovement>(Config(target.Get()), aim);
    }

    UnitSharedVariable target;
    HumanoidBone bone{};
};

KORVATH_DESCRIBE(ToUnitProjectileMovementGeneratorTaskNode) {
    type.Field("target", &Self::target).Field("bone", &Self::bone);
}

/// The same, under the name that suits a shot which seldom has a target.
struct ForwardProjectileMovementGeneratorTaskNode final
    : ToUnitProjectileMovementGeneratorTaskNode {};

KORVATH_DESCRIBE(ForwardProjectileMovementGeneratorTaskNode) {}

/// Flies to where the point is at the launch.
struct ToPointProjectileMovementGeneratorTaskNode final
    : AbstractProjectileMovementGeneratorTaskNode {
    std::unique_ptr<IProjectileMovement> Movement() const override {
        // The point is asked once and stored as a fixed position, unlike the bone above, which is
        // passed on as an object. The config names no unit, because the aim is a place.
        return std::make_unique<AimProjectileMovement>(
            Config({}), std::make_shared<PositionProjectileTarget>(PositionAt(targetPoint)));
    }

    OutputPort targetPoint;
};

KORVATH_DESCRIBE(ToPointProjectileMovementGeneratorTaskNode) {
    type.Field("targetPoint", &Self::targetPoint);
}

/// Swings out to one side of the shooter, and goes for the first of the targets that still lives.
struct ToUnitsListProjectileMovementGeneratorTaskNode final
    : AbstractProjectileMovementGeneratorTaskNode {
    std::unique_ptr<IProjectileMovement> Movement() const override {
        // One list serves both the config and the aim, so the two agree on the targets and their
        // order.
        const UnitList units = targets.Get();
        // front() must not be called on an empty list, so no targets means an empty handle.
        ProjectileMovementConfig config = Config(units.empty() ? Handle<IUnit>() : units.front());
        config.targets = units;
        // The shooter in `unit` gives both directions, and must be set even though the targets
        // come from another variable.
        config.forwardDirection = unit->Body().Forward();
        // The sign picks the side: a right vector of (1, 0, 0) stays as it is, and becomes (-1, 0,
        // 0) when isLeft is set.
        config.sideDirection = unit->Transform().Right() * (isLeft.Get() ? -1.0f : 1.0f);
        return std::make_unique<MultipleTargetsProjectileCurveMovement>(
            std::move(config), std::make_shared<UnitsListProjectileTarget>(units, bone));
    }

    UnitListSharedVariable targets;
    UnitSharedVariable unit;
    HumanoidBone bone{};
    BoolSharedVariable isLeft;
};

KORVATH_DESCRIBE(ToUnitsListProjectileMovementGeneratorTaskNode) {
    type.Field("targets", &Self::targets)
        .Field("unit", &Self::unit)
        .Field("bone", &Self::bone)
        .Field("isLeft", &Self::isLeft);
}

/// What the two ways of firing share. The projectile flies on when the skill has ended.
struct ProjectileTaskNode : TwoSideSkillNode {
    OutputPort movementNode;
    StringSharedVariable projectileName;
    FloatSharedVariable projectileLifetime;
    BoolSharedVariable destroyOnHit;
    BoolSharedVariable receiveDamage; ///< Whether it hits units at all.
    BoolSharedVariable hitBots;       ///< Whether it hits enemies.
    // Starts at 1 on each axis, so a graph that sets no scale leaves the projectile at a local
    // scale of 1.
    Vector3SharedVariable scale{Vec3(1.0f)};
    DamageSharedVariable damage;

protected:
    std::unique_ptr<IProjectileMovement> NewMovement() const {
        // The port has to lead to a movement generator; every call makes another movement, so call
        // it once per shot.
        return NodeAt<AbstractProjectileMovementGeneratorTaskNode>(movementNode).Movement();
    }

    /// Takes one from its pool, and gives it its damage.
    Projectile& TakeProjectile(Vec3 position) const {
        // The callback prepares the projectile as it is taken. It captures by reference, including
        // the position argument, and so must not be kept beyond this call.
        const Handle<Projectile> projectile = PoolsManager::Instance()->RetrieveElement<Projectile>(
            projectileName.Get(), [&](Projectile& taken) {
                taken.hideTime = projectileLifetime.Get();
                taken.Object().SetPosition(position);
                taken.Object().SetLocalScale(scale.Get());
            });
        // The pool had nothing to give under that name. Throwing here stops the launch before
        // damage or movement is set.
        if (!projectile) {
            throw std::invalid_argument("There is no projectile \"" + projectileName.Get() + '"');
        }
        // The damage is constructed anew for this shot. The setters chain, and the reference they
        // return is what the launching nodes go on with.
        return projectile->SetDamage(ConstructDamage(damage))
            .SetHitConditions(receiveDamage.Get(), hitBots.Get());
    }
};

KORVATH_DESCRIBE(ProjectileTaskNode) {
    type.Field("movementNode", &Self::movementNode)
        .Field("projectileName", &Self::projectileName)
        .Field("projectileLifetime", &Self::projectileLifetime)
        .Field("destroyOnHit", &Self::destroyOnHit)
        .Field("receiveDamage", &Self::receiveDamage)
        .Field("hitBots", &Self::hitBots)
        .Field("scale", &Self::scale)
        .Field("damage", &Self::damage);
}

/// Fires from and along what providers give. With `enableSpalash` the projectile ignores contacts
/// and explodes near its target.
struct LaunchProjectileTaskNode final : ProjectileTaskNode {
    void OnEnter() override {
        // Made before the projectile is taken, so an exception while building the movement leaves
        // the pool untouched.
        std::unique_ptr<IProjectileMovement> movement = NewMovement();
        Projectile& projectile = TakeProjectile(PositionAt(startPosition));
        // The fuse is set up only with this switch on; the trigger distance, splash radius and
        // disableDistanceControlledExplosion have no effect otherwise.
        if (enableSpalash.Get()) {
            ExplodeNearTargetComponent& fuse =
                *projectile.Object().Add<ExplodeNearTargetComponent>();
            fuse.explodeSound = damage->effects.sound;
            fuse.distanceToExplode = explosionTriggerDistance.Get();
            fuse.splashRadiusExplode = splashRadius.Get();
            // Must stay above SetMovement, because the move there leaves `movement` null. The fuse
            // gets its target from the movement, so both work towards the same one.
            fuse.target = movement->Target();
            fuse.projectile = projectile;
            fuse.disableDistanceControlledExplosion = disableDistanceControlledExplosion.Get();
        }
        projectile.SetMovement(std::move(movement)).SetExplosionEffect(explosionEffect.Get());
        // Comes last, when damage, fuse and movement are in place. The `direction` port uses the
        // same interface as a position, but its vector is taken as a heading.
        projectile.StartMovement(PositionAt(startPosition), PositionAt(direction),
                                 destroyOnHit.Get());
    }

    OutputPort startPosition;
    OutputPort direction;
    BoolSharedVariable enableSpalash;
    FloatSharedVariable explosionTriggerDistance;
    FloatSharedVariable splashRadius;
    StringSharedVariable explosionEffect;
    BoolSharedVariable disableDistanceControlledExplosion;
};

KORVATH_DESCRIBE(LaunchProjectileTaskNode) {
    type.Field("startPosition", &Self::startPosition)
        .Field("direction", &Self::direction)
        .Field("enableSpalash", &Self::enableSpalash)
        .Field("explosionTriggerDistance", &Self::explosionTriggerDistance)
        .Field("splashRadius", &Self::splashRadius)
        .Field("explosionEffect", &Self::explosionEffect)
        .Field("disableDistanceControlledExplosion", &Self::disableDistanceControlledExplosion);
}

/// Fires from and along what variables hold. `splashDamage` reaches those round a target it hits.
struct SpawnProjectileTaskNode final : ProjectileTaskNode {
    void OnEnter() override {
        std::unique_ptr<IProjectileMovement> movement = NewMovement();
        Projectile& projectile = TakeProjectile(spawnPosition.Get());
        // Without splashDamage the radius is not used. With it, the splash gets damage of its own,
        // apart from the direct damage set in TakeProjectile.
        if (splashDamage.Get()) {
            projectile.SetSplash(ConstructDamage(splashDamage), splashRadius.Get());
        }
        projectile.SetMovement(std::move(movement));
        // The start is the same variable that placed the projectile when it was taken, and the
        // heading comes straight from a variable with no provider between.
        projectile.StartMovement(spawnPosition.Get(), spawnDirection.Get(), destroyOnHit.Get());
    }

    Vector3SharedVariable spawnPosition;
    Vector3SharedVariable spawnDirection;
    DamageSharedVariable splashDamage;
    FloatSharedVariable splashRadius;
};

KORVATH_DESCRIBE(SpawnProjectileTaskNode) {
    type.Field("spawnPosition", &Self::spawnPosition)
        .Field("spawnDirection", &Self::spawnDirection)
        .Field("splashDamage", &Self::splashDamage)
        .Field("splashRadius", &Self::splashRadius);
}

} // namespace korvath
