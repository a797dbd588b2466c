/*
 * Binds the debug options to the interfaces that the rest of the game asks for. An option class is
 * bound both as ICheatOptions, through which it adds itself to the panel, and as a narrower
 * interface, through which its value is read. The small option classes here pair one switch with
 * its getter, so a change in the panel shows at the next read.
 */
#include "cheats/cheats_installer.h"

#include "cheats/cheat_options.h"
#include "cheats/cheat_service.h"
#include "cheats/debug_level_options.h"
#include "engine/core/engine.h"
#include "services/analytics/analytics.h"
#include "utility/state_machine/need_initialize.h"

namespace korvath {
namespace {

class DebugOptionsPanel final : public IDebugOptionsPanel {
public:
    void AddOptionContainer(ICheatOptions& options) override {
        options.AddTo(Engine::Get<DebugPanel>());
    }
};

class AttackPowerCheatOptions final : public ICheatOptions, public IAttackPowerCheatOptions {
public:
    bool UnlimitedPowerAttack() const override { return _isUnlimited; }
    void AddTo(DebugPanel& panel) override {
        panel.Add({"Characters", 0, "Unlimited Power Attack", debug_option::Of(_isUnlimited)});
    }

private:
    bool _isUnlimited = false;
};

class RewardedAdCheatOptions final : public ICheatOptions, public IRewardedAdCheatOptions {
public:
    bool IsRewardedAdDisabled() const override { return _isDisabled; }
    void AddTo(DebugPanel& panel) override {
        // Shares its category with the Watch button of CheatOptions, which does not look at this
        // switch itself.
        panel.Add({"Rewarded Ad", 0, "Is Disabled", debug_option::Of(_isDisabled)});
    }

private:
    bool _isDisabled = false;
};

// Offers no option: it only passes the panel's opening and closing on to analytics.
class DebugPanelVisibilityMonitor final : public INeedInitialize {
public:
    void Initialize() override {
        _reporting = Engine::Get<DebugPanel>().OnVisibilityChanged().Subscribe(
            &Analytics::DebugPanelVisibilityChanged);
    }

private:
    // Kept so that the subscription lasts as long as the monitor.
    Subscription _reporting;
};

} // namespace

void InstallCheats(Container& container) {
    container.Bind<ICheatService, CheatService>();
    container.Bind<IDebugOptionsPanel, DebugOptionsPanel>();
    container.Bind<ICheatOptions, CheatOptions>().As<IAnalyticsCheatOptions>();
    container.Bind<ICheatOptions, DebugLevelCheatOptions>().As<IDebugLevelCheatOptions>();
    container.Bind<ICheatOptions, AttackPowerCheatOptions>().As<IAttackPowerCheatOptions>();
    container.Bind<ICheatOptions, RewardedAdCheatOptions>().As<IRewardedAdCheatOptions>();
    container.Bind<INeedInitialize, DebugPanelVisibilityMonitor>();
}

} // namespace korvath
