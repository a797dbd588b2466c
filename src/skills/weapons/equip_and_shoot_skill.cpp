/*
 * Takes out a weapon for one skill, slides up to the target if it is far off, and plays a single
 * clip whose events do the fighting. SkillSequence handles the movement and waits out the clip,
 * while AnimatorEventsListener equips, shoots, strikes and unequips as the clip's events arrive.
 * Shots and hits draw from one blow counter, which Prepare sets back to the first blow.
 */
#include "combat/projectiles/projectile.h"
#include "engine/reflection/describe.h"
#include "skills/strike/fight_skill.h"
#include "skills/weapons/shots.h"
#include "units/contracts/weapons_manager.h"

namespace korvath {

// The slide fields count only while shouldSlideToTarget is set. The spread and projectile fields
// serve shoot events alone, since a hit takes just its blow.
struct EquipAndShootSkillModel final : ActiveSkillModel {
    AssetRef<WeaponPreset> weaponForEquip;
    AssetRef<ComboModel> shootCombo; ///< Its one clip's shots and hits take the blows in turn.
    std::string equipEvent = "equipWeapon";
    std::string unequipEvent = "unequipWeapon";
    bool shouldSlideToTarget = false;
    AnimatorTriggerInfo slideTriggerInfo; ///< Played before the slide.
    float distanceToSlide = 0.0f;         ///< Between the bodies.
    float slideDuration = 0.0f;
    bool addEvasion = false;
    float SpreadRadius = 0.0f;
    float SpreadDistance = 0.0f;
    std::string ProjectileName;
    float ProjectileSpeed = 0.0f;
    float ProjectileRotateSpeed = 0.0f;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

/// Draws a weapon of its own, shoots or strikes one target with it, and puts it away.
class EquipAndShootSkill final : public FightSkill<EquipAndShootSkillModel> {
public:
    using FightSkill::FightSkill;

private:
    void Prepare() override {
        _attackIndex = 0;
        SpendAttackPower();
        // A clip cut short may never send its unequip event, so the release puts the weapon away
        // as well.
        _holds.OnRelease([this] { _weapon.Remove(true); });
        if (_data.addEvasion) {
            _holds.TakeIfAbsent(attr::Evading);
        }
    }

    Routine SkillSequence() override {
        FaceTarget();
        // distanceToSlide only decides whether to slide: at 3, a gap of 3 stays put and a gap of 5
        // slides. Where the slide ends comes from ContactOffset.
        if (_data.shouldSlideToTarget && GapToTarget() > _data.distanceToSlide) {
            co_await Play(_data.slideTriggerInfo);
            // Root motion is off during the slide so that the clip's own movement is not added to
            // it.
            _unit.Animator().SetApplyRootMotion(false);
            co_await SlideToTarget(ContactOffset(_unit, *_unitTarget), _data.slideDuration);
            _unit.Animator().SetApplyRootMotion(true);
        }
        co_await Play(_data.shootCombo->SingleAnimation);
        SkillComplete();
    }

    void AnimatorEventsListener(std::string_view eventName) override {
        // With three blows, the events shoot, hit, shoot take blows 0, 1 and 2, and a fourth shoot
        // or hit is ignored. Equipping and unequipping do not depend on the count.
        const bool hasBlow = _attackIndex < BlowCount(*_data.shootCombo);
        if (eventName == _data.equipEvent) {
            _weapon.Equip(_data.weaponForEquip);
        } else if (eventName == _data.unequipEvent) {
            _weapon.Remove(true);
        } else if (eventName == AnimatorEventsConfig::SHOOT && hasBlow) {
            // The index moves on before Shoot runs, so a shot that finds no weapon or target still
            // uses up its blow.
            Shoot(ComboBlow(*_data.shootCombo, _attackIndex++));
        } else if (IsHitEvent(eventName) && hasBlow) {
            HitTarget(ComboBlow(*_data.shootCombo, _attackIndex++));
        }
    }

    void Shoot(const DamageObject& blow) {
        const Handle<WeaponController> weapon = _unit.Weapons().CurrentWeapon();
        if (!weapon || !_unitTarget) {
            return;
        }
        // The blow names the bone, which serves both as the point to aim at and as the goal of the
        // homing flight.
        const Handle<SceneObject> bone = _unitTarget->Animator().GetBone(blow.effects.targetBone);
        weapon->Aim(bone->Position());
        weapon->Shoot(
            _data.ProjectileName, ConstructDamage(blow),
            HomingFlight(_data.ProjectileSpeed, _data.ProjectileRotateSpeed, bone, _unitTarget),
            _data.SpreadRadius, _data.SpreadDistance);
        weapon->StopAim();
    }

    BorrowedWeapon _weapon{_unit};
    int _attackIndex = 0;
};

} // namespace

Owned<IActiveSkill> EquipAndShootSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<EquipAndShootSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(EquipAndShootSkillModel) {
    type.Field("weaponForEquip", &Self::weaponForEquip)
        .Field("shootCombo", &Self::shootCombo)
        .Field("equipEvent", &Self::equipEvent)
        .Field("unequipEvent", &Self::unequipEvent)
        .Field("shouldSlideToTarget", &Self::shouldSlideToTarget)
        .Field("slideTriggerInfo", &Self::slideTriggerInfo)
        .Field("distanceToSlide", &Self::distanceToSlide)
        .Field("slideDuration", &Self::slideDuration)
        .Field("addEvasion", &Self::addEvasion)
        .Field("SpreadRadius", &Self::SpreadRadius)
        .Field("SpreadDistance", &Self::SpreadDistance)
        .Field("ProjectileName", &Self::ProjectileName)
        .Field("ProjectileSpeed", &Self::ProjectileSpeed)
        .Field("ProjectileRotateSpeed", &Self::ProjectileRotateSpeed);
}

} // namespace korvath
