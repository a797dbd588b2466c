/*
 * Plays a shooting clip and turns its animator events into projectiles. `OnUse` picks a target and
 * starts the sequence, which faces the target and waits for the clip; meanwhile
 * `AnimatorEventsListener` matches each event by name against the model's shots. A shot leaves
 * from the equipped weapon or from a bone of the hero, with a movement made for it alone.
 */
#include "combat/projectiles/projectile.h"
#include "combat/projectiles/projectile_movements.h"
#include "combat/projectiles/projectile_targets.h"
#include "combat/weapons/weapon_controller.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "presentation/audio/global_audio_player.h"
#include "skills/clip_checks.h"
#include "skills/single_web_shoot_data.h"
#include "skills/skill_catalogue.h"
#include "skills/web/abstract_web_skill.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/contracts/weapons_manager.h"

namespace korvath {
namespace {

struct WebShootSkillModel final : WebSkillModel {
    float skillDurationScale =
        0.8f; ///< The share of the clip that counts; later events fire nothing.
    AnimatorTriggerInfo shootAnimation;
    std::vector<SingleWebShootData> shoots;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// Plays one clip, whose events fire projectiles that home in on the target's chest.
class WebShootSkill final : public AbstractActiveSkill<WebShootSkillModel> {
public:
    using AbstractActiveSkill::AbstractActiveSkill;

private:
    // Having no target does not stop the skill: the hero keeps his facing and shoots all the same.
    // The events are registered before the clip starts, so that early ones are heard.
    void OnUse() override {
        _selectedTarget = FirstFoundTarget();
        TryInitTarget(_selectedTarget);
        RegisterAnimatorEvents();
        StartSkillSequence();
    }

    Routine SkillSequence() override {
        if (_selectedTarget) {
            _unit.Movement().LookAtTarget(_selectedTarget->Body().ColliderCenter(), true);
        }
        // A clip of 2 s with a scale of 0.8 completes the skill after 1.6 s.
        co_await Seconds(_unit.Animator().SetTrigger(_data.shootAnimation) *
                         _data.skillDurationScale);
        SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        // The search goes on after a match, so several shots may share one event and leave
        // together.
        for (const SingleWebShootData& shot : _data.shoots) {
            if (shot.eventName != eventName) {
                continue;
            }
            // Caught for each shot, so an unknown projectile key is logged and the remaining shots
            // still go off. The sound plays either way.
            try {
                SpawnProjectile(shot);
            } catch (const std::exception& error) {
                Log::Error("{}", error.what());
            }
            GlobalAudioPlayer::PlaySFX(shot.spawnSound);
        }
    }

    void FinalizeSkill() override { _selectedTarget = {}; }

    // Throws `std::out_of_range` if a shot from a bone names an unknown projectile; the listener
    // catches it.
    void SpawnProjectile(const SingleWebShootData& shot) {
        const DamageObject damage = ConstructDamage(shot.damage);
        // A shot meant for the weapon falls back to the bone when the hero has none equipped.
        if (shot.spawnAnchor.useWeapon && _unit.Weapons().IsEquipped()) {
            constexpr float spreadDistance = 10.0f;
            _unit.Weapons().CurrentWeapon()->Shoot(
                shot.projectileKey, damage, ConstructBulletMovement(shot), 0.0f, spreadDistance);
            return;
        }
        const Vec3 muzzle = _unit.Animator().GetBone(shot.spawnAnchor.bone)->Position();
        const Handle<Projectile> projectile = Projectile::Spawn(shot.projectileKey, damage);
        if (!projectile) {
            throw std::out_of_range("Projectile with key " + shot.projectileKey + " not found!");
        }
        // The projectile sets out along the hero's own facing, not straight at the target; its
        // movement then turns it at `projectileRotationSpeed`.
        projectile->SetMovement(ConstructBulletMovement(shot))
            .StartMovement(muzzle, LookRotation(_body.Forward()), true);
    }

    /// Straight ahead when the target is gone.
    std::unique_ptr<IProjectileMovement>
    ConstructBulletMovement(const SingleWebShootData& shot) const {
        ProjectileMovementConfig config;
        config.speed = shot.projectileSpeed;
        config.turnToTargetSpeed = shot.projectileRotationSpeed;
        // An empty chest is still wrapped in a target object, so the movement gets one in either
        // case.
        const Handle<SceneObject> chest =
            _selectedTarget ? _selectedTarget->Animator().GetBone(HumanoidBone::Chest) : nullptr;
        return std::make_unique<ForwardProjectileMovement>(
            config, std::make_shared<TransformProjectileTarget>(chest));
    }

    Handle<IUnit> _selectedTarget;
};

Owned<IActiveSkill> WebShootSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<WebShootSkill>(*this, unit, container);
}

} // namespace

// Checks each shot's event against the clip, because events are matched by name and a shot whose
// event the clip lacks would not be fired by it.
KORVATH_DESCRIBE(WebShootSkillModel) {
    type.Field("skillDurationScale", &Self::skillDurationScale)
        .Field("shootAnimation", &Self::shootAnimation)
        .Field("shoots", &Self::shoots)
        .Validate([](Self& model) {
            for (const SingleWebShootData& shot : model.shoots) {
                RequireClipEvent(model.shootAnimation, {shot.eventName});
            }
        });
}

} // namespace korvath
