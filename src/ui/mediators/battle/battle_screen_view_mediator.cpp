/*
 * Feeds the battle screen's view model while the screen is enabled, and answers its buttons.
 * Initialize attaches the model and must come before Enable, which shows it, listens for strikes,
 * watches for the player's unit and starts the premium widget. Two sets of subscriptions keep
 * lifetimes apart: `_whileShown` lasts from Enable to Disable, while `_playerSubscriptions` is
 * also replaced whenever the watch reports a unit. Unit state and premium state flow into the view
 * model, and button presses go out to navigation.
 */
#include "ui/mediators/battle/battle_screen_view_mediator.h"

#include "combat/contracts/combat_signals.h"
#include "engine/assets/asset_store.h"
#include "engine/injection/signal_bus.h"
#include "engine/reactive/watch.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/services/daily_rewards_service.h"
#include "services/analytics/analytics.h"
#include "services/performance/performance_service.h"
#include "ui/badges/visual_notifications_service.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/battle/battle_screen.h"
#include "ui/views/battle/health_bar.h"
#include "ui/views/cash/cash_popups.h"
#include "ui/views/rewards/daily_reward_popups.h"
#include "ui/views/skills/skills_screen.h"
#include "ui/views/system/settings_popup.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/factory/unit_factory.h"
#include "units/factory/unit_preset.h"
#include "units/health/unit_damage_renderer.h"
#include "units/stats/unit_stats.h"
#include "units/unit_state/unit_state.h"
#include "utility/configuration/config_provider_service.h"

#include <algorithm>

namespace korvath {
namespace {

/// The texture "portrait_" plus the hero's id in lower case, or a plain head when there is none.
Sprite PortraitOf(const UnitPreset& hero) {
    std::string id = "portrait_" + hero.id;
    std::ranges::transform(id, id.begin(), [](char letter) { return char(std::tolower(letter)); });
    return Sprite(Engine::Get<AssetStore>().Has(AssetKind::Texture, id) ? id : "icon:account");
}

} // namespace

void BattleScreenViewMediator::Initialize() {
    _viewModel = Attach<BattleScreenViewModel>(_factory);
    _viewModel->OpenSettings.AddListener(this, &BattleScreenViewMediator::OpenSettings);
    _viewModel->OpenSkills.AddListener(this, &BattleScreenViewMediator::OpenSkills);
    _viewModel->OpenCashShop.AddListener(this, &BattleScreenViewMediator::OpenCashShop);
    _viewModel->SubscriptionRewardViewModel.Click.AddListener(
        this, &BattleScreenViewMediator::OpenSubscription);
    // The address of the configured settings is passed, not a copy, so they must stay in place for
    // as long as the bar reads them.
    _viewModel->PlayerHealthBar.Configuration.SetValue(
        &_configs.Require<HealthBarSettings>().player);
}

void BattleScreenViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    // Makes a second Enable without a Disable between them replace the subscriptions instead of
    // doubling them.
    _whileShown.Clear();
    _viewModel->Show.Execute();
    _performance.SetIsBattleStarted(true);
    _whileShown += _signals.Subscribe<ShowHitsDamageSignal>(
        [this](const ShowHitsDamageSignal& signal) { HandleShowHitsDamageSignal(signal); });
    // Watched, not read once, because the hero can be absent at first or be replaced while the
    // screen is up.
    _whileShown += WatchValue(
        *this, [this] { return _units.Player(); },
        [this](Handle<IUnit> player) { BindPlayer(player); });
    StartPremiumWidget();
}

void BattleScreenViewMediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    _whileShown.Clear();
    // The hero's listeners are in a set of their own, so clearing `_whileShown` ends the watch but
    // would leave these running.
    _playerSubscriptions.Clear();
    _performance.SetIsBattleStarted(false);
}

void BattleScreenViewMediator::BindPlayer(Handle<IUnit> player) {
    // Comes before the null check, so that losing the hero also ends the listeners, which hold
    // references into his state.
    _playerSubscriptions.Clear();
    if (!player) {
        return;
    }
    // A new hero starts from a full bar, not from where the one before it fell.
    if (std::exchange(_hudPlayer, player) != player) {
        // The exchange has stored the new hero and returned the former one. Neither Disable nor an
        // empty handle resets `_hudPlayer`, so showing the screen again with the same hero does
        // not restart his bar.
        InitPlayerHud();
    }
    PlayerHealthBarViewModel& panel = _viewModel->PlayerHealthBar;
    const IUnitState& state = player->State();
    panel.Icon.SetValue(PortraitOf(*player->Stats().Preset()));
    // The number passed in is ignored. A new health and a new limit both alter the normalized
    // value, so one handler reads it afresh for either.
    const auto healthChanged = [this, player](int) { HealthChanged(*player); };
    _playerSubscriptions += state.Health().Subscribe(healthChanged);
    _playerSubscriptions += state.HealthLimit().SubscribeToChanges(healthChanged);
    const auto powerChanged = [&panel, &state](float power) {
        const auto needed = float(state.AttackPowerForUltimate());
        // With 30 power of 120 needed the bar shows 0.25, and 150 is clamped to 1. When nothing is
        // needed the bar is full, which also avoids a division by zero.
        panel.Power.SetValue(needed > 0.0f ? Clamp01(power / needed) : 1.0f);
    };
    _playerSubscriptions += state.AttackPower().Subscribe(powerChanged);
    // The testers' switch that waives the charge fills the bar at once, and empties it again.
    // The watch may outlast the hero, who goes with his state.
    _playerSubscriptions += WatchValue(
        *this, [player] { return player ? player->State().AttackPowerForUltimate() : 0; },
        [player, powerChanged](int) {
            if (player) {
                // The power itself has not changed here, only the amount needed, so the present
                // power is put through the same calculation again.
                powerChanged(player->State().AttackPower().Value());
            }
        });
    // Only a finisher spends the power: a hero who has none yet is not shown it filling, and is
    // as soon as he learns one.
    _playerSubscriptions += WatchValue(
        *this, [player] { return player && HasFinisher(*player); },
        [&panel](bool hasFinisher) { panel.HasPower.SetValue(hasFinisher); });
}

