/*
 * Runs the offer popups, with text and illustration helpers that other views can use too. The
 * views send clicks to their models as commands, and prices come back through setters shared by
 * means of two templates. The promotion offer does more: a signal from its model starts one
 * routine that steps through the skills and another that animates the hero's picture, and both run
 * until they are stopped or restarted. The selected skill is kept in a member, so a click and the
 * rotation work on the same value.
 */
#include "ui/views/offers/offer_popups.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/links.h"
#include "ui/bindings/describe_bindings.h"
#include "utility/localization/composite_format.h"
#include "utility/localization/localized_text.h"

namespace korvath {

// The tags are rich text markup, so the label that gets this has to interpret them to draw the
// line through the price.
std::string offer_texts::StruckThrough(const std::string& fullPrice) {
    return "<s>" + fullPrice + "</s>";
}

// The minus sign is part of the pattern, so the percentage is given as a positive number: 30
// becomes "-30%".
std::string offer_texts::Discount(int percent) {
    return fmt::format("-{}%", percent);
}

// Never ends by itself, so the caller keeps the handle and stops it. Time is counted from zero for
// each run, not taken from a global clock, so a restart plays the effect from its beginning.
Routine Shine(Handle<Image> picture) {
    for (float time = 0.0f;;) {
        co_await NextFrame();
        time += Time::Delta();
        picture->material.SetFloat(ImageMaterial::ShineTime, time);
    }
}

void FitIllustrationToCanvas(SceneObject& illustration) {
    // The reference size belongs to the scaler above the illustration. Without one there is
    // nothing to compare with, and the scale stays as it is.
    const Handle<CanvasScaler> scaler = illustration.GetInParent<CanvasScaler>();
    if (!scaler) {
        return;
    }
    const float height = RectTransform::RectOf(scaler->Object()).Size().y;
    // Only enlarges, and by the same factor in width and height. With a reference height of 1920,
    // a canvas 2400 high gives 2400 / 1920 = 1.25, while one of 1920 or less changes nothing.
    if (height > scaler->referenceSize.y) {
        illustration.SetLocalScale(Vec3(height / scaler->referenceSize.y));
    }
}

void OneTimeOfferView::OnBind() {
    _skillPreviewView->Bind(ViewModel().Skill);
    Wire(_closeButton, ViewModel().Close);
    Wire(_buyButton, ViewModel().Buy);
}

void StarterPackHyperCasualView::OnBind() {
    _noAdsRewardView->Bind(ViewModel().NoAds);
    _skillPreviewView->Bind(ViewModel().Skill);
    Wire(_closeButton, ViewModel().Close);
    Wire(_buyButton, ViewModel().Buy);
}

void PromoCharacterOfferView::OnBind() {
    Wire(_closeButton, ViewModel().Close);
    Wire(_buyButton, ViewModel().Buy);
    // Binding alone starts no animation. The rotation and the shine wait until the model raises
    // ShowContent.
    Disposables += ViewModel().ShowContent.Subscribe([this] { StartContent(); });
    for (int index = 0; index < std::ssize(_skillIcons); ++index) {
        // An icon without a button is still shown and rotated through, but cannot be clicked. The
        // index is captured by value, so each button keeps its own.
        if (const Handle<Button> button = _skillIcons[index]->Object().Get<Button>()) {
            Wire(button, [this, index] { OnSkillClick(index); });
        }
    }
}

void PromoCharacterOfferView::OnDisable() {
    // Both routines loop forever, so they are stopped when the view is switched off. Enabling it
    // again does not bring them back; StartContent does.
    _rotation.Stop();
    _shine.Stop();
}

void PromoCharacterOfferView::StartContent() {
    // Set before the rotation starts, since RotateSkills takes its first skill from this member.
    _selectedSkillIndex = _defaultSelectedSkill;
    const auto& skills = ViewModel().Skills;
    // Stops at the shorter of the two lists: five skills and three icons bind three, and two
    // skills leave the third icon unbound.
    for (int index = 0; index < std::min<std::ptrdiff_t>(skills.Count(), std::ssize(_skillIcons));
         ++index) {
        _skillIcons[index]->Bind(skills[index]->SkillIconViewModel);
    }
    Restart(_rotation, RotateSkills());
    Restart(_shine, Shine(_heroImage));
}

void PromoCharacterOfferView::OnSkillClick(int index) {
    _selectedSkillIndex = index;
    // Restarting, and not just changing the index, shows the chosen skill without waiting out the
    // current pause and gives it a full turn of its own.
    Restart(_rotation, RotateSkills());
}

Routine PromoCharacterOfferView::RotateSkills() {
    const auto& skills = ViewModel().Skills;
    while (true) {
        // The index runs over the icons, which can outnumber the skills. Without this check a
        // surplus icon would read past the end of the list; with it, the preview keeps the skill
        // it had.
        if (_selectedSkillIndex < skills.Count()) {
            _skillPreviewView->Bind(*skills[_selectedSkillIndex]);
        }
        for (int index = 0; index < std::ssize(_skillIcons); ++index) {
            const bool isSelected = index == _selectedSkillIndex;
            // The upgrade states only pick colours here. They tell the selected icon from the
            // others and say nothing about whether the skill can be upgraded.
            _skillIcons[index]->SetColors(isSelected ? SkillUpgradeState::CanUpgrade
                                                     : SkillUpgradeState::Locked);
            _skillIcons[index]->Object().SetLocalScale(Vec3(isSelected ? 1.0f : 0.75f));
            // The layout may have fewer arrows than icons.
            if (index < std::ssize(_arrows)) {
                _arrows[index]->SetActive(isSelected);
            }
        }
        co_await Seconds(_skillChangeDuration);
        // Wraps after the last icon: with three, the order is 0, 1, 2, 0. An empty list has to be
        // caught first, because a remainder by zero is undefined.
        _selectedSkillIndex =
            _skillIcons.empty() ? 0 : (_selectedSkillIndex + 1) % std::ssize(_skillIcons);
    }
}

void PremiumSubscriptionOfferView::OnCreate() {
    if (_illustration) {
        FitIllustrationToCanvas(*_illustration);
    }
    _charactersAndroid->SetActive(true);
    _charactersIos->SetActive(false);
}

void PremiumSubscriptionOfferView::OnBind() {
    Wire(_closeButton, ViewModel().Close);
    Wire(_subscribeButton, ViewModel().Subscribe);
    // The address is read at the moment of the click, so one that arrives or changes after binding
    // is still the one opened.
    Wire(_privacyPolicyButton, [this] { Engine::Get<Links>().Open(_privacyPolicyUrl); });
    Wire(_termOfUseButton, [this] { Engine::Get<Links>().Open(_termOfUseUrl); });
}

namespace {

/// The three labels that every offer has. The member pointers come from the view's description,
/// which may name its private fields.
template <class View, auto Price, auto FullPrice, auto Discount>
void DescribePrices(TypeBuilder<View>& type) {
    // The members are template arguments, so the setters can use them without capturing anything.
    // Price is shown as it comes, FullPrice is struck through, and Discount is turned from a
    // number into text.
    type.Field("priceLabel", Price)
        .Field("fullPriceLabel", FullPrice)
        .Field("discount", Discount)
        .Setter("Price", [](View& self, const std::string& text) { (self.*Price)->SetText(text); })
        .Setter("FullPrice",
                [](View& self, const std::string& text) {
                    (self.*FullPrice)->SetText(offer_texts::StruckThrough(text));
                })
        .Setter("Discount", [](View& self, int percent) {
            (self.*Discount)->SetText(offer_texts::Discount(percent));
        });
}

// The model's half of DescribePrices. The three names have to match the setters there, and a model
// without one of these members does not compile.
template <class Model>
void DescribePriceBindings(Bindings<Model>& bindings) {
    bindings.Data("Price", &Model::Price)
        .Data("FullPrice", &Model::FullPrice)
        .Data("Discount", &Model::Discount);
}

} // namespace

KORVATH_DESCRIBE(OneTimeOfferViewModel) {
    // Named, not a temporary, because the helper takes it by a reference that is not const.
    Bindings bindings(type);
    DescribePriceBindings(bindings);
}

KORVATH_DESCRIBE(OneTimeOfferView) {
    DescribePrices<Self, &Self::_priceLabel, &Self::_fullPriceLabel, &Self::_discount>(type);
    type.Field("closeButton", &Self::_closeButton)
        .Field("buyButton", &Self::_buyButton)
        .Field("skillPreviewView", &Self::_skillPreviewView);
}

KORVATH_DESCRIBE(StarterPackHyperCasualViewModel) {
    Bindings bindings(type);
    DescribePriceBindings(bindings);
    bindings.Data("TimeLeft", &Self::TimeLeft);
}

KORVATH_DESCRIBE(StarterPackHyperCasualView) {
    DescribePrices<Self, &Self::_priceLabel, &Self::_fullPriceLabel, &Self::_discount>(type);
    type.Field("timerLabel", &Self::_timerLabel)
        .Field("closeButton", &Self::_closeButton)
        .Field("buyButton", &Self::_buyButton)
        .Field("noAdsRewardView", &Self::_noAdsRewardView)
        .Field("skillPreviewView", &Self::_skillPreviewView)
        .Setter("TimeLeft",
                [](Self& self, const std::string& left) { self._timerLabel->SetText(left); });
}

KORVATH_DESCRIBE(PromoCharacterOfferViewModel) {
    Bindings bindings(type);
    DescribePriceBindings(bindings);
    bindings.Data("Header", &Self::Header)
        .Data("SkillsPrice", &Self::SkillsPrice)
        .Data("HeroSprite", &Self::HeroSprite);
}

KORVATH_DESCRIBE(PromoCharacterOfferView) {
    DescribePrices<Self, &Self::_priceLabel, &Self::_fullPriceLabel, &Self::_discount>(type);
    // Header is given as a key, unlike the prices, which come as finished text. SkillsPrice is a
    // number written without separators, so 1500 shows as "1500".
    type.Field("header", &Self::_header)
        .Field("skillsPrice", &Self::_skillsPrice)
        .Field("closeButton", &Self::_closeButton)
        .Field("buyButton", &Self::_buyButton)
        .Field("skillPreviewView", &Self::_skillPreviewView)
        .Field("skillIcons", &Self::_skillIcons)
        .Field("arrows", &Self::_arrows)
        .Field("defaultSelectedSkill", &Self::_defaultSelectedSkill)
        .Field("skillChangeDuration", &Self::_skillChangeDuration)
        .Field("heroImage", &Self::_heroImage)
        .Setter("Header", [](Self& self, const std::string& key) { self._header->SetKey(key); })
        .Setter("SkillsPrice",
                [](Self& self, int cash) { self._skillsPrice->SetText(std::to_string(cash)); })
        .Setter("HeroSprite",
                [](Self& self, const Sprite& sprite) { self._heroImage->sprite = sprite; })
        .Method("OnSkillClick", &Self::OnSkillClick);
}

KORVATH_DESCRIBE(PremiumSubscriptionOfferViewModel) {
    Bindings(type)
        .Data("HeroUnlockMultiplier", &Self::HeroUnlockMultiplier)
        .Data("DailyCashAmount", &Self::DailyCashAmount)
        .Data("SubscriptionPrice", &Self::SubscriptionPrice)
        .Data("PrivacyPolicyUrl", &Self::PrivacyPolicyUrl)
        .Data("TermOfUseUrl", &Self::TermOfUseUrl);
}

KORVATH_DESCRIBE(PremiumSubscriptionOfferView) {
    // The two addresses are only stored, and the link buttons use them when clicked. The other
    // values go into their labels at once.
    type.Field("closeButton", &Self::_closeButton)
        .Field("subscribeButton", &Self::_subscribeButton)
        .Field("privacyPolicyButton", &Self::_privacyPolicyButton)
        .Field("termOfUseButton", &Self::_termOfUseButton)
        .Field("illustration", &Self::_illustration)
        .Field("dailyCashTextFormat", &Self::_dailyCashTextFormat)
        .Field("dailyCashText", &Self::_dailyCashText)
        .Field("bonusHeroUnlockTextFormat", &Self::_bonusHeroUnlockTextFormat)
        .Field("bonusHeroUnlockText", &Self::_bonusHeroUnlockText)
        .Field("tryTextFormat", &Self::_tryTextFormat)
        .Field("tryText", &Self::_tryText)
        .Field("charactersAndroid", &Self::_charactersAndroid)
        .Field("charactersIos", &Self::_charactersIos)
        .Setter("HeroUnlockMultiplier",
                [](Self& self, int multiplier) {
                    // The wording around the number comes from the layout's format, which gets
                    // this one argument as {0}. A format of "x{0}" and a multiplier of 2 give
                    // "x2".
                    self._bonusHeroUnlockText->SetText(
                        CompositeFormat(self._bonusHeroUnlockTextFormat, {multiplier}));
                })
        .Setter("DailyCashAmount",
                [](Self& self, int cash) {
                    self._dailyCashText->SetText(
                        CompositeFormat(self._dailyCashTextFormat, {cash}));
                })
        .Setter("SubscriptionPrice",
                [](Self& self, const std::string& price) {
                    // The price is already text, so its currency and separators pass through
                    // unchanged.
                    self._tryText->SetText(CompositeFormat(self._tryTextFormat, {price}));
                })
        .Setter("PrivacyPolicyUrl",
                [](Self& self, const std::string& url) { self._privacyPolicyUrl = url; })
        .Setter("TermOfUseUrl",
                [](Self& self, const std::string& url) { self._termOfUseUrl = url; });
}

} // namespace korvath
