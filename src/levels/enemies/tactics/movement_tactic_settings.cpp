/*
 * Chooses the configuration that an enemy's next movement tactic is built from. The settings first
 * find a set, either their own or a shared one from the configuration store, then draw a tactic
 * from a weighted list and let the set map it to its tuning. The results are references into the
 * settings or the store, and tactics keep them, so that data must outlive the tactics. The blocks
 * at the end describe the types to reflection.
 */
#include "levels/enemies/tactics/movement_tactic_settings.h"

#include "engine/reflection/describe.h"
#include "metagame/core/assert_utils.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

// Never fails: Idle, and a value outside the enum, end at idleConfig.
const IMovementTacticConfig& MovementTacticConfigSet::Get(EnemyMovementTactic tactic) const {
    switch (tactic) {
    case EnemyMovementTactic::KeepDistance:
        return keepDistance;
    case EnemyMovementTactic::RandomMoveAttackRecovery:
        return randomMoveInAttackRecovery;
    case EnemyMovementTactic::RandomMoveAttackReady:
        return randomMoveInAttackReady;
    case EnemyMovementTactic::Retreat:
        return retreat;
    case EnemyMovementTactic::LostTarget:
        return lostTarget;
    case EnemyMovementTactic::Idle:
        break;
    }
    return idleConfig;
}

const MovementTacticConfigSet*
EnemyMovementTacticSettings::GetConfigSet(const IConfigProviderService& configs) const {
    // The enemy's own set wins outright; neither ConfigId nor the store is consulted then.
    if (UseCustomSettings) {
        return &CustomConfigSet;
    }
    const auto* preset = configs.Get<MovementTacticConfigsPreset>();
    if (!preset) {
        return nullptr;
    }
    // A linear search by key, so the first of two sets with the same key is used. The result
    // points into the preset's vector and is good only while that vector stays unchanged.
    const auto found =
        std::ranges::find(preset->ConfigSet, ConfigId.ToString(), &MovementTacticConfigSet::Key);
    return found != preset->ConfigSet.end() ? &*found : nullptr;
}

const MovementTacticConfigSet&
EnemyMovementTacticSettings::RequireConfigSet(const IConfigProviderService& configs) const {
    const MovementTacticConfigSet* set = GetConfigSet(configs);
    // The dereference below relies on this check throwing for null.
    AssertUtils::NotNull(set, "Movement tactic config set");
    return *set;
}

const IMovementTacticConfig&
EnemyMovementTacticSettings::GetRandomWaitTactic(const IConfigProviderService& configs) const {
    // Each call draws again, so two calls in a row may return different tactics. Keep the result
    // for as long as one decision lasts.
    return RequireConfigSet(configs).Get(waitTacticList.GetRandomValue());
}

const IMovementTacticConfig& EnemyMovementTacticSettings::GetRandomReadyForAttackTactic(
    const IConfigProviderService& configs) const {
    return RequireConfigSet(configs).Get(readyForAttackList.GetRandomValue());
}

const IMovementTacticConfig&
EnemyMovementTacticSettings::GetIdleTactic(const IConfigProviderService& configs) const {
    // Takes no draw: the idle tuning is available even if neither list contains Idle.
    return RequireConfigSet(configs).idleConfig;
}

KORVATH_ENUM(EnemyMovementTactic, Idle, KeepDistance, RandomMoveAttackRecovery,
             RandomMoveAttackReady, Retreat, LostTarget);

KORVATH_DESCRIBE(EnemyWalkList) {
    type.Field("values", &Self::values);
}
KORVATH_DESCRIBE(MovementTacticConfigSet) {
    type.Field("Key", &Self::Key)
        .Field("idleConfig", &Self::idleConfig)
        .Field("keepDistance", &Self::keepDistance)
        .Field("randomMoveInAttackReady", &Self::randomMoveInAttackReady)
        .Field("randomMoveInAttackRecovery", &Self::randomMoveInAttackRecovery)
        .Field("retreat", &Self::retreat)
        .Field("lostTarget", &Self::lostTarget);
}
KORVATH_DESCRIBE(MovementTacticConfigsPreset) {
    type.Field("ConfigSet", &Self::ConfigSet);
}
KORVATH_DESCRIBE(EnemyMovementTacticSettings) {
    type.Field("waitTacticList", &Self::waitTacticList)
        .Field("readyForAttackList", &Self::readyForAttackList)
        .Field("UseCustomSettings", &Self::UseCustomSettings)
        .Field("ConfigId", &Self::ConfigId)
        .Field("CustomConfigSet", &Self::CustomConfigSet);
}

} // namespace korvath
