/*
 * Connects the lobby's buttons to the commands of its view model and hands the offer and the
 * subscription reward their own models. Binding sets up the clicks, while enabling resets which
 * panels can be seen. The descriptions below route the remaining values, which show or hide a
 * button or fill in the timer.
 */
#include "ui/views/lobby/main_screen.h"

#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "ui/bindings/describe_bindings.h"

namespace korvath {

void MainScreenView::OnBind() {
    _mainScreenOfferView->Bind(ViewModel().OfferButton);
    _subscriptionRewardBtn->Bind(ViewModel().SubscriptionRewardViewModel);
    Wire(_skillsBtn, ViewModel().OpenSkills);
    Wire(_cashShopBtn, ViewModel().OpenCashShop);
    Wire(_settingsBtn, ViewModel().OpenSettings);
    Wire(_dailyRewardBtn, ViewModel().OpenDailyReward);
    Wire(_playCampaignBtn, ViewModel().PlayCampaign);
}

void MainScreenView::OnEnable() {
    // Runs at each enable, not just the first, so a panel that was switched off in the meantime
    // comes back with the screen.
    for (const Handle<SceneObject>& panel : _singleCharacterPanels) {
        panel->SetActive(true);
    }
    // The daily rewards are not offered from the lobby.
    _dailyRewardBtn->Object().SetActive(false);
}

KORVATH_DESCRIBE(MainScreenOfferViewModel) {
    Bindings(type).Data("IsActive", &Self::IsActive).Data("Timer", &Self::TimeLeft);
}

KORVATH_DESCRIBE(MainScreenOfferView) {
    // IsActive switches the view's whole object, so the timer and the button go with it. The time
    // left arrives as finished text.
    type.Field("timer", &Self::_timer)
        .Field("openOfferButton", &Self::_openOfferButton)
        .Setter("IsActive", [](Self& self, bool active) { self.Object().SetActive(active); })
        .Setter("Timer", [](Self& self, const std::string& left) { self._timer->SetText(left); });
}

KORVATH_DESCRIBE(MainScreenViewModel) {
    Bindings(type).Data("IsInAppsEnabled", &Self::IsInAppsEnabled);
}

KORVATH_DESCRIBE(MainScreenView) {
    // IsInAppsEnabled hides the shop button alone; the offer follows its own IsActive.
    type.Field("mainScreenOfferView", &Self::_mainScreenOfferView)
        .Field("skillsBtn", &Self::_skillsBtn)
        .Field("cashShopBtn", &Self::_cashShopBtn)
        .Field("settingsBtn", &Self::_settingsBtn)
        .Field("dailyRewardBtn", &Self::_dailyRewardBtn)
        .Field("playCampaignBtn", &Self::_playCampaignBtn)
        .Field("subscriptionRewardBtn", &Self::_subscriptionRewardBtn)
        .Field("singleCharacterPanels", &Self::_singleCharacterPanels)
        .Setter("IsInAppsEnabled",
                [](Self& self, bool enabled) { self._cashShopBtn->Object().SetActive(enabled); });
}

} // namespace korvath
