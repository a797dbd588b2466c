#pragma once

#include "ui/mediators/view_mediator.h"
#include "ui/views/rewards/hero_unlock_screen.h"

namespace korvath {

class CharacterUnlock;
class IAssetDatabase;
class ICampaignProgressProvider;
class ICharacterService;
class ICharacterSkinSetConfig;
class ICharacterUnlockProvider;
class ICharacterUpgradeService;
class IDefaultCharacterSkinSetConfiguration;
class IGameFeaturesConfiguration;
class IInventoryService;
class IPremiumSubscriptionProvider;
class RewardedAdProcessingUiWrapper;

/// Shows how far a win has brought the next hero, offers a boost for an advertisement, and hires
/// the hero once there are enough parts. With nothing to show, it hides the screen at once.
class LevelRewardsHyperCasualHeroUnlockVewMediator final : public ViewNavigationTrackingMediator,
                                                           public INeedInitialize {
public:
    static constexpr auto AdPlacement_HeroOpenSpeedUp = "HeroOpenSpeedUp";

    LevelRewardsHyperCasualHeroUnlockVewMediator(
        IWindowModelsFactory& factory, RewardedAdProcessingUiWrapper& ads,
        ICampaignProgressProvider& campaign, IAssetDatabase& assets,
        ICharacterUnlockProvider& unlocks, IPremiumSubscriptionProvider& premium,
        IInventoryService& inventory, ICharacterService& characters,
        ICharacterUpgradeService& upgrades, IDefaultCharacterSkinSetConfiguration& defaultSkins,
        IGameFeaturesConfiguration& features, ICharacterSkinSetConfig& skins,
        IViewNavigationTrackingService& tracking)
        : ViewNavigationTrackingMediator(tracking), _factory(factory), _ads(ads),
          _campaign(campaign), _assets(assets), _unlocks(unlocks), _premium(premium),
          _inventory(inventory), _characters(characters), _upgrades(upgrades),
          _defaultSkins(defaultSkins), _features(features), _skins(skins) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;

    /// "Open" when the boost would complete the hero; otherwise what it adds, as in "+25%".
    static std::string GetBoostText(int currentParts, int partsToUnlock, float boostPercent);

private:
    using ViewMode = LevelRewardsHyperCasualHeroUnlockView::ViewMode;

    int PartsOwned(const CharacterUnlock& unlock) const;
    void ShowHero(const CharacterUnlock& unlock) const;
    void ShowLevelReward(const CharacterUnlock& unlock) const;
    /// Makes the fill go on from where it was heading.
    void FillOnTo(float progress) const;
    void PlayShowAnimation() const;
    ViewMode GetViewMode() const;

    void GetPremiumBonus() const;
    void HireCharacter() const;
    void BoostCharacter();
    void OnAdsFinished() const;

    IWindowModelsFactory& _factory;
    RewardedAdProcessingUiWrapper& _ads;
    ICampaignProgressProvider& _campaign;
    IAssetDatabase& _assets;
    ICharacterUnlockProvider& _unlocks;
    IPremiumSubscriptionProvider& _premium;
    IInventoryService& _inventory;
    ICharacterService& _characters;
    ICharacterUpgradeService& _upgrades;
    IDefaultCharacterSkinSetConfiguration& _defaultSkins;
    IGameFeaturesConfiguration& _features;
    ICharacterSkinSetConfig& _skins;
    std::shared_ptr<LevelRewardsHyperCasualHeroUnlockViewModel> _viewModel;
};

} // namespace korvath
