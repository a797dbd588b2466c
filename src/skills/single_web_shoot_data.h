#pragma once

#include "skills/skill_catalogue.h"
#include "units/contracts/damage_object.h"

namespace korvath {

/// A projectile that a clip's event launches.
struct SingleWebShootData {
    std::string eventName;
    UnitEffectSpawnAnchor spawnAnchor;
    SoundKey spawnSound;
    std::string projectileKey;
    float projectileSpeed = 0.0f;
    float projectileRotationSpeed = 0.0f;
    DamageObject damage;
};

} // namespace korvath
