#pragma once

#include "metagame/core/ids.h"

#include <vector>

namespace korvath {

/// Names a set of enemies that take turns with one pool of attack tokens.
using BotGroupId = EntityId<struct BotGroupIdKind>;

class IBotGroupConfig {
public:
    virtual ~IBotGroupConfig() = default;
    virtual const BotGroupId& GroupId() const = 0;
    /// Higher is served first.
    virtual int Priority() const = 0;
    virtual int MaxAttackers() const = 0;
    /// Seconds for which a token rests after an attack.
    virtual float TokenCooldown() const = 0;
    /// Seconds for which a token rests when it was taken away unused.
    virtual float TakeBackTokenCooldown() const = 0;
};

struct BotGroupConfig final : IBotGroupConfig {
    BotGroupId groupId;
    int groupPriority = 0;
    int maxAttackers = 0;
    float tokenCooldown = 0.0f;
    float takeBackTokenCooldown = 0.0f;

    const BotGroupId& GroupId() const override { return groupId; }
    int Priority() const override { return groupPriority; }
    int MaxAttackers() const override { return maxAttackers; }
    float TokenCooldown() const override { return tokenCooldown; }
    float TakeBackTokenCooldown() const override { return takeBackTokenCooldown; }
};

class IBrainConfig {
public:
    virtual ~IBrainConfig() = default;
    /// The most enemies, of all groups together, that attack at once.
    virtual int TokensLimit() const = 0;
    /// Seconds between two rounds of handing out tokens.
    virtual float TickRate() const = 0;
    virtual const std::vector<BotGroupConfig>& GroupConfigs() const = 0;
};

/// How hard the enemies press in one level.
struct BrainConfig : IBrainConfig {
    int maxAttackers = 0;
    float tickRate = 0.0f;
    std::vector<BotGroupConfig> baseGroupConfigs;

    int TokensLimit() const override { return maxAttackers; }
    float TickRate() const override { return tickRate; }
    const std::vector<BotGroupConfig>& GroupConfigs() const override { return baseGroupConfigs; }
};

/// The configuration for levels that bring none.
struct BotGroupsList final : BrainConfig {
    std::vector<std::string> groupNames; ///< Offered as choices by tools.
};

} // namespace korvath