// False when there are no skills, or when every finisher is disabled. The answer can change during
// a fight, which is why BindPlayer watches it.
bool BattleScreenViewMediator::HasFinisher(IUnit& player) {
    return std::ranges::any_of(player.CombatManager().ActiveSkills().AllSkills(),
                               [](const Handle<IActiveSkill>& skill) {
                                   return skill->Family() == FinisherFamilyName && skill->Enabled();
                               });
}

void BattleScreenViewMediator::InitPlayerHud() const {
    _viewModel->PlayerHealthBar.Reset.Execute();
}

void BattleScreenViewMediator::HealthChanged(const IUnit& player) const {
    // Clamped once for both uses. Health of 0.25 fills a quarter of the bar and asks for the
    // damage stage of 0.75, so a wounded hero looks more worn. A unit without a renderer only
    // updates the bar.
    const float health = Clamp01(player.State().HealthNormalized());
    _viewModel->PlayerHealthBar.Health.SetValue(health);
    if (const Handle<IUnitDamageRenderer> renderer = player.DamageRenderer()) {
        renderer->SetDamageStage(_damageStages.GetDamageStage(1.0f - health));
    }
}

void BattleScreenViewMediator::HandleShowHitsDamageSignal(
    const ShowHitsDamageSignal& signal) const {
    HitsDamageViewModel& counter = _viewModel->HitsDamageViewModel;
    counter.CanShow.SetValue(true);
    // These three notify explicitly, so a strike that repeats the numbers of the last one still
    // reaches the listeners. The maximum goes before the index, so a listener to the index already
    // finds the limit from the same signal.
    counter.MaxItemsCount.SetValueAndNotify(signal.MaxItemsCount);
    counter.CurrentItemIndex.SetValueAndNotify(signal.CurrentItemIndex);
    counter.DamageMultiplier.SetValueAndNotify(signal.DamageMultiplier);
}

void BattleScreenViewMediator::StartPremiumWidget() {
    MainScreenSubscriptionRewardViewModel& widget = _viewModel->SubscriptionRewardViewModel;
    // Has to run first, as it sets the IsActive that is tested below. The listener is also added
    // before StartTimer, so it is in place when the timer begins.
    UpdatePremiumSubscriptionView();
    _whileShown += widget.UpdateTimer.Subscribe([this] { UpdatePremiumSubscriptionView(); });
    if (widget.IsActive.Value()) {
        widget.StartTimer.Execute();
    }
}

void BattleScreenViewMediator::UpdatePremiumSubscriptionView() const {
    MainScreenSubscriptionRewardViewModel& widget = _viewModel->SubscriptionRewardViewModel;
    // Without premium there is no countdown to run and no reward to take: a button for them would
    // only ever read 00:00:00 and lead to a reward that can't be had.
    if (!_features.IsPremiumSubscriptionEnabled()) {
        widget.IsActive.SetValue(false);
        return;
    }
    const std::shared_ptr<IPremiumSubscription> subscription = _premiumProvider.Get();
    if (!subscription->DailyRewardTimer().IsStarted()) {
        // Done before the claim and the remaining time are read, so both are taken after the
        // refresh.
        _premiumService.RefreshDailyRewardTimer();
    }
    const bool canClaim = subscription->CanClaimDailyReward();
    if (canClaim) {
        // The amount is set, not added to, so repeated timer updates leave it at 1.
        _badges.SetAmount(VisualNotificationsList::SubscriptionDailyRewardUpdate, 1);
    }
    widget.IsActive.SetValue(true);
    widget.TimeLeft.SetValue(subscription->DailyRewardTimer().RemainingTime());
    widget.IsReady.SetValue(canClaim);
}

void BattleScreenViewMediator::OpenSettings() const {
    _navigator.Show<SettingsPopupViewModel>();
}

void BattleScreenViewMediator::OpenSkills() const {
    _navigator.Show<SkillsScreenViewModel>();
}

void BattleScreenViewMediator::OpenCashShop() const {
    // Recorded on every press, before the popup is requested. This popup is shown through the
    // window provider, whereas the other three buttons go through the navigator.
    Analytics::Funnel(InternalStats::Shop);
    _windows.Popups().Show<CashShopPopupViewModel>();
}

void BattleScreenViewMediator::OpenSubscription() const {
    _navigator.Show<PremiumSubscriptionDailyRewardViewModel>();
}

} // namespace korvath
