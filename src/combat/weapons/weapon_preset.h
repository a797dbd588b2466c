#pragma once

#include "units/contracts/feedback_settings.h"
#include "units/contracts/skill_models.h"
#include "units/contracts/unit_animator.h"

namespace korvath {

class WeaponController;

enum class WeaponType { Melee = 1, Range = 2 };

/// What holding a weapon does to a unit.
struct WeaponUnitSettings {
    // Indices of animation styles.
    int IdleSpecial = 0;
    int IdleDefault = 0;
    int MoveStyle = 0;
    std::vector<ActiveSkillContainer> ActiveSkillContainers;
    std::vector<AssetRef<PassiveSkillModel>> PassiveSkills;
    AssetRef<UnitCounterReactionsConfig> counterReactions;
};

struct WeaponPreset {
    WeaponEquipType equipType = WeaponEquipType::Right;
    // Paths of bones to hold it by, when not the hands.
    std::string leftHandBone;
    std::string rightHandBone;
    WeaponType weaponType = WeaponType::Melee;
    // The weapon for each way of holding it. Each has a WeaponController on its root.
    TemplateRef weaponLeftHand;
    TemplateRef weaponRightHand;
    TemplateRef weaponTwoHanded;
    float laserMaxDistance = 10.0f;
    std::string MuzzleFlashName; ///< A key of the pools manager.
    SoundKey ShootSound;
    bool UseWeaponSettings = false;
    WeaponUnitSettings settingsForUnit;

    /// Makes the weapon in the model's hand, as much larger as `holderScale` says. Empty when the
    /// preset has no template for its hand, or the template is no weapon.
    Handle<WeaponController> CreateInHand(const IUnitAnimator& animator, float holderScale) const;
};

} // namespace korvath
