/*
 * Builds the weapon a preset describes and hangs it on a bone of the holder. The way of holding
 * picks the template and the hand, and the new controller is switched to its held state before it
 * is returned. The caller still has to give the controller its preset.
 */
#include "combat/weapons/weapon_preset.h"

#include "combat/counter_reactions/counter_reactions.h"
#include "combat/weapons/weapon_controller.h"
#include "engine/content/object_template.h"
#include "engine/reflection/describe.h"

namespace korvath {

Handle<WeaponController> WeaponPreset::CreateInHand(const IUnitAnimator& animator,
                                                    float holderScale) const {
    // The way of holding is tested as bits, and one shared bit is enough. When several ways match,
    // two-handed wins over left, and left over right.
    const auto isHeld = [this](WeaponEquipType way) {
        return (static_cast<int>(equipType) & static_cast<int>(way)) != 0;
    };
    const bool inLeftHand = !isHeld(WeaponEquipType::TwoHanded) && isHeld(WeaponEquipType::Left);
    TemplateRef look;
    if (isHeld(WeaponEquipType::TwoHanded)) {
        look = weaponTwoHanded;
    } else if (inLeftHand) {
        look = weaponLeftHand;
    } else if (isHeld(WeaponEquipType::Right)) {
        look = weaponRightHand;
    }
    // Checked before anything is instantiated, so a refusal leaves no stray object in the scene.
    if (!look || !look->Has<WeaponController>()) {
        return {};
    }
    // A two-handed weapon hangs on the right hand too. An empty name falls back to the humanoid
    // hand bone.
    const std::string& boneName = inLeftHand ? leftHandBone : rightHandBone;
    const Handle<SceneObject> hand =
        boneName.empty()
            ? animator.GetBone(inLeftHand ? HumanoidBone::LeftHand : HumanoidBone::RightHand)
            : animator.GetBone(boneName);

    const Handle<SceneObject> weapon = look->Instantiate();
    // The template's position and rotation are read before parenting and written back after it, so
    // they count as offsets from the hand. The scale is read again after SetParent, so it keeps
    // whatever parenting makes of it. A template scale of 1 with a holder scale of 1.5 goes in as
    // 1.5.
    const Vec3 position = weapon->LocalPosition();
    const Quat rotation = weapon->LocalRotation();
    weapon->SetLocalScale(weapon->LocalScale() * holderScale);
    weapon->SetParent(hand);
    weapon->SetLocalTransform(position, rotation, weapon->LocalScale());
    const Handle<WeaponController> controller = weapon->Get<WeaponController>();
    controller->SetIsEquipped(true);
    return controller;
}

KORVATH_ENUM(WeaponType, Melee, Range);

KORVATH_ENUM(WeaponEquipType, Left, Right, TwoHanded, Hands);

KORVATH_DESCRIBE(WeaponUnitSettings) {
    type.Field("IdleSpecial", &Self::IdleSpecial)
        .Field("IdleDefault", &Self::IdleDefault)
        .Field("MoveStyle", &Self::MoveStyle)
        .Field("ActiveSkillContainers", &Self::ActiveSkillContainers)
        .Field("PassiveSkills", &Self::PassiveSkills)
        .Field("counterReactions", &Self::counterReactions);
}

KORVATH_DESCRIBE(WeaponPreset) {
    type.Field("equipType", &Self::equipType)
        .Field("leftHandBone", &Self::leftHandBone)
        .Field("rightHandBone", &Self::rightHandBone)
        .Field("weaponType", &Self::weaponType)
        .Field("weaponLeftHand", &Self::weaponLeftHand)
        .Field("weaponRightHand", &Self::weaponRightHand)
        .Field("weaponTwoHanded", &Self::weaponTwoHanded)
        .Field("laserMaxDistance", &Self::laserMaxDistance)
        .Field("MuzzleFlashName", &Self::MuzzleFlashName)
        .Field("ShootSound", &Self::ShootSound)
        .Field("UseWeaponSettings", &Self::UseWeaponSettings)
        .Field("settingsForUnit", &Self::settingsForUnit);
}

} // namespace korvath
