/*
 * Declares the lobby screen and the offer button on it, each as a view with a view model. Values
 * travel from the model to the view through reactive properties, and clicks travel back as
 * commands.
 */
#pragma once

#include "ui/bindings/view_base.h"
#include "ui/views/widgets/subscription_reward.h"

#include <string>
#include <vector>

namespace korvath {

class TextLabel;

struct MainScreenOfferViewModel final : ComponentViewModelBase {
    ReactiveProperty<bool> IsActive;
    // Shown exactly as given, so the formatting is done by whoever sets it.
    ReactiveProperty<std::string> TimeLeft;
    ActionCommand ClickToOffer;
};

/// The starter pack's button, with the time it has left.
class MainScreenOfferView final : public ComponentViewBase<MainScreenOfferViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override { Wire(_openOfferButton, ViewModel().ClickToOffer); }

    Handle<TextLabel> _timer;
    Handle<Button> _openOfferButton;
};

struct MainScreenViewModel final : ScreenViewModelBase {
    // The two nested models are held by value and live as long as the screen's model, and OnBind
    // passes each to its child view.
    MainScreenOfferViewModel OfferButton;
    MainScreenSubscriptionRewardViewModel SubscriptionRewardViewModel;
    ReactiveProperty<bool> IsInAppsEnabled;
    ActionCommand OpenSkills;
    ActionCommand OpenCashShop;
    ActionCommand OpenSettings;
    ActionCommand OpenDailyReward;
    ActionCommand PlayCampaign;
};

/// The lobby: the way to the skills, the shop, the settings and the next level.
class MainScreenView final : public ScreenViewBase<MainScreenViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void OnEnable() override;

    Handle<MainScreenOfferView> _mainScreenOfferView;
    Handle<Button> _skillsBtn;
    Handle<Button> _cashShopBtn;
    Handle<Button> _settingsBtn;
    Handle<Button> _dailyRewardBtn;
    Handle<Button> _playCampaignBtn;
    Handle<MainScreenSubscriptionRewardView> _subscriptionRewardBtn;
    // Switched on again each time the screen is enabled.
    std::vector<Handle<SceneObject>> _singleCharacterPanels;
};

} // namespace korvath
