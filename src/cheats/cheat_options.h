#pragma once

#include "cheats/contracts/cheat_contracts.h"
#include "engine/debug_panel/debug_panel.h"
#include "engine/injection/container.h"
#include "services/contracts/cheat_options.h"
#include "utility/routines/coroutine_container.h"

#include <optional>

namespace korvath {

/// Most of the debug panel: progress, advertisements, quality and tuning.
///
/// Analytics asks for it at the first event, before most services can be made, so it takes each
/// from the container only when an option needs it.
class CheatOptions final : public ICheatOptions,
                           public IAnalyticsCheatOptions,
                           public virtual Tracked {
public:
    explicit CheatOptions(Container& container) : _container(container) {}

    void AddTo(DebugPanel& panel) override;
    bool LogAnalyticsEvents() const override { return _logAnalyticsEvents; }

private:
    template <class Service>
    Service& Get() const {
        return _container.Resolve<Service>();
    }

    // progress_cheats.cpp
    void AddWealthOptions(DebugPanel& panel);
    void AddCampaignOptions(DebugPanel& panel);
    void AddSkillOptions(DebugPanel& panel);
    void AddCash(int amount) const;
    void UnlockAllCharacters() const;
    int CampaignLevel() const;
    void SetLevel() const;
    /// The list of skills is that of the hero who is selected as the panel opens.
    void ShowSkillSelector(DebugPanel& panel, bool isVisible);
    /// Makes whoever watches the cash look again at what can be bought.
    void TouchCash() const;

    // cheat_options.cpp
    void AddAdOptions(DebugPanel& panel);
    void AddQualityOptions(DebugPanel& panel);
    void AddDiagnosticOptions(DebugPanel& panel);
    void AddTuningOptions(DebugPanel& panel);
    void WatchAd(bool isRewarded) const;
    void RefreshViewNames();
    Routine KeepRefreshingViewNames();

    Container& _container;
    int _cashValue = 0;
    int _campaignLevel = 0;
    std::string _lockUnlockSkillId;
    std::optional<DebugPanel::OptionId> _skillSelector;
    bool _logAnalyticsEvents = true;
    std::string _currentViewName;
    std::string _previousViewName;
    CoroutineContainer _debugInfoRefresh;
    Subscription _visibility;
};

} // namespace korvath
