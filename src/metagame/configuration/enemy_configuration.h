#pragma once

#include "metagame/core/ids.h"
#include "metagame/core/stat.h"

#include <vector>

namespace korvath {

/// How strong each kind of enemy is at each point of the campaign. A kind without a table is a
/// ConfigurationException.
class IEnemyConfiguration {
public:
    virtual ~IEnemyConfiguration() = default;

    virtual int GetLevel(const UnitId& enemyId, int campaignLevel) const = 0;
    virtual const std::vector<Stat>& GetStats(const UnitId& enemyId, int campaignLevel) const = 0;
};

} // namespace korvath
