/*
 * Decides whether the hero screen has something to show, fills its progress bar and answers its
 * buttons. Enable either hides the view or sets the hero, both ends of the fill and the mode
 * before it plays the animation. Later steps build on what the view model then holds: the premium
 * bonus and the boost both move the fill on through FillOnTo, and a finished boost picks a new
 * mode.
 */
#include "ui/mediators/rewards/hero_unlock_mediator.h"

#include "metagame/configuration/character_configuration.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/character_service.h"
#include "metagame/services/daily_rewards_service.h"
#include "metagame/services/inventory_service.h"
#include "services/characters/character_upgrade_service.h"
#include "ui/assets/asset_database.h"
#include "ui/mediators/rewards/reward_ads.h"
#include "ui/views/rewards/roulette_screen.h"
#include "units/factory/character_skin_set.h"
#include "utility/localization/localized_frase.h"

#include <fmt/format.h>

namespace korvath {
namespace {

using Mediator = LevelRewardsHyperCasualHeroUnlockVewMediator;

int PartsRequired(const CharacterUnlock& unlock) {
    return unlock.GetCharacterPartsRequired().value().Amount();
}

// Gives a value from 0 to 1: 5 of 20 parts is 0.25, 25 of 20 is 1, and a negative count is 0. With
// no parts required the result is 1, which also avoids a division by zero.
float ProgressOf(int parts, const CharacterUnlock& unlock) {
    const int required = PartsRequired(unlock);
    return required > 0 ? Clamp01(float(parts) / float(required)) : 1.0f;
}

} // namespace

void Mediator::Initialize() {
    _viewModel = Attach<LevelRewardsHyperCasualHeroUnlockViewModel>(_factory);
    _viewModel->Hire.AddListener(this, &Mediator::HireCharacter);
    _viewModel->Boost.AddListener(this, &Mediator::BoostCharacter);
    _viewModel->Close.AddListener(this, [this] { _viewModel->Hide.Execute(); });
    _viewModel->GetPremiumBonus.AddListener(this, &Mediator::GetPremiumBonus);
}

void Mediator::Enable() {
    const CharacterUnlock unlock = _unlocks.Get();
    // HasNextCharacter stands first, as PartsOwned looks up the parts of that next character.
    const bool hasNews = unlock.HasNextCharacter() && PartsOwned(unlock) > 0 &&
                         _campaign.Get().LevelsCompleted() >= unlock.GetCampaignLevelRequired();
    // Set ahead of the early return, so the roulette gets its answer either way: it is asked for
    // the full animation only when this screen stays hidden.
    _factory.Build<LevelRewardsHyperCasualRouletteViewModel>()
        ->ShouldPlayFullShowAnimation.SetValue(!hasNews);
    if (!hasNews) {
        _viewModel->Hide.Execute();
        return;
    }

    ViewNavigationTrackingMediator::Enable();
    _viewModel->Show.Execute();
    ShowHero(unlock);
    ShowLevelReward(unlock);
    _viewModel->IsBoostActivated.SetValue(false);
    _viewModel->BoostText.SetValue(
        GetBoostText(PartsOwned(unlock), PartsRequired(unlock), float(unlock.BoostPercent())));
    PlayShowAnimation();
}

void Mediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    _ads.Dispose(true);
}

std::string Mediator::GetBoostText(int currentParts, int partsToUnlock, float boostPercent) {
    // With 100 parts needed and a boost of 0.25, 80 parts reach 105 and the boost opens the hero,
    // while 30 reach only 55 and the text is +25%.
    if (float(currentParts) + float(partsToUnlock) * boostPercent >= float(partsToUnlock)) {
        return Localize("rewards.boost_opens");
    }
    return fmt::format("+{}%", RoundHalfEvenToInt(boostPercent * 100.0f));
}

int Mediator::PartsOwned(const CharacterUnlock& unlock) const {
    return _inventory.GetCharacterParts(unlock.NextCharacter()).Amount();
}

