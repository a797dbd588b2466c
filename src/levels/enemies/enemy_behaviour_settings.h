#pragma once

#include "engine/content/asset_ref.h"
#include "levels/enemies/brain/brain_config.h"
#include "levels/enemies/tactics/movement_tactic_settings.h"
#include "units/contracts/unit_brain.h"

namespace korvath {

class BehaviourTreeAsset;

/// How one kind of enemy thinks. Its tree gives the times, in seconds, their meaning.
struct EnemyBehaviourSettings final : IUnitBehaviourSettings {
    BotGroupId GroupId;
    AssetRef<BehaviourTreeAsset> behaviour;
    float aggroRange = 0.0f;  ///< It gets a turn only while the gap to its target is no wider.
    Vec2 attackDelay;         ///< "WaitMin" and "WaitMax".
    Vec2 attackInterval;      ///< "AttackIntervalMin" and "AttackIntervalMax".
    int maxAttacksInARow = 2; ///< "AttacksInARowAvailable".
    float attackSeriesCooldown = 0.0f; ///< "AttackCooldown".
    EnemyMovementTacticSettings movementTactics;
};

} // namespace korvath
