#pragma once

#include "metagame/core/ids.h"
#include "metagame/core/stat.h"
#include "units/contracts/movement_stats.h"
#include "units/contracts/skill_models.h"
#include "utility/database/db_object.h"
#include "utility/localization/localized_frase.h"

namespace korvath {

struct IUnitBehaviourSettings;
struct UnitStage;
struct WeaponPreset;

/// The look of a unit.
struct Skin {
    TemplateRef skin;   ///< A template whose root has the unit animator.
    int skinIndex = -1; ///< The mesh variant to select; below 0, none.
};

enum class EnemyType { Melee, Range };

/// How the lobby's stand shows a unit.
struct UnitStandAnimationConfig {
    int idle = 0;
    Vec3 standScale{1.0f};
    Vec3 standRotation;
    Vec3 standPosition;
    float standRotationAxisOffset = 0.0f;
};

/// A stat that is not listed is 0.
struct UnitStats {
    std::vector<Stat> StaticStats;
    std::vector<Stat> DynamicStats;
};

/// Describes one kind of unit.
struct UnitPreset : DBObject {
    std::string VisualGroupName; ///< For sorting presets in tools.
    std::string id;              ///< The character's id, or the enemy's in the level tables.
    FraseRef localizedName;
    EnemyType unitType = EnemyType::Melee;
    std::string deathSound;
    UnitStandAnimationConfig standConfig;
    // Indices of animation styles.
    int idleStyle = 0;
    int idleSpecial = 0;
    int moveStyle = 0;
    int idleRespawn = 0;
    // Added to a scale of 1.
    Vec3 skinSize;
    Vec3 shadowSize;
    MovementStats movement;
    UnitStats stats;
    AssetRef<IUnitBehaviourSettings> behaviour;
    std::vector<AssetRef<UnitStage>> stages;
    SkillsList skills;
    std::vector<AssetRef<WeaponPreset>> weapons;
    Skin skin;

    UnitId Id() const { return UnitId(id); }
    std::string Name() const;
};

/// The objects from which all units are made.
struct UnitPrefabsSettings {
    TemplateRef enemy;
    TemplateRef player;
};

} // namespace korvath
