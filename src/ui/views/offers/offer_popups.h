#pragma once

#include "engine/canvas/sprite.h"
#include "engine/reactive/reactive_collection.h"
#include "ui/bindings/view_base.h"
#include "ui/views/widgets/content_item.h"
#include "ui/views/widgets/skill_preview.h"

#include <string>
#include <vector>

namespace korvath {

class Image;
class LocalizedTextMeshController;
class TextLabel;

/// How every offer writes its prices. The full price is shown struck through, exactly as given: a
/// price is configuration that can be patched from afar, so it is never taken for a format.
namespace offer_texts {
std::string StruckThrough(const std::string& fullPrice);
/// "-40%".
std::string Discount(int percent);
} // namespace offer_texts

/// Lets a glint run over a picture, counting the seconds of game time since it started.
Routine Shine(Handle<Image> picture);

struct OneTimeOfferViewModel final : PopupViewModelBase {
    ReactiveProperty<std::string> Price;
    ReactiveProperty<std::string> FullPrice;
    ReactiveProperty<int> Discount;
    SkillPreviewViewModel Skill;
    ActionCommand Close;
    ActionCommand Buy;
};

/// One skill for a price.
class OneTimeOfferView final : public PopupViewBase<OneTimeOfferViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override;

    Handle<TextLabel> _priceLabel;
    Handle<TextLabel> _fullPriceLabel;
    Handle<TextLabel> _discount;
    Handle<Button> _closeButton;
    Handle<Button> _buyButton;
    Handle<SkillPreviewView> _skillPreviewView;
};

struct StarterPackHyperCasualViewModel final : PopupViewModelBase {
    ReactiveProperty<std::string> Price;
    ReactiveProperty<std::string> FullPrice;
    ReactiveProperty<std::string> TimeLeft;
    ReactiveProperty<int> Discount;
    ContentItemViewModel NoAds;
    SkillPreviewViewModel Skill;
    ActionCommand Close;
    ActionCommand Buy;
};

/// The pack for new players: an end to advertisements and a skill, for a while only.
class StarterPackHyperCasualView final : public PopupViewBase<StarterPackHyperCasualViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override;

    Handle<TextLabel> _priceLabel;
    Handle<TextLabel> _fullPriceLabel;
    Handle<TextLabel> _timerLabel;
    Handle<TextLabel> _discount;
    Handle<Button> _closeButton;
    Handle<Button> _buyButton;
    Handle<ContentItemView> _noAdsRewardView;
    Handle<SkillPreviewView> _skillPreviewView;
};

struct PromoCharacterOfferViewModel final : PopupViewModelBase {
    ReactiveProperty<std::string> Header; ///< A phrase's key.
    ReactiveProperty<std::string> Price;
    ReactiveProperty<std::string> FullPrice;
    ReactiveProperty<int> Discount;
    ReactiveProperty<int> SkillsPrice; ///< What the skills would cost in cash, one by one.
    ReactiveProperty<Sprite> HeroSprite;
    ReactiveCollection<std::shared_ptr<SkillPreviewViewModel>> Skills;
    /// The skills are filled: the view ties its icons to them and starts turning through them.
    ActionCommand ShowContent;
    ActionCommand Close;
    ActionCommand Buy;
};

/// A hero with the skills that come with it, shown one after another in the large preview.
///
/// The icons are tied to the skills by position, so the offer needs at least as many skills as the
/// view has icons.
class PromoCharacterOfferView final : public PopupViewBase<PromoCharacterOfferViewModel> {
public:
    /// Shows that skill at once; the next change comes a full period later.
    void OnSkillClick(int index);
    int SelectedSkill() const { return _selectedSkillIndex; }

private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void OnDisable() override;
    void StartContent();
    Routine RotateSkills();

    Handle<LocalizedTextMeshController> _header;
    Handle<TextLabel> _priceLabel;
    Handle<TextLabel> _fullPriceLabel;
    Handle<TextLabel> _discount;
    Handle<TextLabel> _skillsPrice;
    Handle<Button> _closeButton;
    Handle<Button> _buyButton;
    Handle<SkillPreviewView> _skillPreviewView;
    std::vector<Handle<SkillIconView>> _skillIcons;
    std::vector<Handle<SceneObject>> _arrows; ///< One for each icon, under the selected one.
    int _defaultSelectedSkill = 1;
    float _skillChangeDuration = 3.0f; ///< Seconds of game time.
    Handle<Image> _heroImage;

    int _selectedSkillIndex = 0;
    RoutineHandle _rotation;
    RoutineHandle _shine;
};

struct PremiumSubscriptionOfferViewModel final : PopupViewModelBase {
    ReactiveProperty<int> HeroUnlockMultiplier;
    ReactiveProperty<int> DailyCashAmount;
    ReactiveProperty<std::string> SubscriptionPrice;
    ReactiveProperty<std::string> PrivacyPolicyUrl;
    ReactiveProperty<std::string> TermOfUseUrl;
    ActionCommand Close;
    ActionCommand Subscribe;
};

/// What premium gives, and its price.
class PremiumSubscriptionOfferView final : public PopupViewBase<PremiumSubscriptionOfferViewModel> {
private:
    KORVATH_REFLECTED;
    void OnCreate() override;
    void OnBind() override;

    Handle<Button> _closeButton;
    Handle<Button> _subscribeButton;
    Handle<Button> _privacyPolicyButton;
    Handle<Button> _termOfUseButton;
    Handle<SceneObject> _illustration; ///< Grows with a canvas taller than the reference.
    std::string _dailyCashTextFormat = "{0}";
    Handle<TextLabel> _dailyCashText;
    std::string _bonusHeroUnlockTextFormat = "x{0}";
    Handle<TextLabel> _bonusHeroUnlockText;
    std::string _tryTextFormat = "{0}";
    Handle<TextLabel> _tryText;
    Handle<SceneObject> _charactersAndroid;
    Handle<SceneObject> _charactersIos;
    std::string _privacyPolicyUrl;
    std::string _termOfUseUrl;
};

/// Scales an illustration up with a canvas taller than the one the layout was drawn for, and leaves
/// it on a shorter one.
void FitIllustrationToCanvas(SceneObject& illustration);

} // namespace korvath
