/*
 * Defines the start-up popups as actions for the queue and registers each under its trigger. An
 * action checks its own condition when its turn comes, not when it is made, so it sees what the
 * popups before it have changed. The login actions wait in ShowUntilHidden, which keeps the queue
 * from opening the next popup over the present one.
 */
#include "features/start_up_popups/start_up_popups.h"

#include "features/start_up_popups/triggerable_actions_queue.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/services/daily_rewards_service.h"
#include "metagame/storage/game_state_storage.h"
#include "ui/navigation/named_windows.h"

namespace korvath {
namespace {

// The popup is taken by value, so the coroutine's frame keeps it across the wait. The subscription
// is a local of that frame too, and so lasts until the wait is over.
Task<> ShowUntilHidden(WindowModel popup) {
    // Listen first: a popup with nothing to show hides itself inside the call.
    const TaskCompletionSource<> hidden;
    const Subscription hiding = popup->Hide.Subscribe([hidden] { hidden.SetResult(); });
    popup->TryShow.Execute();
    co_await hidden.GetTask();
}

class ShowFamilyPolicyPopup final : public ITriggerableAction {
public:
    ShowFamilyPolicyPopup(Lazy<IWindowProvider> windows, IGameFeaturesConfiguration& features,
                          IGameStateStorage& storage)
        : _windows(windows), _features(features), _storage(storage) {}

    // Login popups run by falling priority: 10 for this one, then 9 for the update, then 0 for the
    // premium offer.
    int Priority() const override { return 10; }

    Task<> Trigger() override {
        // Once the agreement is in the storage, the popup is skipped and the queue goes straight
        // on.
        if (_features.IsFamilyPolicyEnabled() && !_storage.Get().IsFamilyPolicyAgreed) {
            co_await ShowUntilHidden(GetWindowByName(*_windows, "FamilyPolicyViewModel"));
        }
    }

private:
    Lazy<IWindowProvider> _windows;
    IGameFeaturesConfiguration& _features;
    IGameStateStorage& _storage;
};

class ShowNewGameUpdatePopup final : public ITriggerableAction {
public:
    ShowNewGameUpdatePopup(Lazy<IWindowProvider> windows, IGameStateStorage& storage)
        : _windows(windows), _storage(storage) {}

    int Priority() const override { return 9; }

    Task<> Trigger() override {
        if (_storage.Get().IsMajorVersionUpdate) {
            co_await ShowUntilHidden(GetWindowByName(*_windows, "NewGameUpdateViewModel"));
        }
    }

private:
    Lazy<IWindowProvider> _windows;
    IGameStateStorage& _storage;
};

class ShowPremiumSubscriptionOffer final : public ITriggerableAction {
public:
    ShowPremiumSubscriptionOffer(Lazy<IWindowProvider> windows,
                                 IPremiumSubscriptionService& premium,
                                 IGameFeaturesConfiguration& features)
        : _windows(windows), _premium(premium), _features(features) {}

    int Priority() const override { return 0; }

    Task<> Trigger() override {
        if (_features.IsPremiumSubscriptionEnabled() && _premium.CanShow()) {
            co_await ShowUntilHidden(
                GetWindowByName(*_windows, "PremiumSubscriptionOfferViewModel"));
            // Called only after the offer has been hidden, and not at all when the offer was
            // skipped.
            _premium.Show();
        }
    }

private:
    Lazy<IWindowProvider> _windows;
    IPremiumSubscriptionService& _premium;
    IGameFeaturesConfiguration& _features;
};

/// The queue does not wait for this one.
class ShowPremiumSubscriptionDailyRewardsPopup final : public ITriggerableAction {
public:
    ShowPremiumSubscriptionDailyRewardsPopup(Lazy<IWindowProvider> windows,
                                             IPremiumSubscriptionService& premium)
        : _windows(windows), _premium(premium) {}

    int Priority() const override { return 1; }

    // An ordinary function, not a coroutine: it asks the popup to show and returns a default task
    // without listening for Hide.
    Task<> Trigger() override {
        if (_premium.CanClaimDailyReward()) {
            GetWindowByName(*_windows, "PremiumSubscriptionDailyRewardViewModel")
                ->TryShow.Execute();
        }
        return {};
    }

private:
    Lazy<IWindowProvider> _windows;
    IPremiumSubscriptionService& _premium;
};

} // namespace

void TriggerableActionsInitializer::Initialize() {
    using enum TriggerableActionTriggerType;
    // The order of these lines matters only between equal priorities. Run this once: the queue
    // keeps duplicates, so a second run would make each action trigger twice.
    _actionsQueueController.RegisterAction<ShowFamilyPolicyPopup>(Login);
    _actionsQueueController.RegisterAction<ShowNewGameUpdatePopup>(Login);
    _actionsQueueController.RegisterAction<ShowPremiumSubscriptionOffer>(Login);
    _actionsQueueController.RegisterAction<ShowPremiumSubscriptionDailyRewardsPopup>(
        PremiumDailyReward);
}

} // namespace korvath
