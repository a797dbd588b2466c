/*
 * Shoots homing projectiles at one target per charge, with the clip's events deciding when each
 * leaves. The base class ChargedSkill runs the charges: it calls Aim, plays the clip from ClipOf,
 * and moves on to the next target if the button was pressed in time. AnimatorEventsListener
 * matches events to the configured shots, and SpawnProjectile sends each from the weapon or from a
 * bone.
 */
#include "combat/projectiles/projectile.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "presentation/audio/global_audio_player.h"
#include "skills/single_web_shoot_data.h"
#include "skills/weapons/charged_skill.h"
#include "skills/weapons/shots.h"
#include "units/contracts/weapons_manager.h"

namespace korvath {

struct MultipleShootSkillModel final : ChargedSkillModel {
    std::vector<AnimatorTriggerInfo>
        shootAnimations; ///< By charge. The last serves any later ones.
    AssetRef<WeaponPreset> weaponForEquip;
    std::vector<SingleWebShootData> shoots;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// With no spread, any distance will do.
constexpr float SpreadDistance = 10.0f;

/// Each charge plays a clip whose events launch homing shots, from a weapon or from a bone.
class MultipleShootSkill final : public ChargedSkill<MultipleShootSkillModel> {
public:
    using ChargedSkill::ChargedSkill;

private:
    void Prepare() override {
        // Equipped before the first charge rather than by a clip event, so one weapon serves all
        // the charges until the release.
        _weapon.Equip(_data.weaponForEquip);
        _holds.OnRelease([this] { _weapon.Remove(false); });
        _unit.Movement().StopMove();
    }

    Wait Aim() override {
        FaceTarget();
        return NextPhysicsStep();
    }

    // With two clips and three charges, charges 0, 1 and 2 play clips 0, 1 and 1.
    const AnimatorTriggerInfo& ClipOf(int charge) const override {
        const auto& clips = _data.shootAnimations;
        return clips[std::min<std::size_t>(charge, clips.size() - 1)];
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        // The loop does not stop at the first match, so several shots may share one event and
        // leave together.
        for (const SingleWebShootData& shot : _data.shoots) {
            if (shot.eventName == eventName && _unitTarget) {
                SpawnProjectile(shot);
                GlobalAudioPlayer::PlaySFX(shot.spawnSound);
            }
        }
    }

    void SpawnProjectile(const SingleWebShootData& shot) {
        const DamageObject damage = ConstructDamage(shot.damage);
        auto flight =
            HomingFlight(shot.projectileSpeed, shot.projectileRotationSpeed, ChestOf(*_unitTarget));
        const Handle<WeaponController> weapon = _unit.Weapons().CurrentWeapon();
        // A shot meant for the weapon falls back to the bone when the unit holds none. Only one
        // branch runs, so the flight is moved just once.
        if (shot.spawnAnchor.useWeapon && weapon) {
            weapon->Shoot(shot.projectileKey, damage, std::move(flight), 0.0f, SpreadDistance);
        } else if (const Handle<Projectile> projectile =
                       Projectile::Spawn(shot.projectileKey, damage)) {
            const Vec3 from = _unit.Animator().GetBone(shot.spawnAnchor.bone)->Position();
            // Starts along the body's facing, and the homing flight then steers it to the chest.
            projectile->SetMovement(std::move(flight)).StartMovement(from, _body.Forward(), true);
        } else {
            Log::Error("Projectile with key {} not found!", shot.projectileKey);
        }
    }

    BorrowedWeapon _weapon{_unit};
};

} // namespace

Owned<IActiveSkill> MultipleShootSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<MultipleShootSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(SingleWebShootData) {
    type.Field("eventName", &Self::eventName)
        .Field("spawnAnchor", &Self::spawnAnchor)
        .Field("spawnSound", &Self::spawnSound)
        .Field("projectileKey", &Self::projectileKey)
        .Field("projectileSpeed", &Self::projectileSpeed)
        .Field("projectileRotationSpeed", &Self::projectileRotationSpeed)
        .Field("damage", &Self::damage);
}

// For a clip of 2 seconds with allowContinueAfter 0.5 and skillDurationScale 0.8, presses count
// from 1 second and the charge ends at 1.6. An allowContinueAfter above skillDurationScale would
// open the window too late for another charge.
KORVATH_DESCRIBE(ChargedSkillModel) {
    type.Field("skillDurationScale", &Self::skillDurationScale)
        .Field("allowContinueAfter", &Self::allowContinueAfter)
        .Field("chargesCount", &Self::chargesCount);
}

KORVATH_DESCRIBE(MultipleShootSkillModel) {
    type.Field("shootAnimations", &Self::shootAnimations)
        .Field("weaponForEquip", &Self::weaponForEquip)
        .Field("shoots", &Self::shoots)
        .Validate([](Self& model) {
            // ClipOf subtracts 1 from the unsigned size, which would wrap round on an empty list
            // and leave the index unchecked.
            if (model.shootAnimations.empty()) {
                throw std::invalid_argument("shootAnimations is empty");
            }
        });
}

} // namespace korvath