void Mediator::ShowHero(const CharacterUnlock& unlock) const {
    const CharacterSkinConfig& skin = _skins.GetCharacterSkinConfig(
        _defaultSkins.GetDefaultCharacterSkin(unlock.NextCharacter()));
    _viewModel->HeroSprite.SetValue(_assets.GetSpriteAsset(skin.PromoCharacterSprite).Sprite);
    _viewModel->HeroGlowSprite.SetValue(
        _assets.GetSpriteAsset(skin.PromoCharacterGlowSprite).Sprite);
}

void Mediator::ShowLevelReward(const CharacterUnlock& unlock) const {
    const float multiplier = _premium.Get()->CharacterPartsMultiplier();
    const int reward =
        unlock.GetCampaignReward(_campaign.Get().LevelsCompleted(), multiplier).value().Amount();
    // With premium the fill comes in two steps, and this much is held back for the second.
    const int heldBack =
        _features.IsPremiumSubscriptionEnabled() ? TruncateToInt(float(reward) / multiplier) : 0;
    // The parts owned already include this reward, so it is taken off to find where the fill
    // starts. With 14 of 20 parts owned and a reward of 10, that is 4 of 20, or 0.2.
    const float before = ProgressOf(PartsOwned(unlock) - reward, unlock);
    _viewModel->CurrentProgress.SetValue(before);
    _viewModel->NewProgress.SetValue(Clamp01(before + ProgressOf(reward - heldBack, unlock)));
}

void Mediator::FillOnTo(float progress) const {
    // The old target has to become the start before it is overwritten: a fill from 0.2 to 0.45
    // that is sent on to 0.7 then runs from 0.45 to 0.7.
    _viewModel->CurrentProgress.SetValue(_viewModel->NewProgress.Value());
    _viewModel->NewProgress.SetValue(Clamp01(progress));
}

void Mediator::PlayShowAnimation() const {
    // Notifies even when the mode equals the last one, so listeners hear of each showing.
    _viewModel->Mode.SetValueAndNotify(GetViewMode());
    _viewModel->PlayShowAnimation.Execute();
}

Mediator::ViewMode Mediator::GetViewMode() const {
    const bool canHire = _characters.CanUnlockNext();
    // An activated boost is tested first, because its two modes do not depend on premium. After
    // it, a hero that can be hired outranks the offer of a boost.
    if (_viewModel->IsBoostActivated.Value()) {
        return canHire ? ViewMode::HireAfterBoost : ViewMode::OpenAfterBoost;
    }
    const bool isPremium = _features.IsPremiumSubscriptionEnabled();
    if (canHire) {
        return isPremium ? ViewMode::HirePremium : ViewMode::Hire;
    }
    if (_features.IsCharacterUnlockBoostEnabled()) {
        return isPremium ? ViewMode::OpenPremiumWithBoost : ViewMode::OpenWithBoost;
    }
    return isPremium ? ViewMode::OpenPremium : ViewMode::Open;
}

void Mediator::GetPremiumBonus() const {
    const CharacterUnlock unlock = _unlocks.Get();
    FillOnTo(ProgressOf(PartsOwned(unlock), unlock));
}

void Mediator::HireCharacter() const {
    _upgrades.UnlockNextCharacter();
    _viewModel->Hide.Execute();
}

void Mediator::BoostCharacter() {
    _viewModel->IsBoostActivated.SetValue(true);
    PressAdButton(_ads, _viewModel->BoostButton, AdPlacement_HeroOpenSpeedUp,
                  [this] { OnAdsFinished(); });
}

void Mediator::OnAdsFinished() const {
    // The unlock is read before the boost is applied, so the added parts are measured against the
    // requirement that held at that time. Without a next hero, only the mode and the animation are
    // renewed.
    if (const CharacterUnlock unlock = _unlocks.Get(); unlock.HasNextCharacter()) {
        const int added = _characters.ApplyUnlockBoost().Amount();
        FillOnTo(_viewModel->NewProgress.Value() + ProgressOf(added, unlock));
    }
    PlayShowAnimation();
}

} // namespace korvath
