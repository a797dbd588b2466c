#pragma once

#include "ui/bindings/view_base.h"

#include <string>

namespace korvath {

class ButtonTemplate;
class TextLabel;

struct FamilyPolicyViewModel final : PopupViewModelBase {
    ReactiveProperty<bool> IsAgreed;
    ReactiveProperty<std::string> PrivacyPolicyUrl;
    ReactiveProperty<std::string> TermOfUseUrl;
    ActionCommand PlayClick;
    ActionCommand CheckBoxClick;
};

/// Asks for consent to the privacy policy and the terms of use before the first game. Play works
/// only once the box is ticked.
///
/// The texts hold the words "privacy_url" and "terms_url" where the addresses go, usually inside a
/// link. The first address that arrives replaces them for as long as the view lives.
class FamilyPolicyView final : public PopupViewBase<FamilyPolicyViewModel> {
public:
    static constexpr std::string_view PRIVACY_URL_TOKEN = "privacy_url";
    static constexpr std::string_view TERMS_URL_TOKEN = "terms_url";

private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void SetAgreed(bool isAgreed) const;
    void ReplaceToken(std::string_view token, const std::string& url) const;

    Handle<Button> _checkBox;
    Handle<SceneObject> _checkmark;
    Handle<Button> _playButton;
    Handle<ButtonTemplate> _playButtonTemplate;
    Handle<TextLabel> _mainText;
    Handle<TextLabel> _additionalText;
};

struct NewGameUpdateViewModel final : PopupViewModelBase {
    ReactiveProperty<int> CashCompensationAmount;
    ActionCommand Claim;
};

/// Greets a player after a major update, with the cash they keep.
class NewGameUpdateView final : public PopupViewBase<NewGameUpdateViewModel> {
private:
    KORVATH_REFLECTED;
    void OnCreate() override;
    void OnBind() override;

    Handle<Button> _claimButton;
    Handle<SceneObject> _illustration;
    std::string _cashCompensationTextFormat = "{0}";
    Handle<TextLabel> _cashCompensationText;
};

struct NextWavePopupViewModel final : PopupViewModelBase {};

/// The banner between two waves. All it shows is in its layout.
class NextWavePopupView final : public PopupViewBase<NextWavePopupViewModel> {
private:
    KORVATH_REFLECTED;
};

} // namespace korvath
