/*
 * Runs the consent popup and the update greeting, and registers the banner between waves. Ticking
 * the box does not change the consent view directly: the click goes to the model as a command, and
 * the view changes when IsAgreed comes back through SetAgreed. Addresses and the cash amount
 * arrive the same way, through setters that write them into the labels.
 */
#include "ui/views/lobby/start_up_popups.h"

#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "ui/bindings/describe_bindings.h"
#include "ui/views/offers/offer_popups.h"
#include "ui/views/style/style_templates.h"
#include "utility/localization/composite_format.h"

namespace korvath {

void FamilyPolicyView::OnBind() {
    Wire(_checkBox, ViewModel().CheckBoxClick);
    Wire(_playButton, ViewModel().PlayClick);
}

void FamilyPolicyView::SetAgreed(bool isAgreed) const {
    _checkmark->SetActive(isAgreed);
    // The look and the ability to press change together, so the button does not appear ready while
    // it refuses clicks.
    _playButtonTemplate->ApplyStyle(isAgreed ? ButtonStyleType::CTA : ButtonStyleType::Disable);
    _playButton->interactable = isAgreed;
}

void FamilyPolicyView::ReplaceToken(std::string_view token, const std::string& url) const {
    // An empty address leaves the token in the text, so a real one that comes later still finds
    // its place.
    if (url.empty()) {
        return;
    }
    for (const Handle<TextLabel>& label : {_mainText, _additionalText}) {
        std::string text = label->Text();
        // The search goes on after the inserted address, not inside it. For an address of 20
        // characters placed at 10, it resumes at 30. An address that itself contained the token
        // would otherwise be replaced without end.
        for (std::size_t at = text.find(token); at != std::string::npos;
             at = text.find(token, at + url.size())) {
            text.replace(at, token.size(), url);
        }
        label->SetText(std::move(text));
    }
}

void NewGameUpdateView::OnCreate() {
    // The illustration is optional in the layout.
    if (_illustration) {
        FitIllustrationToCanvas(*_illustration);
    }
}

void NewGameUpdateView::OnBind() {
    Wire(_claimButton, ViewModel().Claim);
}

KORVATH_DESCRIBE(FamilyPolicyViewModel) {
    Bindings(type)
        .Data("IsAgreed", &Self::IsAgreed)
        .Data("PrivacyPolicyUrl", &Self::PrivacyPolicyUrl)
        .Data("TermOfUseUrl", &Self::TermOfUseUrl);
}

KORVATH_DESCRIBE(FamilyPolicyView) {
    type.Field("checkBox", &Self::_checkBox)
        .Field("checkmark", &Self::_checkmark)
        .Field("playButton", &Self::_playButton)
        .Field("playButtonTemplate", &Self::_playButtonTemplate)
        .Field("mainText", &Self::_mainText)
        .Field("additionalText", &Self::_additionalText)
        .Setter("IsAgreed", &Self::SetAgreed)
        .Setter("PrivacyPolicyUrl",
                [](Self& self, const std::string& url) {
                    self.ReplaceToken(Self::PRIVACY_URL_TOKEN, url);
                })
        .Setter("TermOfUseUrl", [](Self& self, const std::string& url) {
            self.ReplaceToken(Self::TERMS_URL_TOKEN, url);
        });
}

KORVATH_DESCRIBE(NewGameUpdateViewModel) {
    Bindings(type).Data("CashCompensationAmount", &Self::CashCompensationAmount);
}

KORVATH_DESCRIBE(NewGameUpdateView) {
    type.Field("claimButton", &Self::_claimButton)
        .Field("illustration", &Self::_illustration)
        .Field("cashCompensationTextFormat", &Self::_cashCompensationTextFormat)
        .Field("cashCompensationText", &Self::_cashCompensationText)
        .Setter("CashCompensationAmount", [](Self& self, int amount) {
            // With the default format "{0}", an amount of 500 shows as "500".
            self._cashCompensationText->SetText(
                CompositeFormat(self._cashCompensationTextFormat, {amount}));
        });
}

KORVATH_DESCRIBE(NextWavePopupViewModel) {}

KORVATH_DESCRIBE(NextWavePopupView) {}

} // namespace korvath
