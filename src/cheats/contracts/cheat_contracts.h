#pragma once

#include "metagame/contracts/metagame_signals.h"

namespace korvath {

class DebugPanel;

/// Offers options for the debug panel.
class ICheatOptions {
public:
    virtual ~ICheatOptions() = default;
    virtual void AddTo(DebugPanel& panel) = 0;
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
