#pragma once

#include "metagame/contracts/metagame_signals.h"

namespace korvath {

/// Marks an object whose members the debug panel shows.
class ICheatOptions {
public:
    virtual ~ICheatOptions() = default;
};

class IDebugOptionsPanel {
public:
    virtual ~IDebugOptionsPanel() = default;
    /// `options` must outlive the panel.
    virtual void AddOptionContainer(ICheatOptions& options) = 0;
};

class IAttackPowerCheatOptions {
public:
    virtual ~IAttackPowerCheatOptions() = default;
    /// While this is on, an ultimate costs nothing.
    virtual bool UnlimitedPowerAttack() const = 0;
};

/// Ends the running level as if it had been won.
struct CompleteCampaignLevelCheatSignal {};

class ICheatSignalObserver {
public:
    virtual ~ICheatSignalObserver() = default;
    virtual void Fire(const SetCampaignLevelCheatSignal& cheatSignal) = 0;
    virtual void Fire(const CompleteCampaignLevelCheatSignal& cheatSignal) = 0;
};

} // namespace korvath
