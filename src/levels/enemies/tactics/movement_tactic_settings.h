#pragma once

#include "levels/enemies/tactics/tactic_configs.h"
#include "metagame/core/ids.h"
#include "utility/random/splitter.h"

namespace korvath {

class IConfigProviderService;

enum class EnemyMovementTactic {
    Idle,
    KeepDistance,
    RandomMoveAttackRecovery,
    RandomMoveAttackReady,
    Retreat,
    LostTarget
};

/// A weighted choice of movement tactic.
class EnemyWalkList final : public ValuesSplitter<EnemyMovementTactic> {};

using MovementTacticConfigId = EntityId<struct MovementTacticConfigIdKind>;

/// The tuning of every movement tactic, for one style of enemy.
struct MovementTacticConfigSet {
    std::string Key;
    IdleTacticConfig idleConfig;
    KeepDistanceTacticConfig keepDistance;
    RandomMoveTacticConfig randomMoveInAttackReady;
    RandomMoveTacticConfig randomMoveInAttackRecovery;
    RetreatMovementTacticConfig retreat;
    LostTargetMovementTacticConfig lostTarget;

    const IMovementTacticConfig& Get(EnemyMovementTactic tactic) const;
};

/// The sets that enemy kinds share. It lives in the configuration store.
struct MovementTacticConfigsPreset {
    std::vector<MovementTacticConfigSet> ConfigSet;
};

/// How one kind of enemy moves between its attacks.
struct EnemyMovementTacticSettings {
    EnemyWalkList waitTacticList;
    EnemyWalkList readyForAttackList;
    bool UseCustomSettings = false;
    MovementTacticConfigId ConfigId;
    MovementTacticConfigSet CustomConfigSet;

    /// Null when no shared set has that key.
    const MovementTacticConfigSet* GetConfigSet(const IConfigProviderService& configs) const;
    // These throw ArgumentNullError when there is no set.
    const IMovementTacticConfig& GetRandomWaitTactic(const IConfigProviderService& configs) const;
    const IMovementTacticConfig&
    GetRandomReadyForAttackTactic(const IConfigProviderService& configs) const;
    const IMovementTacticConfig& GetIdleTactic(const IConfigProviderService& configs) const;

private:
    const MovementTacticConfigSet& RequireConfigSet(const IConfigProviderService& configs) const;
};

} // namespace korvath
