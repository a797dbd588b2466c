#pragma once

#include <string>
#include <utility>
#include <vector>

namespace korvath {

/// The debug panel's switch that replaces the campaign with one hand-made fight.
class IDebugLevelCheatOptions {
public:
    virtual ~IDebugLevelCheatOptions() = default;
    virtual bool IsDebugLevelEnabled() const = 0;
    /// The id of a scene asset.
    virtual std::string DebugSceneName() const = 0;
    /// Unit ids, each with a count.
    virtual std::vector<std::pair<std::string, int>> DebugLevelEnemies() const = 0;
};

} // namespace korvath
